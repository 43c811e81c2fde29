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
# --window opens the window at the size asked; the PNG carries the picture's size in its header: the whole
# 4:3 window, and for a tall phone-shaped window the whole window too (the 4:3 picture with the
# turn-your-device card in the bar under it).
foreach(size_case "1024x768:0000040000000300" "720x1280:000002d000000500")
  string(REPLACE ":" ";" parts ${size_case})
  list(GET parts 0 size)
  list(GET parts 1 header)
  add_test(NAME render.window_${size}
           COMMAND ${CMAKE_COMMAND} -E env ${RENDER_ENV}
                   sh -c "rm -rf '${shot}-${size}' && mkdir -p '${shot}-${size}' && '$<TARGET_FILE:glomper>' --scene Level1 --frames 5 --window ${size} --data-dir '${shot}-${size}' --screenshot '${shot}-${size}/shot.png' && od -An -tx1 -j16 -N8 '${shot}-${size}/shot.png' | tr -d ' \\n' | grep -qx '${header}'")
endforeach()

# Each level's solution played through in a 16:9 window, panels included: no frame takes more than twelve
# draw calls (the dump's peak over the whole run), and the windowed run still reaches the recorded hash.
foreach(n RANGE 1 20)
  set(home ${CMAKE_BINARY_DIR}/test-home/draw-calls-Level${n})
  add_test(NAME render.draw_calls.Level${n}
           COMMAND ${CMAKE_COMMAND} -E env ${RENDER_ENV}
                   sh -c "rm -rf '${home}' && mkdir -p '${home}' && '$<TARGET_FILE:glomper>' --replay '${CMAKE_SOURCE_DIR}/assets/replays/Level${n}.replay' --window 1136x640 --data-dir '${home}' --dump-state '${home}.state.json' && '${CMAKE_COMMAND}' -DSTATE='${home}.state.json' '-DEXPECT=render.peakDrawCalls<=12' -P '${CMAKE_CURRENT_SOURCE_DIR}/levels/check_state.cmake'")
endforeach()
