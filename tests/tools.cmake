# Designer tools on the game binary: the physics view in a screenshot run.
set(tools_home ${CMAKE_BINARY_DIR}/test-home/tools)
add_test(NAME tools.physics_view_screenshot
         COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                 sh -c "rm -rf '${tools_home}/pv' && mkdir -p '${tools_home}/pv' && cd '${tools_home}/pv' && '$<TARGET_FILE:glomper>' --scene Level3 --frames 30 --data-dir plain --screenshot plain.png && '$<TARGET_FILE:glomper>' --scene Level3 --frames 30 --data-dir viewed --physics-view --screenshot viewed.png && test -s viewed.png && ! cmp -s plain.png viewed.png")
# The Tiled converter: round trip of the mirrored levels, what map pieces become, loud faults.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME tools.tiled
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/tiled_check.py ${CMAKE_SOURCE_DIR} ${tools_home}/tiled)
set_tests_properties(tools.tiled PROPERTIES PASS_REGULAR_EXPRESSION "tiled check: ok")
# Every generated scene and prefab is checked in as its generator writes it today.
add_test(NAME tools.scenes_generated
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/scenes_check.py ${CMAKE_SOURCE_DIR} ${tools_home}/scenes)
set_tests_properties(tools.scenes_generated PROPERTIES PASS_REGULAR_EXPRESSION "scenes check: ok")
# Every shipped level passes the designer's level check.
add_test(NAME tools.check_level_all
         COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy $<TARGET_FILE:glomper> --check-level all --data-dir ${tools_home}/check-level)
set_tests_properties(tools.check_level_all PROPERTIES PASS_REGULAR_EXPRESSION "20 levels checked, 0 problems")
