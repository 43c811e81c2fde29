# The plain levels (3, 4, 9, 11): each solution wins with three stars and no death, and the win is saved.
set(STARS_L3 "AQAAAAAAAAAAAwAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
set(STARS_L4 "AQAAAAAAAAAAAAAAAAMAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
glomper_level_run(Level3 ${REPLAY_DIR}/Level3.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;prefs.BREAKED_LEVEL_KEY.int=3;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L3}")
glomper_level_run(Level4 ${REPLAY_DIR}/Level4.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;prefs.BREAKED_LEVEL_KEY.int=4;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L4}")
