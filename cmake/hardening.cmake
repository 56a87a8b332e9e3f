# Builds the program the way Debian hardens its own packages.
option(PINTARO_HARDEN "Build with Debian's hardening flags" ON)

if(PINTARO_HARDEN)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection)
    # Fortification needs the optimiser; debug builds would only get a warning.
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
