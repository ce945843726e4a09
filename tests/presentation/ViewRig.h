#pragma once
// The headless game for the drawing tests (playfield (166, 4) to
// (666, 512)). With pixels, client surfaces and images draw on one QImage
// instead of recording.
#include <cstring>
#include <memory>

#include "game/GameTimers.h"
#include "platform/recording/RecordingSurface.h"
#include "platform/recording/qt/QtSurfaces.h"
#include "rig/HeadlessGame.h"
#include "support/GeometryPrinters.h"

// Where a recorded text or image was put.
inline Point TopLeft(const DrawCall* call) { return Point{call->a, call->b}; }

struct ViewRig : HeadlessGame {
    enum class Output { Recording, Pixels };

    explicit ViewRig(Output output = Output::Recording)
    {
        if (output == Output::Pixels) {
            screen = std::make_unique<QtSurfaces>(kClientSize);
            screen->Attach(host);
            view->LoadClockImages();  // from the pixel images now
        }
    }

    // The ring as Start lays it out, moved up or down so that its top row
    // is at `top` (row r at top + 30 r, order r), each row's characters 'a'
    // + r; block (0, 0) current.
    void LayOutRing(int32_t top)
    {
        view->LayOutRing();
        const int32_t shift = top - view->m_rcPlayfield.bottom;
        for (int32_t row = 0; row < 18; ++row)
            for (int32_t column = 0; column < 20; ++column) {
                QXCharBlock& block = Block(row, column);
                block.m_nTop += shift;
                std::memset(block.m_szText, 0, sizeof block.m_szText);
                block.m_szText[0] = static_cast<uint8_t>('a' + row);
            }
        doc->m_nCurRow = 0;
        doc->m_nCurCol = 0;
    }

    std::unique_ptr<QtSurfaces> screen;
};
