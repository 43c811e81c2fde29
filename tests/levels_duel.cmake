# The duel with all three stars: the boss beaten, the captive freed and touched; winning the last level saves
# its stars, leaves the progress key alone and returns to the main menu by itself.
set(STARS_L20 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAADAAAA")
glomper_level_run(Level20 ${REPLAY_DIR}/Level20.replay "scene=Main;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L20}")
# Shots, stones and the boss's blows take all of the ball's health: one death, the game-over panel.
glomper_level_run(Level20Death ${REPLAY_DIR}/Level20Death.replay
  "scene=Level20;game.gameState=GAMEOVER;game.localDeath=1;ball.state=DEAD;ball.live=OFF;duel.bossLive=ON;prefs.NUMBER_DEATH_KEY.int=1")
