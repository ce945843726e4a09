#include "rig/HeadlessGame.h"

#include "game/GameTimers.h"
#include "presentation/Grid.h"

HeadlessGame::HeadlessGame(Host* services)
{
    Host& used = services ? *services : host;
    doc = std::make_unique<CMarluneDoc>(&app, used);
    view = std::make_unique<CMarluneView>(doc.get(), &app, &used);
    view->m_rcPlayfield = PlayfieldRect(kClientRect);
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
