# The MinGW-w64 settings both Windows toolchains share; PINTARO_MINGW_TRIPLE names the target.

# The -posix flavour: the default win32 thread model has no std::thread or std::mutex.
set(CMAKE_C_COMPILER ${PINTARO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PINTARO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PINTARO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PINTARO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained exe: libgcc, libstdc++ and winpthread go inside instead of beside it as DLLs.
# MinGW's stack protector and fortified calls live in libssp, which GCC links only when it sees
# -fstack-protector at link time: with it here, code compiled hardened links with no further flag.
# GNU ld would write the moment of the link into the PE header, so that no two builds of the same
# sources came out the same.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -fstack-protector-strong -Wl,--no-insert-timestamp")
