# The helicopter level: the solution boards, flies the canyon for two of the stars, lands on the mesa and
# rolls to the flag; the crash run loses the helicopter on the floor spikes.
set(STARS_L18 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAwAAAAAAAAAAAAAA")
glomper_level_run(Level18 ${REPLAY_DIR}/Level18.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;helicopter.live=ON;helicopter.control=OFF;prefs.BREAKED_LEVEL_KEY.int=18;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L18}")
