# Gives the Linux program its install rules, its menu entry and its Debian package (cpack).
# Included by qt/CMakeLists.txt once the program's target exists; the Windows program takes its
# resources in win32/CMakeLists.txt.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/resources/names.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/desktop.cmake)

install(TARGETS pintaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD_PARTY_NOTICES.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pintaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${PINTARO_MAKER}")
set(CPACK_PACKAGE_CONTACT "${PINTARO_MAKER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_PACKAGE_DESCRIPTION "A coloured square shows in the middle of the window: click, as fast as \
you can, the button whose Spanish name names its colour. The texts are in French.")
# dpkg-shlibdeps names the libraries the program links (Qt with its X11 platform plugin, libjpeg);
# the fonts the window asks for by name are not linked, so they are listed by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation2")
include(CPack)
