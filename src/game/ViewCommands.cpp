// The game commands with their enable and check rules.
#include "document/MarluneDoc.h"
#include "presentation/MarluneView.h"

void CMarluneView::OnGameStart() {}
void CMarluneView::OnGameSkip() {}
void CMarluneView::OnGamePause() {}
void CMarluneView::OnGameEnd() {}
void CMarluneView::OnEnglishGroup() {}
void CMarluneView::OnChineseGroup() {}
void CMarluneView::OnSimpleMode() {}
void CMarluneView::OnUpdateGameStart(CommandState&) {}
void CMarluneView::OnUpdateGameSkip(CommandState&) {}
void CMarluneView::OnUpdateGamePauseEnd(CommandState&) {}
void CMarluneView::OnUpdateEnglishGroup(CommandState&) {}
void CMarluneView::OnUpdateChineseGroup(CommandState&) {}
void CMarluneView::OnUpdateSimpleMode(CommandState&) {}
bool CMarluneView::OnCommand(int32_t) { return false; }
bool CMarluneView::OnUpdateCommand(int32_t, CommandState&) { return false; }
