# Cross-builds 64-bit Windows programs with Debian's MinGW-w64 and runs them under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PINTARO_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Debian's plain `wine` hands a 64-bit exe to its 64-bit loader, and is on PATH even when only wine64
# is installed (wine64 itself is not). It runs in a prefix under the build folder, with the
# project's one Wine environment (tests/win32/wine_env.sh), never in the home folder's.
find_program(PINTARO_WINE wine NO_CMAKE_FIND_ROOT_PATH)
set(PINTARO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
if(PINTARO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_CURRENT_LIST_DIR}/../../tests/win32/wine.sh
                                      ${PINTARO_WINE_PREFIX} ${PINTARO_WINE})
endif()
