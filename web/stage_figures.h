// The figures of the stage that the page's writer lays out and the browser tests read back: the
// background tile's step and the square's raised edge.
#pragma once

#include "game/form1_layout.h"
#include "picture/bevel.h"

#include <string_view>

namespace pintaro {

// The hidden picture that holds the background tile takes the tile's size; the tile is square, and
// its height is the step between tiles both ways, as the desktop windows lay them.
inline constexpr std::string_view TileId = "Image1";
inline constexpr int TileStep = Form1Controls.at(IndexOfControl(TileId)).bounds.height;

// The square is the same size in either arrangement.
inline Bevel SquareBevel() {
    const Rect& square = LayoutOf(Control::Panel1).bounds;
    return RaisedBevel(square.width, square.height, BevelWidth);
}

} // namespace pintaro
