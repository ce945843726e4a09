// The high-score table: finding a slot, sorting, swapping.
#include "document/MarluneDoc.h"

int32_t CMarluneDoc::FindScoreSlot(const std::string&, int32_t) { return -1; }
int32_t CMarluneDoc::SortScores() { return -1; }
void CMarluneDoc::SwapScores(QXUserInfo&, QXUserInfo&) {}
