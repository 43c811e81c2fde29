# Bakes the art: every assets/art/<Collection>/ folder of SVGs into Collection/<Collection>.json
# and its atlas pages, the bitmap fonts listed in assets/fonts/fonts.txt into Font/, and every
# assets/animations/<Library>.txt into Animation/<Library>.json. Formats: docs/assets.md.
get_filename_component(ASSETS_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(GLOMPER_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder holding the DejaVu TrueType fonts")

# Fonts: name, DejaVu file, pixel size, outline.
set(font_list ${ASSETS_ROOT}/fonts/fonts.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${font_list})
file(STRINGS ${font_list} font_lines REGEX "^[A-Za-z]")
set(ART_FONTS)
foreach(line ${font_lines})
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(LENGTH fields n)
  if(NOT n EQUAL 4)
    message(FATAL_ERROR "${font_list}: expected 'Name File Size Outline', got '${line}'")
  endif()
  list(GET fields 0 font_name)
  list(GET fields 1 font_file)
  if(NOT EXISTS ${GLOMPER_FONT_DIR}/${font_file})
    message(FATAL_ERROR "${font_list}: ${GLOMPER_FONT_DIR}/${font_file} not found (install fonts-dejavu-core or set GLOMPER_FONT_DIR)")
  endif()
  list(GET fields 2 FONT_${font_name}_SIZE)
  list(GET fields 3 FONT_${font_name}_OUTLINE)
  set(FONT_${font_name}_FILE ${GLOMPER_FONT_DIR}/${font_file})
  list(APPEND ART_FONTS ${font_name})
endforeach()

# Shared atlases (assets/art/atlases.txt): pictures drawn together go on one page so they batch into one
# draw call. Each line is a collection that names the pages, then more collections and "font:Name"s.
set(atlas_list ${ASSETS_ROOT}/art/atlases.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${atlas_list})
file(STRINGS ${atlas_list} atlas_lines REGEX "^[A-Za-z]")
set(ATLAS_COLLECTIONS)
set(ATLAS_FONTS)
set(ART_COLLECTION_OUTPUTS)
set(ART_FONT_OUTPUTS)
foreach(line ${atlas_lines})
  string(REGEX REPLACE "[ \t]+" ";" members "${line}")
  set(args)
  set(outs)
  set(deps glomper_bake ${atlas_list})
  foreach(m ${members})
    if(m MATCHES "^font:(.+)$")
      set(f ${CMAKE_MATCH_1})
      if(NOT f IN_LIST ART_FONTS)
        message(FATAL_ERROR "${atlas_list}: font ${f} is not in ${font_list}")
      endif()
      list(APPEND args font ${f} ${FONT_${f}_FILE} ${FONT_${f}_SIZE} ${FONT_${f}_OUTLINE})
      list(APPEND outs ${GLOMPER_DATA_DIR}/Font/${f}.json)
      list(APPEND deps ${FONT_${f}_FILE} ${font_list})
      list(APPEND ATLAS_FONTS ${f})
    else()
      set(dir ${ASSETS_ROOT}/art/${m})
      if(NOT IS_DIRECTORY ${dir})
        message(FATAL_ERROR "${atlas_list}: no art folder ${dir}")
      endif()
      file(GLOB svgs CONFIGURE_DEPENDS ${dir}/*.svg)
      list(JOIN svgs "\n" svg_list)
      set(list_file ${CMAKE_CURRENT_BINARY_DIR}/art/${m}.sprites)
      file(CONFIGURE OUTPUT ${list_file} CONTENT "${svg_list}\n" @ONLY)
      list(APPEND args collection ${m} ${dir})
      list(APPEND outs ${GLOMPER_DATA_DIR}/Collection/${m}.json)
      list(APPEND deps ${svgs} ${list_file})
      list(APPEND ATLAS_COLLECTIONS ${m})
    endif()
  endforeach()
  list(GET members 0 host)
  add_custom_command(OUTPUT ${outs}
    COMMAND glomper_bake atlas ${GLOMPER_DATA_DIR}/Collection ${GLOMPER_DATA_DIR}/Font ${args}
    DEPENDS ${deps}
    COMMENT "Baking the shared atlas of ${host}"
    VERBATIM)
  list(APPEND ART_COLLECTION_OUTPUTS ${outs})
endforeach()

file(GLOB ART_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${ASSETS_ROOT}/art/*)
foreach(dir ${ART_DIRS})
  get_filename_component(coll ${dir} NAME)
  if(IS_DIRECTORY ${dir} AND NOT coll IN_LIST ATLAS_COLLECTIONS)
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

foreach(font_name ${ART_FONTS})
  if(font_name IN_LIST ATLAS_FONTS)
    continue()
  endif()
  set(out ${GLOMPER_DATA_DIR}/Font/${font_name}.json)
  add_custom_command(OUTPUT ${out}
    COMMAND glomper_bake font ${font_name} ${FONT_${font_name}_FILE} ${FONT_${font_name}_SIZE} ${FONT_${font_name}_OUTLINE} ${GLOMPER_DATA_DIR}/Font
    DEPENDS glomper_bake ${FONT_${font_name}_FILE} ${font_list}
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
