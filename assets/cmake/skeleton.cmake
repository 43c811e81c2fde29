# Armature data: every assets/skeleton/<Set>/<File>.json is copied to data/BoneData/<Set>/<File>.json, where
# the skeleton runtime reads it by resource path ("BoneData/Glomper/Glomper_Data"). Format: docs/skeleton.md.
file(GLOB_RECURSE SKELETON_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../skeleton/*.json)
set(SKELETON_OUTPUTS)
foreach(src ${SKELETON_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_CURRENT_LIST_DIR}/../skeleton ${src})
  set(out ${GLOMPER_DATA_DIR}/BoneData/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
    DEPENDS ${src}
    COMMENT "Copying armature data ${rel}"
    VERBATIM)
  list(APPEND SKELETON_OUTPUTS ${out})
endforeach()
add_custom_target(glomper_skeleton DEPENDS ${SKELETON_OUTPUTS})
add_dependencies(glomper_assets glomper_skeleton)
