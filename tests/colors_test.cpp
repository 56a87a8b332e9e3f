// The colour table holds the eleven colours and names the buttons carry.
#include "game/colors.h"

#include <gtest/gtest.h>

#include <set>

namespace pintaro {
namespace {

struct Entry {
    std::string_view name;
    int red, green, blue;
};

// ColorCount sets the length. A missing row would be left with an empty name and fail the
// comparison below, and a surplus row would not compile.
constexpr std::array<Entry, ColorCount> Expected = {{
    {"Negro", 0, 0, 0},
    {"Blanco", 255, 255, 255},
    {"Rojo", 255, 0, 0},
    {"Rosa", 255, 192, 203},
    {"Amarillo", 255, 255, 0},
    {"Naranja", 255, 165, 0},
    {"Azul", 0, 191, 255},
    {"Violeta", 148, 0, 211},
    {"Gris", 192, 192, 192},
    {"Marrón", 153, 102, 0},
    {"Verde", 0, 255, 0},
}};

TEST(ColorTable, HoldsTheElevenColoursInOrderWithRedInTheLowByte) {
    for (std::size_t i = 0; i < Expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ColorNames.at(i), Expected.at(i).name);
        const ColorValue value = ColorValues.at(i);
        EXPECT_EQ(RedOf(value), Expected.at(i).red);
        EXPECT_EQ(GreenOf(value), Expected.at(i).green);
        EXPECT_EQ(BlueOf(value), Expected.at(i).blue);
        // The three channels fill the low 24 bits; the getters alone might not reveal a stray top
        // byte.
        EXPECT_EQ(value >> 24U, 0U);
    }
    // #FFA500 as a word with red low.
    EXPECT_EQ(ColorValues.at(5), 0x00A5FFU);
}

TEST(ColorTable, NamesAreDistinct) {
    const std::set<std::string_view> names(ColorNames.begin(), ColorNames.end());
    // A set drops duplicates, so a repeated name makes it smaller than the table.
    EXPECT_EQ(names.size(), ColorNames.size());
}

TEST(ColorTable, MarronKeepsItsAccentAndCase) {
    // The two escapes are the UTF-8 bytes of the accented letter, which keeps this check
    // independent of the source file's encoding.
    EXPECT_EQ(ColorNames.at(9), "Marr\xC3\xB3n");
    for (const std::string_view lookalike : {"Marron", "marrón", "MARRÓN", "Marrón "}) {
        EXPECT_NE(ColorNames.at(9), lookalike) << lookalike;
    }
}

} // namespace
} // namespace pintaro
