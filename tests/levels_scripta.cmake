# The solutions of the scripted levels 7, 8 and 10, replayed headless from a fresh player folder: each wins
# with all three stars and stores the progress and the star count of its level, with its script's work done
# (the door rammed open and the pool filled, the stepping stones released, the beard bent).
set(STARS_L7 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAMAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
set(STARS_L8 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAADAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
set(STARS_L10 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAMAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
glomper_level_run(Level7 ${REPLAY_DIR}/Level7.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;level.levelStatus=PLAY;level.isRemovedWeldJoint=ON;level.leverOn=ON;ball.state=ALIVE;prefs.BREAKED_LEVEL_KEY.int=7;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L7}")
glomper_level_run(Level8 ${REPLAY_DIR}/Level8.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;level.levelStatus=PLAY;level.platformsReleased=ON;ball.state=ALIVE;prefs.BREAKED_LEVEL_KEY.int=8;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L8}")
glomper_level_run(Level10 ${REPLAY_DIR}/Level10.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;level.levelStatus=PLAY;level.isTouchBeard=ON;ball.state=ALIVE;prefs.BREAKED_LEVEL_KEY.int=10;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L10}")
