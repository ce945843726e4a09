#pragma once
// The view's layout: the client area the window gives it and the playfield
// inside it (the status panel takes what lies to the playfield's left).
#include "platform/Geometry.h"

constexpr Size kClientSize{670, 516};
constexpr Rect kClientRect{0, 0, kClientSize.cx, kClientSize.cy};

// The playfield of a client area: 500 pixels wide at its right edge, 4 pixels
// in from the top, the right and the bottom.
constexpr Rect PlayfieldRect(const Rect& client)
{
    return Rect{client.right - 504, 4, client.right - 4, client.bottom - 4};
}

// The frame line drawn around the playfield, two pixels out from it.
constexpr Rect PlayfieldFrame(const Rect& playfield)
{
    return Rect{playfield.left - 2, playfield.top - 2, playfield.right + 2, playfield.bottom + 2};
}

// The top of the maker's logo in the status panel, above the client's bottom.
constexpr int32_t kLogoRise = 120;

// The status panel's hint area: the free part between its last line
// (PRACTICE, under GROUP, when a practice source is on) and the maker's logo.
constexpr Rect HintArea(const Rect& client)
{
    return Rect{4, 305, PlayfieldRect(client).left - 6, client.bottom - kLogoRise - 2};
}
