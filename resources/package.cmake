# Installs the program and packs it with its desktop files into a Debian package (cpack).
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/names.cmake)

install(TARGETS pintaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pintaro)
set(CPACK_PACKAGE_VENDOR "${PINTARO_MAKER}")
set(CPACK_PACKAGE_CONTACT "${PINTARO_MAKER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps names the libraries the program links (Qt with its X11 platform plugin, libjpeg);
# the fonts the window asks for by name are not linked, so they are listed by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation2")
include(CPack)
