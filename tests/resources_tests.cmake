# Tests of what the program carries besides its code, and of the files that install it.
include(${PROJECT_SOURCE_DIR}/resources/names.cmake)

# The application icon files against their generator and their description.
add_executable(icon_tests icon_test.cpp)
target_link_libraries(icon_tests PRIVATE pintaro_icon_drawing GTest::gtest_main)
target_compile_definitions(icon_tests PRIVATE
    PINTARO_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
gtest_discover_tests(icon_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)

# The application's icon, version and desktop entry name, as the running program sets them.
add_executable(identity_tests identity_test.cpp)
target_link_libraries(identity_tests PRIVATE pintaro_identity GTest::gtest_main)
target_compile_definitions(identity_tests PRIVATE
    PINTARO_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
gtest_discover_tests(identity_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The installed tree of the program, checked with the desktop's own validators; the Debian
# package built from debian/ is checked by scripts/check.sh (tests/check_package.sh).
pintaro_require(linux-tests PROGRAMS desktop-file-validate appstreamcli)
add_test(NAME InstalledTreeIsReadyForTheDesktop
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check_install.sh ${PROJECT_SOURCE_DIR}
                 ${PROJECT_BINARY_DIR} ${PINTARO_APP_ID} ${PROJECT_VERSION})
