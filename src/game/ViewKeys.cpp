// Typed characters and keys matched against the current block.
#include "document/MarluneDoc.h"
#include "presentation/MarluneView.h"

void CMarluneView::OnChar(uint32_t) {}
void CMarluneView::OnKeyDown(uint32_t) {}
void CMarluneView::AdvanceCurrent(bool) {}
