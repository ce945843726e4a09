// The characters handed to new blocks.
#include "document/MarluneDoc.h"
#include "presentation/MarluneView.h"

void CMarluneView::ChooseCharacter(QXCharBlock&, int32_t, int32_t) {}
void CMarluneView::ChooseEnglish(QXCharBlock&, int32_t) {}
void CMarluneView::ChooseChinese(QXCharBlock&, int32_t) {}
