#pragma once
// One 25 x 30 cell of the playfield with its character and typing state.
#include <cstdint>
#include <string_view>

#include "platform/Geometry.h"

class Archive;
class Surface;

class QXCharBlock {
public:
    int32_t m_nLeft = 0;
    int32_t m_nTop = 0;
    int32_t m_nBlink = 0;
    int32_t m_nOrder = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    // One ASCII byte and two zero bytes, or a GB2312 lead and trail byte and
    // one zero byte.
    uint8_t m_szText[3] = {0, 0, 0};
    // 0 not yet typed, 1 typed correctly, -1 mistyped or skipped.
    int32_t m_nState = 0;
    int32_t m_bCurrent = 0;
    int32_t m_bSpare = 0;

    // The 39-byte stored form: the nine integers, then the three text bytes.
    void Serialize(Archive& ar);

    // Draws the block on a surface that the caller has clipped to the
    // playfield, with the block font selected and transparent text: steps
    // the blink count and paints.
    int32_t DrawBlock(Colour background, Colour character, Surface& surface, int32_t offsetX, int32_t offsetY,
                      bool bFrozen);
    // A drawing's step of the blink count (a mistyped current block counts
    // on unless frozen; any other block rests at 2), which also clears the
    // spare flag.
    void StepBlink(bool bFrozen);
    // Where the character goes: at the offsets from the top left, or
    // centred when offsetX is 0.
    Point TextPlace(Surface& surface, int32_t offsetX, int32_t offsetY) const;
    // Paints the block as it is, its character at `textAt`; returns what
    // the character may have changed (Surface::TextOut).
    Rect PaintBlock(Colour background, Colour character, Surface& surface, Point textAt) const;

    bool operator==(const QXCharBlock&) const = default;
};

// The character of a block: up to three bytes, ending at the first zero.
std::string_view BlockText(const QXCharBlock& block);
