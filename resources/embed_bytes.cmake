# Writes a C++ source that defines the bytes of one file as pintaro::<FUNCTION>(): the program
# carries them without any toolkit's resource system.
# Usage: cmake -DINPUT=file -DOUTPUT=source.cpp -DHEADER=resources/x.h -DFUNCTION=Name -P ...
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT} by resources/embed_bytes.cmake.
#include \"${HEADER}\"

namespace pintaro {
namespace {

constexpr unsigned char Bytes[] = {
    ${bytes}
};

} // namespace

std::span<const unsigned char> ${FUNCTION}() {
    return Bytes;
}

} // namespace pintaro
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
