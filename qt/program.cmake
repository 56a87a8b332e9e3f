# Installs the Linux program as a game, with its menu entry and its manual page. Included by
# qt/CMakeLists.txt once the program's target exists; the Debian source package in debian/
# installs through these rules, and the Windows program takes its resources in win32/CMakeLists.txt.
include(GNUInstallDirs)

# Debian keeps games apart from other programs, in /usr/games.
set(PINTARO_GAMES_DIR games)
install(TARGETS pintaro RUNTIME DESTINATION ${PINTARO_GAMES_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/desktop.cmake)

# The manual page carries the project's version; packaging compresses it.
configure_file(${PROJECT_SOURCE_DIR}/resources/pintaro.6.in ${CMAKE_CURRENT_BINARY_DIR}/pintaro.6
               @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pintaro.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
