# The Windows resource script (icon, manifest, version record), written from the project's version.

include(${CMAKE_CURRENT_LIST_DIR}/names.cmake)

# The file moved on to the project's version, but the product as a whole still calls itself its
# major release: the version record's ProductVersion string and the manifest's identity say so.
set(PINTARO_PRODUCT_VERSION "${PROJECT_VERSION_MAJOR}.0.0.0")

# The game is a 32-bit program; a 64-bit Windows build must name its own architecture, or the
# loader refuses the manifest and the program does not start.
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(PINTARO_WINDOWS_ARCH amd64)
else()
    set(PINTARO_WINDOWS_ARCH x86)
endif()

set(PINTARO_ICO_FILE ${CMAKE_CURRENT_LIST_DIR}/pintaro.ico)
set(PINTARO_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/pintaro.manifest)
set(PINTARO_RC_FILE ${CMAKE_CURRENT_BINARY_DIR}/pintaro.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pintaro.manifest.in ${PINTARO_MANIFEST_FILE} @ONLY)
# The resource compiler names no dependencies, so the build cannot see the files the script
# brings in: their digests go into the script, which then changes, and is compiled again, with
# either of them.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PINTARO_ICO_FILE})
file(SHA256 ${PINTARO_MANIFEST_FILE} PINTARO_MANIFEST_SHA256)
file(SHA256 ${PINTARO_ICO_FILE} PINTARO_ICO_SHA256)
# Writes the resource script of the program at VERSION (the version record's figures).
function(pintaro_resource_script version rc_file)
    set(PROJECT_VERSION ${version})
    string(REPLACE "." "," PINTARO_FILE_VERSION_COMMAS "${version}")
    configure_file(${PROJECT_SOURCE_DIR}/resources/pintaro.rc.in ${rc_file} @ONLY)
endfunction()
pintaro_resource_script(${PROJECT_VERSION} ${PINTARO_RC_FILE})

# A Windows executable that links this gets the resources; elsewhere the program's icon and version
# come from the desktop files and the application object.
add_library(pintaro_windows_resources INTERFACE)
if(WIN32)
    target_sources(pintaro_windows_resources INTERFACE ${PINTARO_RC_FILE})
    if(MSVC)
        # The script carries the manifest; a second one from the linker would clash with it.
        target_link_options(pintaro_windows_resources INTERFACE /MANIFEST:NO)
    endif()
endif()

# The installer's test upgrades the program to a next version: the same game with a version
# record one step higher (the third number, the last that Windows Installer compares).
if(WIN32 AND BUILD_TESTING)
    math(EXPR next_patch "${PROJECT_VERSION_PATCH} + 1")
    set(next_version
        "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${next_patch}.${PROJECT_VERSION_TWEAK}")
    pintaro_resource_script(${next_version} ${CMAKE_CURRENT_BINARY_DIR}/pintaro-next.rc)
    add_library(pintaro_next_windows_resources INTERFACE)
    target_sources(pintaro_next_windows_resources INTERFACE
                   ${CMAKE_CURRENT_BINARY_DIR}/pintaro-next.rc)
    set_target_properties(pintaro_next_windows_resources PROPERTIES PINTARO_VERSION ${next_version})
endif()

# The Windows tests read the compiled script back as a .res file: the resources the exe links, made
# by the same resource compiler, in the one file format that holds them alone.
if(WIN32 AND BUILD_TESTING AND CMAKE_RC_COMPILER)
    set(PINTARO_RES_FILE ${CMAKE_CURRENT_BINARY_DIR}/pintaro.res)
    add_custom_command(OUTPUT ${PINTARO_RES_FILE}
        COMMAND ${CMAKE_RC_COMPILER} --input ${PINTARO_RC_FILE} --output ${PINTARO_RES_FILE}
                --output-format res
        DEPENDS ${PINTARO_RC_FILE} ${PINTARO_MANIFEST_FILE} ${PINTARO_ICO_FILE}
        COMMENT "Compiling the Windows resources into a .res file"
        VERBATIM)
    add_custom_target(pintaro_compiled_windows_resources DEPENDS ${PINTARO_RES_FILE})
    set_target_properties(pintaro_compiled_windows_resources PROPERTIES
        RES_FILE ${PINTARO_RES_FILE} WINDOWS_ARCH ${PINTARO_WINDOWS_ARCH})
endif()
