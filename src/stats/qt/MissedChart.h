#pragma once
// The bar chart of the characters missed most often, most at the top, each
// named so that look-alikes (l 1 | I , .) are told apart and with its count
// on its bar.
#include <QString>
#include <string>
#include <vector>

#include "history/GameRecord.h"

class QChart;

// A character as the chart names it: a Chinese character as it is, an
// ASCII one with what it is ("l 小写", "1 数字", ", 逗号", "空格").
QString CharacterName(const std::string& ch);

QChart* MissedChart(const std::vector<CharCount>& missed);
