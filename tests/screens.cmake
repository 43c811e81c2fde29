# The game as a player starts it, headless: the loading scene loads the shared collections and opens the
# main menu by itself with the loading panel gone.
set(home ${CMAKE_BINARY_DIR}/test-home/screens-start)
add_test(NAME cli.screens.start_reaches_menu
         COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                 sh -c "rm -rf '${home}' && '$<TARGET_FILE:glomper>' --headless --frames 700 --data-dir '${home}' --dump-state '${home}.state.json' && grep -q '\"scene\": \"Main\"' '${home}.state.json' && grep -q '\"panelShown\": false' '${home}.state.json'")
