# Shaders found by name: assets/shaders/<Name>.frag (and an optional <Name>.vert) are copied to
# ${GLOMPER_DATA_DIR}/shaders/<Name>.frag, so "Sprites/Outline" is assets/shaders/Sprites/Outline.frag.
# assets/shaders/transitions/ has its own step (transition_shaders.cmake).
file(GLOB_RECURSE SHADER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/shaders/*.frag ${CMAKE_CURRENT_SOURCE_DIR}/shaders/*.vert)
set(SHADER_OUTPUTS)
foreach(f ${SHADER_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR}/shaders ${f})
  if(NOT rel MATCHES "^transitions/")
    add_custom_command(OUTPUT ${GLOMPER_DATA_DIR}/shaders/${rel}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${GLOMPER_DATA_DIR}/shaders/${rel}
      DEPENDS ${f})
    list(APPEND SHADER_OUTPUTS ${GLOMPER_DATA_DIR}/shaders/${rel})
  endif()
endforeach()
add_custom_target(glomper_shaders DEPENDS ${SHADER_OUTPUTS})
add_dependencies(glomper_assets glomper_shaders)
