# The transition shaders, found by the renderer as shaders/Tovelk/Transitions/<Name>.frag.
file(GLOB TRANSITION_SHADERS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/shaders/transitions/*.frag)
set(TRANSITION_SHADER_OUTPUTS)
foreach(f ${TRANSITION_SHADERS})
  get_filename_component(n ${f} NAME)
  set(out ${GLOMPER_DATA_DIR}/shaders/Tovelk/Transitions/${n})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out}
    DEPENDS ${f})
  list(APPEND TRANSITION_SHADER_OUTPUTS ${out})
endforeach()
add_custom_target(glomper_transition_shaders DEPENDS ${TRANSITION_SHADER_OUTPUTS})
add_dependencies(glomper_assets glomper_transition_shaders)
