// The countdown, the game-over sequence and the pause banner.
#include "document/MarluneDoc.h"
#include "presentation/MarluneView.h"

int32_t CMarluneView::DrawCountdown(Surface&) { return 0; }
int32_t CMarluneView::DrawGameOver(Surface&) { return 1; }
void CMarluneView::DrawPause(Surface&, bool) {}
