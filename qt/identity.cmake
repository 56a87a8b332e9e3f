# The application's icon, version and desktop entry name, given to the Qt application object.
include(${PROJECT_SOURCE_DIR}/resources/names.cmake)

configure_file(${CMAKE_CURRENT_LIST_DIR}/app_info.h.in
    ${CMAKE_CURRENT_BINARY_DIR}/generated/qt/app_info.h @ONLY)

add_library(pintaro_identity STATIC ${CMAKE_CURRENT_LIST_DIR}/identity.cpp)
target_include_directories(pintaro_identity
    PUBLIC ${PROJECT_SOURCE_DIR}
    PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(pintaro_identity PUBLIC Qt6::Gui)
qt_add_resources(pintaro_identity pintaro_icon
    PREFIX /pintaro
    BASE ${PROJECT_SOURCE_DIR}/resources
    FILES ${PROJECT_SOURCE_DIR}/resources/pintaro.png)
