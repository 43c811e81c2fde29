# The controller-family scenes beside the model-family levels: their solutions win with all three stars, and
# the state shows the pieces at work (the boss's shots and stones, the freed captive, ...).
glomper_level_run(ControllerDuel ${REPLAY_DIR}/ControllerDuel.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;boss.live=OFF;boss.state=DEAD;duel.shotsFired=40;duel.stonesThrown=32")
# Up the ramp into the helicopter, through the canyon for two stars, onto the mesa's pad and under the lever
# that lifts the hut's gate; both levers have done their work (the hangar roof and the gate are up).
glomper_level_run(ControllerHelicopter ${REPLAY_DIR}/ControllerHelicopter.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;helicopter.live=ON;helicopter.control=OFF;helicopter.hos=ON")
# Out of the hangar and down onto the floor spikes: the level script wears the helicopter out, it explodes
# and the level is lost once.
glomper_level_run(ControllerHelicopterCrash ${REPLAY_DIR}/ControllerHelicopterCrash.replay
  "game.gameState=GAMEOVER;game.localDeath=1;helicopter.live=OFF;helicopter.health=-2.0;prefs.NUMBER_DEATH_KEY.int=1")
# The workshop: the paddle flicks the ball towards the bridge, over the swinging bridge and the kerb for two
# stars, under the mallet, the lever lifts the gate, the ball waits for the crane's power switch to lift the
# shutter, and the pulley lift takes it down the shaft through the third star to the flag in the cellar.
glomper_level_run(ControllerDemo ${REPLAY_DIR}/ControllerDemo.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;ball.health=100.0")
# The ball loses the duel, the game-over panel's restart opens the arena afresh (the ball came back dead,
# with no health left, before), the game resumes after the late interstitial, and the duel goes on.
glomper_level_run(ControllerDuelRestart ${REPLAY_DIR}/ControllerDuelRestart.replay
  "game.gameState=PLAY;ball.state=ALIVE;ball.live=ON;ball.health=94.0;boss.live=ON;boss.health=94.0;prefs.NUMBER_DEATH_KEY.int=1")
