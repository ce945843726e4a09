#pragma once
// What the playfield shows, as the view last drew it: each block's place and
// everything its look depends on. A step in which the rows only moved then
// shifts the picture already there and draws only the blocks that look
// different, with the same pixels as drawing every block again.
#include <array>
#include <cstdint>

#include "document/MarluneDoc.h"
#include "platform/Surface.h"

// One block as drawn: its place, and its character, state, frame and blink.
struct DrawnBlock {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t text[3] = {0, 0, 0};
    int32_t state = 0;
    bool current = false;
    bool red = false;  // a mistyped current block on a red count
    bool operator==(const DrawnBlock&) const = default;
};

struct DrawnPlayfield {
    // Every block of the grid was drawn in the colours, offsets and
    // alignment below, on blocks apart from each other, each within its own
    // fill area; nothing else has been drawn over the playfield since.
    bool valid = false;
    Rect playfield{};
    Colour field{};
    Colour text{};
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    TextAlign align = TextAlign::Left;
    std::array<DrawnBlock, kBlockCount> blocks{};
};
