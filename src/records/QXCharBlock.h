#pragma once
// One 25 x 30 cell of the playfield with its character and typing state.
#include <cstdint>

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
    // playfield, with the block font selected and transparent text.
    int32_t DrawBlock(Colour background, Colour character, Surface& surface, int32_t offsetX, int32_t offsetY,
                      bool bFrozen);

    bool operator==(const QXCharBlock&) const = default;
};
