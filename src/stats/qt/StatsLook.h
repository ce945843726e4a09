#pragma once
// How the statistics window looks: its fonts and the colours of its
// quantities, named once for the charts, the grid and their legends.
#include <QColor>
#include <QFont>

#include "history/CommonCharacters.h"

// One family for Chinese, Latin letters and digits alike, so that a number
// inside a Chinese text reads in the same hand. The window registers the
// family's file as a font of its own while it is open (kStatsFontFile,
// where Debian's fonts-wqy-microhei puts it) and removes it when it closes,
// which has Qt drop every engine of it and so give back what it read of the
// file; without the file the system's font of the family is used.
constexpr const char* kStatsFamily = "WenQuanYi Micro Hei";
constexpr const char* kStatsFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The window's font at the size of `base`.
inline QFont StatsFont(const QFont& base)
{
    QFont font = base;
    font.setFamilies({QString::fromLatin1(kStatsFamily)});
    return font;
}

inline QColor PerMinuteColour() { return {40, 100, 200}; }
inline QColor AccuracyColour() { return {220, 120, 20}; }
inline QColor MissedColour() { return {236, 132, 120}; }

// A common character's cell, by the class of its accuracy.
inline QColor MasteryColour(Mastery mastery)
{
    switch (mastery) {
    case Mastery::Untyped: return {226, 226, 226};
    case Mastery::Below80: return {214, 58, 48};
    case Mastery::From80To95: return {246, 186, 60};
    case Mastery::Above95: return {72, 160, 88};
    }
    return {};
}
