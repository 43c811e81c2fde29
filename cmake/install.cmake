# `cmake --install` and `cpack -G DEB`: the program, its runtime library, the game data, the desktop entry,
# the icon set and the AppStream metainfo in the standard places under the prefix (DESTDIR works). The
# installed program finds its data at ../share/glomper beside its own folder.
include(GNUInstallDirs)
set(GLOMPER_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/glomper)
set(GLOMPER_INSTALL_LIB ${CMAKE_INSTALL_LIBDIR}/glomper)

set_target_properties(glomper PROPERTIES INSTALL_RPATH "$ORIGIN/../${GLOMPER_INSTALL_LIB}")
install(TARGETS glomper RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS glomper_runtime LIBRARY DESTINATION ${GLOMPER_INSTALL_LIB})
install(DIRECTORY ${GLOMPER_DATA_DIR}/ DESTINATION ${GLOMPER_INSTALL_DATA})
install(FILES assets/desktop/${GLOMPER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/desktop/${GLOMPER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${GLOMPER_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glomper)
set(CPACK_PACKAGE_VERSION 2.6.0)
set(CPACK_PACKAGE_VENDOR Tovelk)
set(CPACK_PACKAGE_CONTACT "Tovelk <games@tovelk.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Physics platform game: roll a ball through twenty levels")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
