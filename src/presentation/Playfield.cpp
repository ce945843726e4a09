// Drawing the blocks of the playfield.
#include "document/MarluneDoc.h"
#include "presentation/MarluneView.h"

int32_t QXCharBlock::DrawBlock(Colour, Colour, Surface&, int32_t, int32_t, bool) { return 1; }
void CMarluneView::DrawPlayfield(Surface&, bool) {}
void CMarluneView::DrawTwoBlocks(int32_t, int32_t) {}
