# Checks that run the game binary itself, headless.
set(GLOMPER_BIN $<TARGET_FILE:glomper>)
set(CLI_ENV "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")

add_test(NAME cli.help COMMAND ${GLOMPER_BIN} --help)
set_tests_properties(cli.help PROPERTIES PASS_REGULAR_EXPRESSION "--dump-state" ENVIRONMENT "${CLI_ENV}")
add_test(NAME cli.unknown_flag COMMAND ${GLOMPER_BIN} --no-such-flag)
set_tests_properties(cli.unknown_flag PROPERTIES WILL_FAIL TRUE ENVIRONMENT "${CLI_ENV}")
add_test(NAME cli.unknown_scene COMMAND ${GLOMPER_BIN} --headless --scene NoSuchScene --frames 1
         --data-dir ${CMAKE_BINARY_DIR}/test-home/unknown)
set_tests_properties(cli.unknown_scene PROPERTIES WILL_FAIL TRUE ENVIRONMENT "${CLI_ENV}")

# Every scene file must load cleanly.
add_test(NAME cli.check_scenes COMMAND ${GLOMPER_BIN} --check-scenes --data-dir ${CMAKE_BINARY_DIR}/test-home/check)
set_tests_properties(cli.check_scenes PROPERTIES ENVIRONMENT "${CLI_ENV}")

# Every recorded replay must still reach its recorded final state (the binary checks the hash), twice in a
# row from a fresh player folder each time.
file(GLOB REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/replays/*.replay)
foreach(replay ${REPLAYS})
  get_filename_component(rname ${replay} NAME_WE)
  foreach(run 1 2)
    set(home ${CMAKE_BINARY_DIR}/test-home/replay-${rname}-${run})
    add_test(NAME cli.replay.${rname}.${run}
             COMMAND ${CMAKE_COMMAND} -E env ${CLI_ENV}
                     sh -c "rm -rf '${home}' && exec '$<TARGET_FILE:glomper>' --headless --replay '${replay}' --data-dir '${home}' --dump-state '${home}.state.json'")
  endforeach()
  # A headless run decodes no image: sizes come from the collection data, pixels only for a window.
  add_test(NAME cli.replay.${rname}.nodecode
           COMMAND ${CMAKE_COMMAND} -DSTATE=${CMAKE_BINARY_DIR}/test-home/replay-${rname}-1.state.json
                   "-DEXPECT=images.decoded=0" -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/check_state.cmake)
  set_tests_properties(cli.replay.${rname}.1 PROPERTIES FIXTURES_SETUP replay_${rname})
  set_tests_properties(cli.replay.${rname}.nodecode PROPERTIES FIXTURES_REQUIRED replay_${rname})
endforeach()

# A launch draws from a fresh seed of its own, its recording keeps it, and its replay draws from it again.
add_test(NAME cli.run_seeds
         COMMAND ${CMAKE_COMMAND} -E env ${CLI_ENV}
                 ${CMAKE_COMMAND} -DGLOMPER=$<TARGET_FILE:glomper> -DHOME=${CMAKE_BINARY_DIR}/test-home/run-seeds
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/run_seeds.cmake)

# A level started directly has the run's services the loading scene would have made: the ads registered
# from the first frames on, analytics started.
set(home ${CMAKE_BINARY_DIR}/test-home/direct-start)
add_test(NAME cli.direct_start.run
         COMMAND ${CMAKE_COMMAND} -E env ${CLI_ENV}
                 sh -c "rm -rf '${home}' && exec '$<TARGET_FILE:glomper>' --headless --scene Level3 --frames 90 --data-dir '${home}' --dump-state '${home}.state.json'")
add_test(NAME cli.direct_start.state
         COMMAND ${CMAKE_COMMAND} -DSTATE=${home}.state.json
                 "-DEXPECT=scene=Level3;game.gameState=PLAY;ads.glomper_rewarded.adType=1;ads.glomper_banner.adType=0;host.name=desktop"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/check_state.cmake)
set_tests_properties(cli.direct_start.run PROPERTIES FIXTURES_SETUP direct_start)
set_tests_properties(cli.direct_start.state PROPERTIES FIXTURES_REQUIRED direct_start)
