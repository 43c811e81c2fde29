# The binary's own messages when its data folder is missing or empty: each says what is wrong and fails.
set(empty_data ${CMAKE_BINARY_DIR}/test-home/empty-data)
file(MAKE_DIRECTORY ${empty_data})
foreach(case
    "no_data_folder|--headless --frames 1 --assets ${CMAKE_BINARY_DIR}/test-home/no-such-folder|data folder .* does not exist"
    "empty_data_folder|--headless --frames 1 --assets ${empty_data}|data folder .* has no scenes folder"
    "check_scenes_none|--check-scenes --assets ${empty_data}|no scenes to check")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 args)
  list(GET parts 2 expected)
  add_test(NAME cli.${name}
           COMMAND sh -c "out=$('$<TARGET_FILE:glomper>' ${args} --data-dir '${CMAKE_BINARY_DIR}/test-home/${name}' 2>&1); rc=$?; echo \"$out\"; [ $rc -ne 0 ] && echo \"$out\" | grep -Eq '${expected}'")
  set_tests_properties(cli.${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()
