# Level 14's solution: spring, ferry (with the star above it), the check-in declined, past the axe to the flag.
glomper_level_run(Level14 ${REPLAY_DIR}/Level14.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;prefs.BREAKED_LEVEL_KEY.int=14")
