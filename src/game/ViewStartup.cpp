// The view's initial update, the logo link, the window drag and the online
// help.
#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "game/GameTimers.h"
#include "game/MarluneView.h"
#include "game/Sequences.h"
#include "platform/ResourceIds.h"

void CMarluneView::OnInitialUpdate()
{
    m_pHost->client.Invalidate(nullptr, true);
    // Runs its work once per process: marker, save file, data files, check.
    m_pDoc->LoadStartupFiles();
    MakeBlockFont();
    ResumeHistory();
    ResumeSource();
    // A game-over sequence was saved while it ran: it goes on.
    if (m_pDoc->m_bGameOver)
        m_pDoc->m_nTimerId = m_pHost->timers.SetTimer(kGameTimer, kGamePeriodMs);

    const char* question = nullptr;
    if (m_pApp->m_nSaveCount == 0)
        question = "程序第一次运行，是否访问在线帮助文档？ ";
    else if (m_pApp->m_nVersion > m_pDoc->m_nSavedVersion)
        question = "程序版本已成功更新，是否访问在线帮助文档？ ";
    if (!question)
        return;
    if (m_pHost->dialogs.MessageBox(question, MessageButtons::YesNo, MessageIcon::Warning) == MessageAnswer::Yes)
        m_pHost->desktop.OpenAddress(m_pApp->m_strHelpUrl);
    else
        m_pHost->dialogs.MessageBox("好的，下次您可以用帮助菜单来获得帮助。 ", MessageButtons::Ok,
                                    MessageIcon::Warning);
}

void CMarluneView::OnLButtonDown(Point point)
{
    // Late in the game-over sequence a click only cuts it short.
    if (CutGameOverShort(*m_pDoc))
        return;
    if (m_rcLogoLink.Contains(point)) {
        m_pHost->client.SetPointer(PointerShape::Wait);
        PlayCue(kCueLinkClick, CueMode::Yielding);
        m_pHost->desktop.OpenAddress(m_pApp->m_strHomeUrl);
        return;
    }
    m_pHost->client.BeginWindowDrag();
}

void CMarluneView::OnMouseMove(Point point)
{
    if (m_bActive)
        m_pHost->client.SetPointer(m_rcLogoLink.Contains(point) ? PointerShape::Link : PointerShape::Move);
}

void CMarluneView::OnHelpOnline() { m_pHost->desktop.OpenAddress(m_pApp->m_strHelpUrl); }
