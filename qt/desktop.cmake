# The freedesktop files that put the installed game in a desktop's menus and software centres.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/resources/names.cmake)

# Where docs/screenshot.png is published; software centres fetch the screenshot from there.
set(PINTARO_SCREENSHOT_URL "https://pintaro.example/docs/screenshot.png")

set(PINTARO_METAINFO_FILE ${CMAKE_CURRENT_BINARY_DIR}/${PINTARO_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/resources/${PINTARO_APP_ID}.metainfo.xml.in
    ${PINTARO_METAINFO_FILE} @ONLY)

install(FILES ${PROJECT_SOURCE_DIR}/resources/${PINTARO_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/pintaro-128.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
    RENAME ${PINTARO_APP_ID}.png)
install(FILES ${PINTARO_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
