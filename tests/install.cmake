# A desktop install: `cmake --install` into a temporary root, the installed program playing a replay on its
# own data, and the Debian package that `cpack -G DEB` makes, as dpkg reads it.
set(install_home ${CMAKE_BINARY_DIR}/test-home/install)
add_test(NAME install.prefix
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/install_check.sh ${CMAKE_BINARY_DIR} ${install_home}/prefix)
set_tests_properties(install.prefix PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" PASS_REGULAR_EXPRESSION "install check: ok")
add_test(NAME install.deb
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/deb_check.sh ${CMAKE_BINARY_DIR} ${install_home}/deb)
set_tests_properties(install.deb PROPERTIES PASS_REGULAR_EXPRESSION "deb check: ok" TIMEOUT 600)
