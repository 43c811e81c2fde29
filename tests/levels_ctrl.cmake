# The controller-family level: its solution wins with all three stars and reaches the check-in point.
# Base64 of the stored star array with 3 stars at level 16.
set(STARS_L16 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAMAAAAAAAAAAAAAAAAAAAAAAAAA")
glomper_level_run(Level16 ${REPLAY_DIR}/Level16.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;checkpoints.CheckPoint1=ON;goal.isChecked=ON;prefs.BREAKED_LEVEL_KEY.int=16;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L16}")
