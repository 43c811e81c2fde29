# The game binary with a window (offscreen GL): --screenshot writes a PNG of the last frame, and
# headless it refuses because nothing was drawn.
set(RENDER_ENV "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
set(shot ${CMAKE_BINARY_DIR}/test-home/render-shot)
add_test(NAME render.screenshot
         COMMAND ${CMAKE_COMMAND} -E env ${RENDER_ENV}
                 sh -c "rm -rf '${shot}' && mkdir -p '${shot}' && '$<TARGET_FILE:glomper>' --scene Level1 --frames 5 --data-dir '${shot}' --screenshot '${shot}/shot.png' && test -s '${shot}/shot.png' && head -c 8 '${shot}/shot.png' | od -An -c | grep -q 'P   N   G'")
add_test(NAME render.screenshot_headless
         COMMAND ${CMAKE_COMMAND} -E env ${RENDER_ENV}
                 $<TARGET_FILE:glomper> --headless --scene Level1 --frames 2 --data-dir ${shot}-headless --screenshot ${shot}-headless/shot.png)
set_tests_properties(render.screenshot_headless PROPERTIES PASS_REGULAR_EXPRESSION "could not write the screenshot")
