# Cross-builds the Linux game for 64-bit ARM (a Raspberry Pi's arm64) with Debian's cross compiler,
# against the arm64 libraries installed beside this machine's, and runs its tests under qemu-user.
# find_package looks through the multiarch folders the compiler names, so no root path is set: one
# would hide Qt's host tools (moc, uic, rcc), which run on this machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static -L /)
