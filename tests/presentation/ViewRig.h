#pragma once
// The headless game for the drawing tests (playfield (166, 4) to
// (666, 512)). With pixels, client surfaces and images draw on one QImage
// instead of recording.
#include <memory>

#include "game/GameTimers.h"
#include "platform/recording/RecordingSurface.h"
#include "rig/HeadlessGame.h"
#include "platform/recording/qt/QtSurfaces.h"
#include "support/GeometryPrinters.h"

constexpr Rect kPlayfield = PlayfieldRect(kClientRect);

// Where a recorded text or image was put.
inline Point TopLeft(const DrawCall* call) { return Point{call->a, call->b}; }

struct ViewRig : HeadlessGame {
    enum class Output { Recording, Pixels };

    explicit ViewRig(Output output = Output::Recording)
    {
        if (output == Output::Pixels) {
            screen = std::make_unique<QtSurfaces>();
            screen->Attach(host);
            view->LoadClockImages();  // from the pixel images now
        }
    }

    // The ring as Start lays it out, with its top row at `top`: row r at
    // top + 30 r, order r, character 'a' + r; block (0, 0) current.
    void LayOutRing(int32_t top)
    {
        for (int32_t row = 0; row < 18; ++row)
            for (int32_t column = 0; column < 20; ++column) {
                QXCharBlock& block = Block(row, column);
                block = QXCharBlock{};
                block.m_nOrder = row;
                block.m_nWidth = 25;
                block.m_nHeight = 30;
                block.m_nLeft = kPlayfield.left + column * 25;
                block.m_nTop = top + row * 30;
                block.m_szText[0] = static_cast<uint8_t>('a' + row);
            }
        Block(0, 0).m_bCurrent = 1;
        doc->m_nCurRow = 0;
        doc->m_nCurCol = 0;
    }

    std::unique_ptr<QtSurfaces> screen;
};
