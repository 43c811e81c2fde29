# The plain levels (3, 4, 9, 11): each solution wins with three stars and no death, and the win is saved.
set(STARS_L3 "AQAAAAAAAAAAAwAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
set(STARS_L4 "AQAAAAAAAAAAAAAAAAMAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
glomper_level_run(Level3 ${REPLAY_DIR}/Level3.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;prefs.BREAKED_LEVEL_KEY.int=3;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L3}")
glomper_level_run(Level4 ${REPLAY_DIR}/Level4.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;prefs.BREAKED_LEVEL_KEY.int=4;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L4}")
set(STARS_L9 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAwAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
set(STARS_L11 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAADAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
glomper_level_run(Level9 ${REPLAY_DIR}/Level9.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;prefs.BREAKED_LEVEL_KEY.int=9;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L9}")
glomper_level_run(Level11 ${REPLAY_DIR}/Level11.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;prefs.BREAKED_LEVEL_KEY.int=11;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L11}")
# Stops on a cracking slab, falls on the spikes when it breaks, restarts from the game-over panel and rolls
# over the slabs again: they are whole after the restart (the recorded hash covers the bodies).
glomper_level_run(Level9Death ${REPLAY_DIR}/Level9Death.replay
  "game.gameState=PLAY;game.localDeath=1;game.NumberStar=0;level.restarts=1;level.levelStatus=PLAY;ball.state=ALIVE;ball.condition=LAND;prefs.NUMBER_DEATH_KEY.int=1")
