# The asset tests call the baker's library directly and run its executable to see that bad input
# fails the build loudly.
if(TARGET test_assets)
  target_link_libraries(test_assets PRIVATE glomper_bake_lib)
  target_compile_definitions(test_assets PRIVATE GLOMPER_BAKE_EXE="$<TARGET_FILE:glomper_bake>"
                                                 GLOMPER_FONT_DIR="${GLOMPER_FONT_DIR}")
  add_dependencies(test_assets glomper_bake)
endif()
