#pragma once
// Lays out texts made of a few characters (the status values' digits, signs,
// spaces and units) without shaping them: their glyphs and positions are put
// together from what the face's own shaping gave once.
//
// The values change on every keystroke, and shaping a new text costs a few
// hundred microseconds on a tick (the shaper's tables are cold by then),
// most of what a changed counter costs to draw. A face's shaping of these
// characters is taken as each character's glyph and advance, plus an
// adjustment of the advance for each pair of neighbours (its kerning).
// Learn checks that model against the face's shaping of a text that holds
// every triple of the characters, glyph by glyph and to the 64th of a pixel;
// a face that substitutes glyphs, falls back to another face or adjusts
// beyond pairs does not compose, and its texts are laid out whole.
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

// A line of text laid out by Qt: its glyph runs with positions relative to
// the line's top left, its advance and its baseline (valid: the text could
// be laid out in a line at all).
struct LaidOutLine {
    bool valid = false;
    QList<QGlyphRun> runs;
    qreal advance = 0;
    qreal baseline = 0;
};
LaidOutLine LayOutLine(const QString& text, const QFont& font);

class GlyphComposer {
public:
    // The characters composed: those of the status values.
    static constexpr std::string_view kCharacters = "0123456789 -/m%";
    static constexpr size_t kCount = kCharacters.size();

    // Whether `text` is not empty and made only of kCharacters.
    static bool Composable(std::string_view text);

    // Takes `font`'s glyphs and adjustments for kCharacters from its own
    // shaping and checks them; whether the face composes.
    bool Learn(const QFont& font);

    // The layout of a composable text, as LayOutLine gives it, once Learn
    // has said the face composes.
    LaidOutLine Compose(std::string_view text) const;

    QRawFont m_raw;
    QGlyphRun::GlyphRunFlags m_flags;
    qreal m_baseline = 0;
    std::array<quint32, kCount> m_glyphs{};
    // Advances and pair adjustments, in 64ths of a pixel (the shaper's unit).
    std::array<int32_t, kCount> m_advances{};
    std::array<std::array<int32_t, kCount>, kCount> m_pairs{};
};
