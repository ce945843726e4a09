#include "platform/qt/GlyphComposer.h"

#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The place of `c` in kCharacters, or kCount.
size_t IndexOf(char c) { return GlyphComposer::kCharacters.find(c); }

// `value` in 64ths, when it is a whole number of them (as every position the
// shaper gives is).
std::optional<int32_t> In64ths(qreal value)
{
    const qreal scaled = value * 64;
    if (scaled != std::round(scaled) || std::abs(scaled) > 1e9)
        return std::nullopt;
    return static_cast<int32_t>(scaled);
}

// Every triple of kCharacters in one text (a de Bruijn sequence, wrapped
// round so that its last triples are whole), after a space, so that a line
// that starts with spaces is checked too; it ends with kCharacters[0], not
// with a space.
QString EveryTriple()
{
    constexpr int k = int(GlyphComposer::kCount), n = 3;
    std::vector<int> a(size_t(k * n), 0), sequence;
    std::function<void(int, int)> extend = [&](int t, int p) {
        if (t > n) {
            if (n % p == 0)
                sequence.insert(sequence.end(), a.begin() + 1, a.begin() + p + 1);
            return;
        }
        a[size_t(t)] = a[size_t(t - p)];
        extend(t + 1, p);
        for (int j = a[size_t(t - p)] + 1; j < k; ++j) {
            a[size_t(t)] = j;
            extend(t + 1, t);
        }
    };
    extend(1, 1);
    QString text(QLatin1Char(' '));
    for (size_t i = 0; i < sequence.size() + n - 1; ++i)
        text += QLatin1Char(GlyphComposer::kCharacters[size_t(sequence[i % sequence.size()])]);
    return text;
}

}  // namespace

LaidOutLine LayOutLine(const QString& text, const QFont& font)
{
    LaidOutLine laidOut;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        laidOut.valid = true;
        laidOut.advance = line.horizontalAdvance();
        laidOut.baseline = line.ascent();
        laidOut.runs = layout.glyphRuns();
    } else {
        layout.endLayout();
    }
    return laidOut;
}

bool GlyphComposer::Composable(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (IndexOf(c) == kCharacters.npos)
            return false;
    return true;
}

bool GlyphComposer::Learn(const QFont& font)
{
    for (size_t i = 0; i < kCount; ++i) {
        const LaidOutLine one = LayOutLine(QString(QLatin1Char(kCharacters[i])), font);
        if (!one.valid || one.runs.size() != 1 || one.runs[0].glyphIndexes().size() != 1)
            return false;
        const std::optional<int32_t> advance = In64ths(one.advance);
        if (!advance)
            return false;
        if (i == 0) {
            m_raw = one.runs[0].rawFont();
            m_flags = one.runs[0].flags();
            m_baseline = one.baseline;
        } else if (one.runs[0].rawFont() != m_raw || one.runs[0].flags() != m_flags || one.baseline != m_baseline) {
            return false;
        }
        m_glyphs[i] = one.runs[0].glyphIndexes()[0];
        m_advances[i] = *advance;
    }

    const QString text = EveryTriple();
    const LaidOutLine all = LayOutLine(text, font);
    if (!all.valid || all.runs.size() != 1 || all.runs[0].rawFont() != m_raw || all.runs[0].flags() != m_flags ||
        all.baseline != m_baseline)
        return false;
    const QList<quint32> glyphs = all.runs[0].glyphIndexes();
    const QList<QPointF> positions = all.runs[0].positions();
    if (glyphs.size() != text.size() || positions.size() != text.size())
        return false;
    // Each glyph must be its character's, and its advance in the line the
    // character's own plus the adjustment of its pair with the next one,
    // the same wherever that pair comes; the last one is not adjusted.
    std::array<std::array<bool, kCount>, kCount> seen{};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const size_t c = IndexOf(char(text[i].unicode()));
        const bool last = i + 1 == text.size();
        const std::optional<int32_t> x = In64ths(positions[i].x());
        const std::optional<int32_t> end = In64ths(last ? all.advance : positions[i + 1].x());
        if (glyphs[i] != m_glyphs[c] || positions[i].y() != m_baseline || !x || !end || (i == 0 && *x != 0))
            return false;
        const int32_t adjustment = *end - *x - m_advances[c];
        if (last)
            return adjustment == 0;
        const size_t next = IndexOf(char(text[i + 1].unicode()));
        if (!std::exchange(seen[c][next], true))
            m_pairs[c][next] = adjustment;
        else if (m_pairs[c][next] != adjustment)
            return false;
    }
    return false;  // no text: EveryTriple is never empty
}

LaidOutLine GlyphComposer::Compose(std::string_view text) const
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(qsizetype(text.size()));
    positions.reserve(qsizetype(text.size()));
    int32_t x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t c = IndexOf(text[i]);
        glyphs.push_back(m_glyphs[c]);
        positions.push_back(QPointF(x / 64.0, m_baseline));
        x += m_advances[c];
        if (i + 1 < text.size())
            x += m_pairs[c][IndexOf(text[i + 1])];
    }
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setFlags(m_flags);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    LaidOutLine laidOut;
    laidOut.valid = true;
    laidOut.runs = {run};
    laidOut.advance = x / 64.0;
    laidOut.baseline = m_baseline;
    return laidOut;
}
