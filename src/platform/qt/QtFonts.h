#pragma once
// Realises the program's font descriptions in the faces installed here and
// keeps each realised font with the texts already laid out in it, so that
// measuring a text the second time costs no shaping, and drawing it again in
// the same colour is one blend of a small premultiplied image (several times
// faster than rasterising its glyphs again). New texts of digits, signs and
// units (the status values) are put together by the face's glyph composer
// (GlyphComposer.h) without shaping, once it has learnt the face.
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
#include <QImage>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Surface.h"
#include "platform/qt/GlyphComposer.h"

class CodePage;

// The family of the blocks' Chinese face.
constexpr const char* kBlockFamily = "AR PL KaitiM GB";

// The Qt font for a description (nullptr: the stock fixed-pitch font).
QFont MapFont(const FontDescription* description);

// One realised font.
struct QtFont {
    QFont font;
    int32_t ascent = 0;
    int32_t descent = 0;

    // A text laid out once: its glyphs with positions relative to the left
    // end of the baseline, its advance rounded to whole pixels, and the area
    // its glyphs may cover, relative to the same point.
    struct Text {
        QList<QGlyphRun> runs;
        int32_t advance = 0;
        QRect ink;
        // The glyphs rendered in one colour at one pixel ratio, newest last.
        struct Tile {
            Colour colour;
            int dpr = 1;
            QImage image;
        };
        std::vector<Tile> tiles;
    };
    // The layout of `bytes` (code-page text), made on first use.
    Text& Layout(std::string_view bytes, const CodePage& codePage) const;
    // The text's glyphs in `colour`, as an image of `text.ink`'s size at
    // ratio `dpr`, rendered on first use and kept unless a banner's size.
    QImage Tile(Text& text, Colour colour, int dpr) const;

    int32_t CellHeight() const { return ascent + descent; }

private:
    // Whether composable texts are laid out by the composer, which learns
    // the face once enough of them have been laid out whole.
    bool Composing() const;
    // Drops the texts with their tiles.
    void Forget(std::unordered_map<std::string, Text>& texts) const;
    // The text's glyphs in `colour` on a new image.
    QImage Render(const Text& text, Colour colour, int dpr) const;

    mutable std::unordered_map<std::string, Text> m_texts;
    // The texts of the composer's characters, kept apart from the others.
    mutable std::unordered_map<std::string, Text> m_values;
    mutable size_t m_tileBytes = 0;
    enum class ComposerState { Undecided, Yes, No };
    mutable ComposerState m_composing = ComposerState::Undecided;
    mutable int m_nComposableLaidOut = 0;
    mutable GlyphComposer m_composer;
};

// The fonts realised so far, one per distinct description. Entries never
// move, so a surface may keep a pointer to the font it has selected.
class QtFontBook {
public:
    const QtFont& Realise(const FontDescription* description);

private:
    std::unordered_map<std::string, QtFont> m_fonts;
};
