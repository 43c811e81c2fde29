# Bakes the art: every assets/art/<Collection>/ folder of SVGs into Collection/<Collection>.json
# and its atlas pages, the bitmap fonts listed in assets/fonts/fonts.txt into Font/, and every
# assets/animations/<Library>.txt into Animation/<Library>.json. Formats: docs/assets.md.
get_filename_component(ASSETS_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(GLOMPER_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder holding the DejaVu TrueType fonts")

set(ART_COLLECTION_OUTPUTS)
file(GLOB ART_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${ASSETS_ROOT}/art/*)
foreach(dir ${ART_DIRS})
  if(IS_DIRECTORY ${dir})
    get_filename_component(coll ${dir} NAME)
    file(GLOB svgs CONFIGURE_DEPENDS ${dir}/*.svg)
    # A sprite removed from the folder touches no remaining input, so the list of sprites is an input
    # too (file(CONFIGURE) rewrites it only when it changes).
    list(JOIN svgs "\n" svg_list)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/art/${coll}.sprites)
    file(CONFIGURE OUTPUT ${list_file} CONTENT "${svg_list}\n" @ONLY)
    set(out ${GLOMPER_DATA_DIR}/Collection/${coll}.json)
    add_custom_command(OUTPUT ${out}
      COMMAND glomper_bake collection ${coll} ${dir} ${GLOMPER_DATA_DIR}/Collection
      DEPENDS glomper_bake ${svgs} ${list_file}
      COMMENT "Baking sprite collection ${coll}"
      VERBATIM)
    list(APPEND ART_COLLECTION_OUTPUTS ${out})
  endif()
endforeach()

set(ART_FONT_OUTPUTS)
set(font_list ${ASSETS_ROOT}/fonts/fonts.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${font_list})
file(STRINGS ${font_list} font_lines REGEX "^[A-Za-z]")
foreach(line ${font_lines})
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(LENGTH fields n)
  if(NOT n EQUAL 4)
    message(FATAL_ERROR "${font_list}: expected 'Name File Size Outline', got '${line}'")
  endif()
  list(GET fields 0 font_name)
  list(GET fields 1 font_file)
  list(GET fields 2 font_size)
  list(GET fields 3 font_outline)
  if(NOT EXISTS ${GLOMPER_FONT_DIR}/${font_file})
    message(FATAL_ERROR "${font_list}: ${GLOMPER_FONT_DIR}/${font_file} not found (install fonts-dejavu-core or set GLOMPER_FONT_DIR)")
  endif()
  set(out ${GLOMPER_DATA_DIR}/Font/${font_name}.json)
  add_custom_command(OUTPUT ${out}
    COMMAND glomper_bake font ${font_name} ${GLOMPER_FONT_DIR}/${font_file} ${font_size} ${font_outline} ${GLOMPER_DATA_DIR}/Font
    DEPENDS glomper_bake ${GLOMPER_FONT_DIR}/${font_file} ${font_list}
    COMMENT "Baking font ${font_name}"
    VERBATIM)
  list(APPEND ART_FONT_OUTPUTS ${out})
endforeach()

# Animation libraries are checked against the baked collections, so they follow them.
set(ART_ANIMATION_OUTPUTS)
file(GLOB anim_sources CONFIGURE_DEPENDS ${ASSETS_ROOT}/animations/*.txt)
foreach(src ${anim_sources})
  get_filename_component(lib ${src} NAME_WE)
  set(out ${GLOMPER_DATA_DIR}/Animation/${lib}.json)
  add_custom_command(OUTPUT ${out}
    COMMAND glomper_bake animation ${src} ${GLOMPER_DATA_DIR}/Collection ${GLOMPER_DATA_DIR}/Animation
    DEPENDS glomper_bake ${src} ${ART_COLLECTION_OUTPUTS}
    COMMENT "Baking animation library ${lib}"
    VERBATIM)
  list(APPEND ART_ANIMATION_OUTPUTS ${out})
endforeach()

add_custom_target(glomper_art DEPENDS ${ART_COLLECTION_OUTPUTS} ${ART_FONT_OUTPUTS} ${ART_ANIMATION_OUTPUTS})
add_dependencies(glomper_assets glomper_art)
