# The browser build (Emscripten). Box2D comes from third_party/ (the same 2.4.1 as Debian's package); the
# header-only libraries come from Debian's packages through a folder that holds only them (the host's
# /usr/include as a whole would bring its C library). The game's data is baked by a desktop tree and
# packed beside the program: GLOMPER_WEB_DATA names that tree's data folder (scripts/web builds both).
set(GLOMPER_WEB_DATA "" CACHE PATH "Baked data folder of a desktop build (build/web-host/data)")
set(GLOMPER_TESTS OFF CACHE BOOL "" FORCE)
set(GLOMPER_BENCH OFF CACHE BOOL "" FORCE)
set(GLOMPER_DATA_DIR /data)

# Same exception model in every object (the scene loader reports bad files by throwing).
add_compile_options(-fwasm-exceptions)

set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
add_subdirectory(${CMAKE_SOURCE_DIR}/third_party/box2d ${CMAKE_BINARY_DIR}/box2d EXCLUDE_FROM_ALL)
# Box2D keeps its asserts on, as Debian builds it.
target_compile_options(box2d PRIVATE -UNDEBUG -Wno-error)

set(WEB_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(dir nlohmann fmt)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/setup installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()
foreach(h stb_image.h stb_image_write.h stb_vorbis.h)
  file(CREATE_LINK /usr/include/stb/${h} ${WEB_HEADERS}/${h} SYMBOLIC)
endforeach()

function(glomper_web_platform target)
  # The desktop's key bindings and controller database are SDL code; web/sdl_compat fills what
  # Emscripten's SDL lacks (key names and lookups, from the browser key table in input/).
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/web/sdl_compat.cpp)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/input/key_bindings.cpp
                              ${CMAKE_SOURCE_DIR}/src/platform/input/controller_db.cpp
                              PROPERTIES COMPILE_OPTIONS "-include;${CMAKE_SOURCE_DIR}/web/include/sdl_compat.h")
  # web/include: what Emscripten 3.1.6's C++ library lacks (<coroutine>).
  target_include_directories(${target} SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/web/include ${WEB_HEADERS})
  target_compile_definitions(${target} PUBLIC FMT_HEADER_ONLY GLOMPER_GLES)
  # clang 14 finds the shim's std:: names in std::experimental and says so.
  target_compile_options(${target} PUBLIC -Wno-deprecated-experimental-coroutine)
  target_link_libraries(${target} PUBLIC box2d)
endfunction()

# The program and its data package: glomper.js, glomper.wasm and glomper.data, plus the page's own files.
function(glomper_web_program)
  if(NOT IS_DIRECTORY "${GLOMPER_WEB_DATA}/scenes")
    message(FATAL_ERROR "GLOMPER_WEB_DATA (${GLOMPER_WEB_DATA}) holds no baked data: build a desktop tree's glomper_assets first")
  endif()
  add_executable(glomper ${CMAKE_SOURCE_DIR}/src/main.cpp)
  # The music loops (background_*), encoded once per change of their WAV. A fixed stream serial keeps
  # the package the same from build to build.
  find_program(OGGENC oggenc REQUIRED)
  file(GLOB WEB_MUSIC_WAVS CONFIGURE_DEPENDS ${GLOMPER_WEB_DATA}/Audio/background_*.wav)
  set(WEB_MUSIC_DIR ${CMAKE_BINARY_DIR}/web_music)
  set(WEB_MUSIC)
  foreach(wav ${WEB_MUSIC_WAVS})
    get_filename_component(name ${wav} NAME_WE)
    add_custom_command(OUTPUT ${WEB_MUSIC_DIR}/${name}.ogg
      COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_MUSIC_DIR}
      COMMAND ${OGGENC} --quiet --quality 4 --serial 1 -o ${WEB_MUSIC_DIR}/${name}.ogg ${wav}
      DEPENDS ${wav} VERBATIM)
    list(APPEND WEB_MUSIC ${WEB_MUSIC_DIR}/${name}.ogg)
  endforeach()
  add_custom_target(glomper_web_music DEPENDS ${WEB_MUSIC})
  target_link_libraries(glomper PRIVATE glomper_platform glomper_game)
  set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)
  target_link_options(glomper PRIVATE
    -fwasm-exceptions -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=5242880
    -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']"
    --pre-js ${WEB_DIR}/pre.js
    # SHELL: keeps each flag with its value (CMake drops repeated options otherwise).
    "SHELL:--preload-file ${GLOMPER_WEB_DATA}@/data"
    # Music ships as Ogg Vorbis, a tenth of the WAV's size, and streams (audio/web/openal_backend.cpp).
    "SHELL:--exclude-file '*/Audio/background_*.wav'"
    "SHELL:--preload-file ${WEB_MUSIC_DIR}@/data/Audio")
  set_target_properties(glomper PROPERTIES SUFFIX ".js" LINK_DEPENDS "${WEB_DIR}/pre.js")
  # Every file of the data folder is packed: relink when one changes.
  file(GLOB_RECURSE WEB_DATA_FILES CONFIGURE_DEPENDS ${GLOMPER_WEB_DATA}/*)
  add_custom_target(glomper_web_data_stamp DEPENDS ${WEB_DATA_FILES})
  add_dependencies(glomper glomper_web_data_stamp glomper_web_music)
  set_property(TARGET glomper APPEND PROPERTY LINK_DEPENDS ${WEB_DATA_FILES} ${WEB_MUSIC})
endfunction()
