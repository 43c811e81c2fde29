# The helicopter level: the solution boards, flies the canyon for two of the stars, lands on the mesa and
# rolls to the flag; the crash run loses the helicopter on the floor spikes.
set(STARS_L18 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAwAAAAAAAAAAAAAA")
glomper_level_run(Level18 ${REPLAY_DIR}/Level18.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;helicopter.live=ON;helicopter.control=OFF;prefs.BREAKED_LEVEL_KEY.int=18;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L18}")
# Flies over the canyon's edge and lets the helicopter drop onto the floor spikes: it explodes, the ball
# falls onto the spikes, and the level is lost once.
glomper_level_run(Level18Crash ${REPLAY_DIR}/Level18Crash.replay
  "game.gameState=GAMEOVER;game.localDeath=1;game.NumberStar=1;helicopter.live=OFF;ball.state=DEAD;prefs.NUMBER_DEATH_KEY.int=1")
# The crash, the restart from the game-over panel (the helicopter parked again with its door open, the
# hangar roof down), and a second boarding and take-off.
glomper_level_run(Level18Restart ${REPLAY_DIR}/Level18Restart.replay
  "game.gameState=PLAY;game.localDeath=1;level.restarts=1;helicopter.live=ON;helicopter.control=ON;helicopter.pih=ON;helicopter.health=100.0;ball.control=OFF;ball.state=ALIVE")
# Flies down into the lake: the ball gets wet inside the helicopter, which hands its controls back, and the
# level is lost while the ball itself is still alive.
glomper_level_run(Level18Water ${REPLAY_DIR}/Level18Water.replay
  "game.gameState=GAMEOVER;game.localDeath=1;helicopter.live=ON;helicopter.control=OFF;ball.state=ALIVE;ball.condition=WATER;ball.control=ON")
