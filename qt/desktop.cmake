# The freedesktop files that put the installed game in a desktop's menus and software centres.
# Expects PINTARO_GAMES_DIR, where the program is installed under the prefix.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/resources/names.cmake)
set(desktop_sources ${PROJECT_SOURCE_DIR}/resources)

# Where docs/screenshot.png is published; software centres fetch the screenshot from there.
set(PINTARO_SCREENSHOT_URL "${PINTARO_HOMEPAGE}docs/screenshot.png")

set(PINTARO_METAINFO_FILE ${CMAKE_CURRENT_BINARY_DIR}/${PINTARO_APP_ID}.metainfo.xml)
configure_file(${desktop_sources}/${PINTARO_APP_ID}.metainfo.xml.in ${PINTARO_METAINFO_FILE} @ONLY)

# The menu entry starts the program by its full path: a game directory is not on every session's
# PATH. The prefix is known only when installing (the Debian package installs into /usr, a user
# anywhere), so the entry is written then.
install(CODE "
    set(PINTARO_EXEC \"\${CMAKE_INSTALL_PREFIX}/${PINTARO_GAMES_DIR}/pintaro\")
    configure_file(\"${desktop_sources}/${PINTARO_APP_ID}.desktop.in\"
                   \"${CMAKE_CURRENT_BINARY_DIR}/installed/${PINTARO_APP_ID}.desktop\" @ONLY)
    file(INSTALL \"${CMAKE_CURRENT_BINARY_DIR}/installed/${PINTARO_APP_ID}.desktop\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
install(FILES ${desktop_sources}/pintaro-128.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
    RENAME ${PINTARO_APP_ID}.png)
install(FILES ${PINTARO_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
