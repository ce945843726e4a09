// A save record read over a game in progress, as a file opened during play
// is, then played: ticks, keys, repaints and the game-over sequence. A
// record refused part-way keeps a mix of new and old values (a smaller grid
// beside an older position); whatever it leaves, no crash and no sanitizer
// report.
#include "FuzzDoc.h"
#include "game/Grid.h"
#include "game/MarluneView.h"
#include "platform/Archive.h"
#include "platform/CodePage.h"
#include "platform/recording/RecordingHost.h"
#include "platform/recording/RecordingSurface.h"
#include "presentation/Layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const CodePage codePage;
    CMarluneDoc& doc = FreshDoc();
    doc.m_pCodePage = &codePage;
    RecordingHost host;
    host.clientSize = kClientSize;
    doc.m_pHost = &host;
    CMarluneView view(&doc, doc.m_pApp, &host);
    view.m_rcPlayfield = PlayfieldRect(kClientRect);

    // A game under way with its position in the last row and column and its
    // head row at the bottom of the ring.
    view.OnGameStart();
    doc.m_bCountdown = 0;
    doc.m_bRunning = 1;
    CurrentBlock(doc)->m_bCurrent = 0;
    doc.m_nCurRow = doc.m_nHeadRow = 17;
    doc.m_nCurCol = 19;
    CurrentBlock(doc)->m_bCurrent = 1;

    MemoryStream in(std::vector<uint8_t>(data, data + size));
    try {
        Archive ar(in, Archive::Direction::Load, &codePage);
        doc.Serialize(ar);
    } catch (const EndOfData&) {
    } catch (const DamagedFile&) {
    }

    // The timer that runs the game goes on whatever id the record held.
    doc.m_nTimerId = 1;
    RecordingSurface surface{kClientSize};
    for (int tick = 0; tick < 200 && (doc.m_bRunning || doc.m_bGameOver || doc.m_bCountdown); ++tick) {
        host.clientLog.Clear();
        view.OnTimer(1);
        if (tick % 5 == 0) {
            if (QXCharBlock* block = CurrentBlock(doc))
                for (uint8_t byte : block->m_szText)
                    if (byte)
                        view.OnChar(byte);
            view.OnChar(size > 0 ? data[tick % size] : '#');
            view.OnKeyDown(tick % 2 ? 46 : 19);  // Delete skips, Pause pauses and resumes
        }
        if (tick % 40 == 0) {
            surface.log.Clear();
            view.OnPaint(surface);
        }
    }
    return 0;
}
