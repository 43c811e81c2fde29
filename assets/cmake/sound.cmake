# Sound clips: every assets/sound/<clip>.txt recipe becomes data/Audio/<clip>.wav. One command per
# clip, so a changed recipe re-renders only its clip and Ninja renders the rest in parallel.
get_filename_component(SOUND_DIR ${CMAKE_CURRENT_LIST_DIR}/../sound ABSOLUTE)
file(GLOB SOUND_RECIPES CONFIGURE_DEPENDS ${SOUND_DIR}/*.txt)
set(SOUND_OUTPUTS)
foreach(recipe ${SOUND_RECIPES})
  get_filename_component(clip ${recipe} NAME_WE)
  set(out ${GLOMPER_DATA_DIR}/Audio/${clip}.wav)
  add_custom_command(OUTPUT ${out}
    COMMAND glomper_synth ${recipe} ${out}
    DEPENDS glomper_synth ${recipe}
    COMMENT "Synthesizing ${clip}"
    VERBATIM)
  list(APPEND SOUND_OUTPUTS ${out})
endforeach()
add_custom_target(glomper_sound DEPENDS ${SOUND_OUTPUTS})
add_dependencies(glomper_assets glomper_sound)
