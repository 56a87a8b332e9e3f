// Reads little-endian integers and UTF-16 text out of Windows file formats held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace pintaro::testing {

// Every read is bounds-checked: a short or corrupt file fails the test instead of reading past it.
// Plain bytes, no toolkit: the Linux tests and the Windows tests (under Wine) both read with it.
class LittleEndian {
  public:
    explicit LittleEndian(std::string bytes) : bytes_(std::move(bytes)) {}

    [[nodiscard]] std::uint32_t Read(std::ptrdiff_t offset, int size) const {
        if (offset < 0 || offset + size > Size()) {
            throw std::out_of_range("read past the end of the data");
        }
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = value << 8U | static_cast<std::uint8_t>(bytes_[Index(offset + i)]);
        }
        return value;
    }
    [[nodiscard]] std::uint8_t U8(std::ptrdiff_t offset) const {
        return static_cast<std::uint8_t>(Read(offset, 1));
    }
    [[nodiscard]] std::uint16_t U16(std::ptrdiff_t offset) const {
        return static_cast<std::uint16_t>(Read(offset, 2));
    }
    [[nodiscard]] std::uint32_t U32(std::ptrdiff_t offset) const { return Read(offset, 4); }
    [[nodiscard]] std::int32_t I32(std::ptrdiff_t offset) const {
        return static_cast<std::int32_t>(Read(offset, 4));
    }

    // A zero-terminated UTF-16 string; `end` receives the offset just past its terminator.
    [[nodiscard]] std::u16string Utf16z(std::ptrdiff_t offset, std::ptrdiff_t* end) const {
        std::u16string text;
        for (std::uint16_t unit = U16(offset); unit != 0; unit = U16(offset)) {
            text.push_back(static_cast<char16_t>(unit));
            offset += 2;
        }
        *end = offset + 2;
        return text;
    }

    [[nodiscard]] std::string Slice(std::ptrdiff_t offset, std::ptrdiff_t size) const {
        if (offset < 0 || size < 0 || offset + size > Size()) {
            throw std::out_of_range("slice past the end of the data");
        }
        return bytes_.substr(Index(offset), Index(size));
    }
    [[nodiscard]] std::ptrdiff_t Size() const { return static_cast<std::ptrdiff_t>(bytes_.size()); }

  private:
    static std::size_t Index(std::ptrdiff_t offset) { return static_cast<std::size_t>(offset); }

    std::string bytes_;
};

// Windows aligns each structure in resource data on a 32-bit boundary.
constexpr std::ptrdiff_t AlignTo4(std::ptrdiff_t offset) {
    return (offset + 3) / 4 * 4;
}

} // namespace pintaro::testing
