# Builds the program the way Debian hardens its own packages, and Windows executables with the
# loader's protections.
option(PINTARO_HARDEN "Build with Debian's hardening flags" ON)

if(PINTARO_HARDEN AND WIN32)
    # The stack protector and the fortified calls come from libssp, which the MinGW toolchain
    # files link; the loader randomises the address space and runs nothing from data pages.
    add_compile_options(-fstack-protector-strong)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:--dynamicbase LINKER:--nxcompat)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        add_link_options(LINKER:--high-entropy-va)
    endif()
elseif(PINTARO_HARDEN AND NOT EMSCRIPTEN)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong -fstack-clash-protection)
    # Control-flow protection where the processor has it: x86's CET, 64-bit ARM's BTI and pointer
    # authentication (a Raspberry Pi's arm64); 32-bit ARM has none, and its compiler refuses both.
    # PINTARO_CONTROL_FLOW_NOTE is what readelf shows on each object compiled so.
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
        add_compile_options(-fcf-protection)
        set(PINTARO_CONTROL_FLOW_NOTE "x86 feature: IBT, SHSTK")
    elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL aarch64)
        add_compile_options(-mbranch-protection=standard)
        set(PINTARO_CONTROL_FLOW_NOTE "AArch64 feature: BTI, PAC")
    endif()
    # Fortification needs the optimiser; debug builds would only get a warning.
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
