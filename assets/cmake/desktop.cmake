# What a desktop install needs beside the game data: gamecontrollerdb.txt in the data folder, and the icon
# set rendered from the hero's art (every size from the one SVG, so a new look flows into the icons).
get_filename_component(DESKTOP_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(GLOMPER_APP_ID com.tovelk.Glomper CACHE INTERNAL "desktop application id")
set(GLOMPER_ICON_SVG ${DESKTOP_ROOT}/art/MainCollection/ball_big.svg CACHE INTERNAL "the icon's source art")
set(GLOMPER_ICON_SIZES 16 24 32 48 64 128 256 512 CACHE INTERNAL "icon sizes in pixels")
set(GLOMPER_ICON_DIR ${CMAKE_BINARY_DIR}/icons CACHE INTERNAL "rendered icon set")

add_custom_command(OUTPUT ${GLOMPER_DATA_DIR}/gamecontrollerdb.txt
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DESKTOP_ROOT}/desktop/gamecontrollerdb.txt
          ${GLOMPER_DATA_DIR}/gamecontrollerdb.txt
  DEPENDS ${DESKTOP_ROOT}/desktop/gamecontrollerdb.txt)

set(ICON_OUTPUTS)
foreach(size ${GLOMPER_ICON_SIZES})
  set(out ${GLOMPER_ICON_DIR}/${size}x${size}/apps/${GLOMPER_APP_ID}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GLOMPER_ICON_DIR}/${size}x${size}/apps
    COMMAND glomper_bake icon ${GLOMPER_ICON_SVG} ${size} ${out}
    DEPENDS glomper_bake ${GLOMPER_ICON_SVG}
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  list(APPEND ICON_OUTPUTS ${out})
endforeach()
set(scalable ${GLOMPER_ICON_DIR}/scalable/apps/${GLOMPER_APP_ID}.svg)
add_custom_command(OUTPUT ${scalable}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GLOMPER_ICON_SVG} ${scalable}
  DEPENDS ${GLOMPER_ICON_SVG})
add_custom_target(glomper_desktop DEPENDS ${GLOMPER_DATA_DIR}/gamecontrollerdb.txt ${ICON_OUTPUTS} ${scalable})
add_dependencies(glomper_assets glomper_desktop)
