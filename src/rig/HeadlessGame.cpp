/*
 * Builds the document and the view on one host, then stands in for the event loop: Tick hands the
 * view its timer messages, and Repaint turns the recorded invalidations into erase and paint
 * calls.
 */
#include "rig/HeadlessGame.h"

#include <vector>

#include "game/GameTimers.h"
#include "game/Grid.h"

HeadlessGame::HeadlessGame(Host* services)
{
    host.clientSize = kClientSize;
    Host& used = services ? *services : host;
    doc = std::make_unique<CMarluneDoc>(&app, used);
    view = std::make_unique<CMarluneView>(doc.get(), &app, &used);
    view->m_rcPlayfield = kPlayfield;
}

QXCharBlock& HeadlessGame::Block(int32_t row, int32_t column) { return *BlockAt(*doc, row, column); }

QXCharBlock& HeadlessGame::Current() { return *CurrentBlock(*doc); }

void HeadlessGame::Tick(int count)
{
    for (int i = 0; i < count; ++i) {
        view->OnTimer(kGameTimer);
        if (host.runningTimers.contains(kGameEndTimer))
            view->OnTimer(kGameEndTimer);
    }
}

void HeadlessGame::Repaint(const std::function<std::unique_ptr<Surface>(const Rect* area)>& surfaceFor)
{
    for (int round = 0; round < 10 && !host.invalidations.empty(); ++round) {
        // The list is taken over and emptied before any painting, so an invalidation that a paint
        // adds waits for the next round instead of changing the list being walked.
        const std::vector<RecordingHost::Invalidation> pending = std::move(host.invalidations);
        host.invalidations.clear();
        for (const RecordingHost::Invalidation& invalidation : pending) {
            std::unique_ptr<Surface> surface = surfaceFor(invalidation.rect ? &*invalidation.rect : nullptr);
            if (invalidation.erase)
                view->OnEraseBkgnd(*surface);
            view->OnPaint(*surface);
        }
    }
}
