# The level solutions and the death-and-restart run, replayed headless from a fresh player folder, with the
# final state checked: game state, stars, deaths, and the stored progress and star array.
set(LEVEL_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/levels/check_state.cmake)
# Base64 of the stored star array (tag 1, twenty little-endian ints) with 3 stars at one level.
set(STARS_L1 "AQMAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
set(STARS_L2 "AQAAAAADAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
set(ZEROS "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")

# The player folder starts as the level grid leaves it (twenty zero stars), since a level start itself
# never writes the star array.
function(glomper_level_run name replay expect)
  set(home ${CMAKE_BINARY_DIR}/test-home/level-${name})
  set(prefs "{\"entries\": {\"ARRAY_STAR_LEVEL_KEY\": {\"string\": \"${ZEROS}\"}}}")
  add_test(NAME levels.${name}.run
           COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                   sh -c "rm -rf '${home}' && mkdir -p '${home}' && echo '${prefs}' > '${home}/prefs.json' && exec '$<TARGET_FILE:glomper>' --headless --replay '${replay}' --data-dir '${home}' --dump-state '${home}.state.json'")
  add_test(NAME levels.${name}.state
           COMMAND ${CMAKE_COMMAND} -DSTATE=${home}.state.json "-DEXPECT=${expect}" -P ${LEVEL_CHECK})
  set_tests_properties(levels.${name}.state PROPERTIES DEPENDS levels.${name}.run)
  set_tests_properties(levels.${name}.run PROPERTIES FIXTURES_SETUP level_${name})
  set_tests_properties(levels.${name}.state PROPERTIES FIXTURES_REQUIRED level_${name})
endfunction()

set(REPLAY_DIR ${CMAKE_SOURCE_DIR}/assets/replays)
glomper_level_run(Level1 ${REPLAY_DIR}/Level1.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;level.levelStatus=PLAY;ball.state=ALIVE;prefs.BREAKED_LEVEL_KEY.int=1;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L1}")
glomper_level_run(Level2 ${REPLAY_DIR}/Level2.replay
  "game.gameState=GAMECOMPLETE;game.NumberStar=3;game.localDeath=0;prefs.BREAKED_LEVEL_KEY.int=2;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L2}")
# Dies on the first spikes, waits out the 3 s, restarts from the game-over panel and rolls on.
glomper_level_run(Level2Death ${REPLAY_DIR}/Level2Death.replay
  "game.gameState=PLAY;game.localDeath=1;game.NumberStar=0;level.restarts=1;level.levelStatus=PLAY;ball.state=ALIVE;ball.live=ON;ball.control=ON;prefs.NUMBER_DEATH_KEY.int=1;prefs.ARRAY_STAR_LEVEL_KEY.string=${ZEROS}")
