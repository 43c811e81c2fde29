# The controller-family scenes beside the model-family levels: their solutions win with all three stars, and
# the state shows the pieces at work (the boss's shots and stones, the freed captive, ...).
glomper_level_run(ControllerDuel ${REPLAY_DIR}/ControllerDuel.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;boss.live=OFF;boss.state=DEAD;duel.shotsFired=40;duel.stonesThrown=32")
