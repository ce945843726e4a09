// The high-score sheet shown between games.
#include "document/MarluneDoc.h"
#include "presentation/MarluneView.h"

int32_t CMarluneView::DrawScoreSheet(Surface&, bool) { return 1; }
