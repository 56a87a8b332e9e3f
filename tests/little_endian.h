// Reads little-endian integers and UTF-16 text out of Windows file formats held in memory.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace pintaro::testing {

// Every read is bounds-checked: a short or corrupt file fails the test instead of reading past it.
class LittleEndian {
  public:
    explicit LittleEndian(const QByteArray& bytes) : bytes_(bytes) {}

    [[nodiscard]] std::uint32_t Read(qsizetype offset, int size) const {
        if (offset < 0 || offset + size > bytes_.size()) {
            throw std::out_of_range("read past the end of the data");
        }
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = value << 8U | static_cast<std::uint8_t>(bytes_.at(offset + i));
        }
        return value;
    }
    [[nodiscard]] std::uint8_t U8(qsizetype offset) const {
        return static_cast<std::uint8_t>(Read(offset, 1));
    }
    [[nodiscard]] std::uint16_t U16(qsizetype offset) const {
        return static_cast<std::uint16_t>(Read(offset, 2));
    }
    [[nodiscard]] std::uint32_t U32(qsizetype offset) const { return Read(offset, 4); }
    [[nodiscard]] std::int32_t I32(qsizetype offset) const {
        return static_cast<std::int32_t>(Read(offset, 4));
    }

    // A zero-terminated UTF-16 string; `end` receives the offset just past its terminator.
    [[nodiscard]] QString Utf16z(qsizetype offset, qsizetype* end) const {
        QString text;
        for (std::uint16_t unit = U16(offset); unit != 0; unit = U16(offset)) {
            text.append(QChar(unit));
            offset += 2;
        }
        *end = offset + 2;
        return text;
    }

    [[nodiscard]] QByteArray Slice(qsizetype offset, qsizetype size) const {
        if (offset < 0 || size < 0 || offset + size > bytes_.size()) {
            throw std::out_of_range("slice past the end of the data");
        }
        return bytes_.mid(offset, size);
    }
    [[nodiscard]] qsizetype Size() const { return bytes_.size(); }

  private:
    QByteArray bytes_;
};

// Windows aligns each structure in resource data on a 32-bit boundary.
constexpr qsizetype AlignTo4(qsizetype offset) {
    return (offset + 3) / 4 * 4;
}

} // namespace pintaro::testing
