# The transition demo loop run by the game binary: headless for a full cycle, and in an offscreen window.
set(TRANSITION_ENV "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
set(demo_home ${CMAKE_BINARY_DIR}/test-home/transition-demo)
add_test(NAME cli.transition_demo.headless
         COMMAND ${CMAKE_COMMAND} -E env ${TRANSITION_ENV}
                 sh -c "rm -rf '${demo_home}' && '$<TARGET_FILE:glomper>' --headless --scene TransitionDemoA --frames 3000 --data-dir '${demo_home}' --dump-state '${demo_home}.json' && grep -q '\"step\": *1[0-9]' '${demo_home}.json'")
add_test(NAME cli.transition_demo.window
         COMMAND ${CMAKE_COMMAND} -E env ${TRANSITION_ENV}
                 sh -c "rm -rf '${demo_home}-w' && '$<TARGET_FILE:glomper>' --fixed-step --scene TransitionDemoA --frames 240 --data-dir '${demo_home}-w' --screenshot '${demo_home}-w.png' && test -s '${demo_home}-w.png'")
