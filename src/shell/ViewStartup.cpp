// The view's initial update, the logo link and the window drag.
#include "document/MarluneDoc.h"
#include "presentation/MarluneView.h"
#include "shell/MarluneApp.h"

void CMarluneView::OnInitialUpdate() {}
void CMarluneView::OnLButtonDown(Point) {}
void CMarluneView::OnMouseMove(Point) {}
void CMarluneView::OnHelpOnline() {}
