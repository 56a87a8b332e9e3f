# Installs the Linux program as a game, with its menu entry, its manual page and the documents
# Debian asks of a package, and makes that package (cpack). Included by qt/CMakeLists.txt once the
# program's target exists; the Windows program takes its resources in win32/CMakeLists.txt.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/resources/names.cmake)
set(debian_sources ${PROJECT_SOURCE_DIR}/resources/debian)
set(debian_files ${CMAKE_CURRENT_BINARY_DIR}/debian)

# Debian keeps games apart from other programs, in /usr/games.
set(PINTARO_GAMES_DIR games)
install(TARGETS pintaro RUNTIME DESTINATION ${PINTARO_GAMES_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/desktop.cmake)

# Text as the lines of a copyright-format field after its first: each line indented by one
# space, empty lines written as " .".
function(pintaro_field_lines text out)
    string(STRIP "${text}" text)
    # Twice, because one pass cannot see two empty lines in a row.
    foreach(pass 1 2)
        string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
    endforeach()
    string(REPLACE "\n" "\n " text " ${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The text of one section of THIRD_PARTY_NOTICES.md, without its heading.
function(pintaro_notice heading out)
    file(READ ${PROJECT_SOURCE_DIR}/THIRD_PARTY_NOTICES.md notices)
    set(marker "\n## ${heading}\n")
    string(FIND "${notices}" "${marker}" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "THIRD_PARTY_NOTICES.md has no section '${heading}'")
    endif()
    string(LENGTH "${marker}" marker_length)
    math(EXPR start "${start} + ${marker_length}")
    string(SUBSTRING "${notices}" ${start} -1 section)
    string(FIND "${section}" "\n## " end)
    string(SUBSTRING "${section}" 0 ${end} section)
    pintaro_field_lines("${section}" lines)
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The copyright file in Debian's machine-readable format, made from the licence and the notices
# so that it cannot disagree with them.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" terms)
string(SUBSTRING "${licence}" ${terms} -1 licence)
pintaro_field_lines("${licence}" PINTARO_EXPAT_TERMS)
pintaro_notice(libjpeg-turbo PINTARO_LIBJPEG_NOTICE)
pintaro_notice("Qt 6 (Linux)" PINTARO_QT_NOTICE)
pintaro_notice(Fonts PINTARO_FONTS_NOTICE)
string(REPLACE "Copyright © " "" PINTARO_COPYRIGHT_HOLDERS "${PINTARO_COPYRIGHT}")
configure_file(${debian_sources}/copyright.in ${debian_files}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD_PARTY_NOTICES.md)

# The changelog and the manual page, compressed as Debian wants them: gzip -9, and without the
# name and time stamp, so that the same sources make the same package.
configure_file(${debian_sources}/changelog ${debian_files}/changelog COPYONLY)
configure_file(${debian_sources}/pintaro.6.in ${debian_files}/pintaro.6 @ONLY)
foreach(document changelog pintaro.6)
    add_custom_command(OUTPUT ${debian_files}/${document}.gz
        COMMAND gzip -9nkf ${debian_files}/${document}
        DEPENDS ${debian_files}/${document}
        COMMENT "Compressing ${document}"
        VERBATIM)
endforeach()
add_custom_target(pintaro_documents ALL
    DEPENDS ${debian_files}/changelog.gz ${debian_files}/pintaro.6.gz)
install(FILES ${debian_files}/copyright ${debian_files}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${debian_files}/pintaro.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pintaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${PINTARO_MAKER}")
set(CPACK_PACKAGE_CONTACT "${PINTARO_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PINTARO_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# What a player installs carries no symbols.
set(CPACK_STRIP_FILES ON)
# One line of the extended description is at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "A coloured square shows in the middle of the window: click, as fast
as you can, the one of eleven buttons whose Spanish name names its colour.
A right answer scores 100 points and brings a new colour, a wrong one costs
50 points, and a game lasts 100 seconds. The texts are in French.")
# dpkg-shlibdeps names the libraries the program links (Qt with its X11 platform plugin, libjpeg);
# the fonts the window asks for by name are not linked, so they are listed by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation2")
include(CPack)
