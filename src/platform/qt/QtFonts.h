#pragma once
// Realises the program's font descriptions in the faces installed here and
// keeps each realised font with the texts already laid out in it, so that
// measuring and drawing a text the second time costs no shaping.
//
// Roles, by the description's face name (code-page bytes):
//   "Arial"        -> Liberation Sans (metric-compatible)
//   "Arial Black"  -> Lato, weight Black
//   "仿宋_GB2312"  -> AR PL KaitiM GB (covers every GB2312 hanzi)
//   anything else, and the stock fixed-pitch font -> DejaVu Sans Mono at
//   13 px with full hinting (an 8 x 15 cell)
// A description's height is the cell height (ascent + descent) in pixels; the
// pixel size is chosen so that the cell comes out at that height.
#include <QFont>
#include <QGlyphRun>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Surface.h"

class CodePage;

// The Qt font for a description (nullptr: the stock fixed-pitch font).
QFont MapFont(const FontDescription* description);

// One realised font.
struct QtFont {
    QFont font;
    int32_t ascent = 0;
    int32_t descent = 0;

    // A text laid out once: its glyphs with positions relative to the left
    // end of the baseline, and its advance rounded to whole pixels.
    struct Text {
        QList<QGlyphRun> runs;
        int32_t advance = 0;
    };
    // The layout of `bytes` (code-page text), made on first use.
    const Text& Layout(std::string_view bytes, const CodePage& codePage) const;

    int32_t CellHeight() const { return ascent + descent; }

private:
    mutable std::unordered_map<std::string, Text> m_texts;
};

// The fonts realised so far, one per distinct description. Entries never
// move, so a surface may keep a pointer to the font it has selected.
class QtFontBook {
public:
    const QtFont& Realise(const FontDescription* description);

private:
    std::unordered_map<std::string, QtFont> m_fonts;
};
