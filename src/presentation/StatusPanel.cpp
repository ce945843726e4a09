// The status panel: LED clock, counters, labels and the maker's logo.
#include "document/MarluneDoc.h"
#include "presentation/MarluneView.h"

int32_t CMarluneView::DrawStatusPanel(Surface&, bool, bool) { return 1; }
void CMarluneView::DrawClock(const QXTimer&, bool, Surface&) {}
void CMarluneView::DrawBitmap(Surface&, int32_t, int32_t, int32_t) {}
