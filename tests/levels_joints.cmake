# The rope levels' solutions, replayed headless from a fresh player folder, with the final state checked.
# Base64 of the stored star array (tag 1, twenty little-endian ints) with 3 stars at one level.
set(STARS_L5 "AQAAAAAAAAAAAAAAAAAAAAADAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
set(STARS_L6 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAwAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
set(STARS_L12 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAwAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")

# Across the rope bridge, along the hanging steps, onto the perch and past the swinging spikes:
# every rope drawn (18 of them), level 5 also marks the "may like" prompt.
glomper_level_run(Level5 ${REPLAY_DIR}/Level5.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;level.ropeLines=18;prefs.MAY_LIKE.int=1;prefs.BREAKED_LEVEL_KEY.int=5;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L5}")
# Onto the lift, the crate pushed off so the counterweight hauls the ball up the cliff, then the shuttle
# and the flag; the pulley's three strands drawn.
glomper_level_run(Level6 ${REPLAY_DIR}/Level6.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;level.pulleyStrands=3;prefs.BREAKED_LEVEL_KEY.int=6;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L6}")
# Lever on, the magnet lowered onto the box from the presser, the box lifted out of the tunnel and still
# held at the end.
glomper_level_run(Level12 ${REPLAY_DIR}/Level12.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;level.magnetOn=ON;level.holdingBox=ON;prefs.BREAKED_LEVEL_KEY.int=12;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L12}")
# Lifts the box, falls into the pit with it still held, restarts from the game-over panel: the weld went
# with the rebuilt box, the magnet hangs at its rest length again and the lever is off.
glomper_level_run(Level12Restart ${REPLAY_DIR}/Level12Restart.replay
  "game.gameState=PLAY;game.localDeath=1;game.NumberStar=2;level.restarts=1;level.holdingBox=OFF;level.magnetOn=OFF;ball.state=ALIVE;prefs.NUMBER_DEATH_KEY.int=1")
# Falls onto the spikes under the hanging steps, restarts from the game-over panel: bridge, steps and
# spiked ball rebuilt, and their 18 ropes drawn again in the same line slots.
glomper_level_run(Level5Restart ${REPLAY_DIR}/Level5Restart.replay
  "game.gameState=PLAY;game.localDeath=1;level.restarts=1;level.ropeLines=18;ball.state=ALIVE;prefs.NUMBER_DEATH_KEY.int=1")
