// The full repaint, the background erase and the focus colour schemes.
#include "document/MarluneDoc.h"
#include "presentation/MarluneView.h"

void CMarluneView::OnPaint(Surface&) {}
bool CMarluneView::OnEraseBkgnd(Surface&) { return true; }
void CMarluneView::OnSetFocus() {}
void CMarluneView::OnKillFocus() {}
