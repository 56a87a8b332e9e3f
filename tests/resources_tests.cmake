# Tests of what the program carries besides its code, and of the files that install it.
include(${PROJECT_SOURCE_DIR}/resources/names.cmake)

# The application icon files against their generator and their description.
add_executable(icon_tests icon_test.cpp)
target_link_libraries(icon_tests PRIVATE pintaro_icon_drawing GTest::gtest_main)
target_compile_definitions(icon_tests PRIVATE
    PINTARO_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
gtest_discover_tests(icon_tests DISCOVERY_MODE PRE_TEST)

# The Windows resources, compiled by the MinGW resource compiler and read back field by field.
find_package(Qt6 REQUIRED COMPONENTS Xml)
add_executable(windows_resources_tests windows_resources_test.cpp)
target_link_libraries(windows_resources_tests PRIVATE Qt6::Xml GTest::gtest_main)
target_include_directories(windows_resources_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(windows_resources_tests PRIVATE
    PINTARO_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources"
    PINTARO_RES_FILE="$<TARGET_PROPERTY:pintaro_compiled_windows_resources,RES_FILE>")
add_dependencies(windows_resources_tests pintaro_compiled_windows_resources)
gtest_discover_tests(windows_resources_tests DISCOVERY_MODE PRE_TEST)

# The application's icon, version and desktop entry name, as the running program sets them.
add_executable(identity_tests identity_test.cpp)
target_link_libraries(identity_tests PRIVATE pintaro_identity GTest::gtest_main)
target_compile_definitions(identity_tests PRIVATE
    PINTARO_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
gtest_discover_tests(identity_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The installed tree and the Debian package of the program, checked with Debian's own tools.
add_test(NAME InstalledTreeIsReadyForTheDesktop
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check_install.sh ${PROJECT_SOURCE_DIR}
                 ${PROJECT_BINARY_DIR} ${PINTARO_APP_ID} ${PROJECT_VERSION})
add_test(NAME DebianPackageHoldsTheGameAndNamesWhatItNeeds
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check_package.sh ${PROJECT_BINARY_DIR}
                 ${PINTARO_APP_ID} ${PROJECT_VERSION})
