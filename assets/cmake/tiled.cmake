# Levels drawn in Tiled: every assets/tiled/<Name>.tmj is converted by tools/tiled/tmj2scene.py (Python, no
# Tiled needed) into <build>/tiled/<Name>.json. A map with no generated scene of the same name becomes the
# scene <data>/scenes/<Name>.json; one that mirrors a generated scene (Level1) is checked against it by the
# tests instead (tests/scripts/tiled_check.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
get_filename_component(TILED_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(TILED_CONVERTER ${TILED_ROOT}/tools/tiled/tmj2scene.py)
file(GLOB TILED_MAPS CONFIGURE_DEPENDS ${TILED_ROOT}/assets/tiled/*.tmj)
set(TILED_OUTPUTS)
foreach(map ${TILED_MAPS})
  get_filename_component(name ${map} NAME_WE)
  set(out ${CMAKE_BINARY_DIR}/tiled/${name}.json)
  add_custom_command(OUTPUT ${out}
    COMMAND ${Python3_EXECUTABLE} ${TILED_CONVERTER} ${map} ${out}
    DEPENDS ${map} ${TILED_CONVERTER}
    COMMENT "Converting the Tiled map ${name}"
    VERBATIM)
  list(APPEND TILED_OUTPUTS ${out})
  if(NOT EXISTS ${TILED_ROOT}/assets/scenes/${name}.json)
    add_custom_command(OUTPUT ${GLOMPER_DATA_DIR}/scenes/${name}.json
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${out} ${GLOMPER_DATA_DIR}/scenes/${name}.json
      DEPENDS ${out})
    list(APPEND TILED_OUTPUTS ${GLOMPER_DATA_DIR}/scenes/${name}.json)
  endif()
endforeach()
add_custom_target(glomper_tiled DEPENDS ${TILED_OUTPUTS})
add_dependencies(glomper_assets glomper_tiled)
