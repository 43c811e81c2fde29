# Level 17 (the lava cave): the solution wins with three stars and no death, and the win is saved.
set(STARS_L17 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAADAAAAAAAAAAAAAAAAAAAA")
glomper_level_run(Level17 ${REPLAY_DIR}/Level17.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;ball.state=ALIVE;prefs.BREAKED_LEVEL_KEY.int=17;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L17}")
# Waits on the first cracking ledge until it breaks, drops into the lava (a loss), restarts from the game-over
# panel and lands on the same ledge again for about half a second: it has to be whole and its contact time
# counted afresh, or the ball would be falling again.
glomper_level_run(Level17Lava ${REPLAY_DIR}/Level17Lava.replay
  "game.gameState=PLAY;game.localDeath=1;game.NumberStar=0;level.restarts=1;level.levelStatus=PLAY;ball.state=ALIVE;ball.condition=LAND;prefs.NUMBER_DEATH_KEY.int=1")
