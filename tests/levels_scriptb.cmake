# The scripted levels 13, 15 and 19, replayed from a fresh player folder: won with all three stars, the
# progress and star array saved, and each level's own script seen doing its part.
set(STARS_L13 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAMAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
set(STARS_L15 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAwAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
set(STARS_L19 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAMAAAAAAAAA")
glomper_level_run(Level13 ${REPLAY_DIR}/Level13.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;level.levelStatus=PLAY;goal.isChecked=ON;goal.isWork=ON;prefs.BREAKED_LEVEL_KEY.int=13;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L13}")
glomper_level_run(Level15 ${REPLAY_DIR}/Level15.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;level.levelStatus=PLAY;goal.isChecked=ON;prefs.BREAKED_LEVEL_KEY.int=15;prefs.MAY_LIKE.int=1;truck.leverOn=ON;truck.held=OFF;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L15}")
glomper_level_run(Level19 ${REPLAY_DIR}/Level19.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;level.levelStatus=PLAY;goal.isChecked=ON;goal.isWork=ON;countIn.counting=OFF;fire.isLive=OFF;prefs.BREAKED_LEVEL_KEY.int=19;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L19}")
