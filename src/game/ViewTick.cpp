// The 100 ms game tick: clock, laps and the movement of the rows.
#include "document/MarluneDoc.h"
#include "presentation/MarluneView.h"

void CMarluneView::OnTimer(int32_t) {}
int32_t CMarluneView::PlayfieldStep(Surface&) { return 1; }
PlayfieldMove CMarluneView::MovePlayfield() { return {}; }
void CMarluneView::CheckLap() {}
