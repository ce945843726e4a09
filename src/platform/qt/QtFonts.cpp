#include "platform/qt/QtFonts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <cmath>

#include "platform/CodePage.h"

namespace {

// Face names as the program writes them (code-page bytes).
constexpr std::string_view kArial = "Arial";
constexpr std::string_view kArialBlack = "Arial Black";
constexpr std::string_view kFangSong = "\xB7\xC2\xCB\xCE_GB2312";  // 仿宋_GB2312

// Texts laid out per font before the cache starts afresh (every laid-out
// text keeps its glyph runs, so this bounds the memory that play adds; a
// level's characters in the block font fit many times over).
constexpr size_t kMaxTexts = 1024;
// Texts made only of the composer's characters (the status values, which
// make new strings all game long and are seldom drawn again once changed)
// are kept apart and fewer: more than a full repaint draws in any one font
// (at most 40 in the sheet's rows: the ranks, scores and averages of both
// groups; a dozen on the panel), so that a paint never lays out its values
// twice.
constexpr size_t kMaxValueTexts = 64;
// Bytes of rendered tiles per font before they are all dropped, and tiles
// kept per text (one per colour it is drawn in).
constexpr size_t kMaxTileBytes = 1u << 20;
constexpr size_t kTilesPerText = 4;
// A tile of more pixels than this (at ratio 1) is rendered for its drawing
// and not kept: only the countdown's banners come this large (the numbers
// about 17,000, "Go!" about 10,000; the pause and game-over banners and
// everything else under 4,000), and each is drawn once a game.
constexpr int kMaxKeptTilePixels = 8192;
// Texts of the composer's characters laid out whole before the composer
// learns the face: more than the first frame draws, so that the start-up
// does not pay for the learning.
constexpr int kLayoutsBeforeComposing = 16;

QFont FixedPitchFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(13);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

int CellHeightAt(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// The largest pixel size whose cell is no taller than `height` (the cell
// grows by at most a pixel or two per step, so this finds the exact height
// whenever the face can give it). The sizes are tried on copies of one
// realised face, which take the same metrics as a font of that size would
// but not fontconfig's matching and set-up of the face for every size.
int PixelSizeForCell(const QFont& font, int height)
{
    int size = std::max(1, height);
    QFont first = font;
    first.setPixelSize(size);
    QRawFont raw = QRawFont::fromFont(first);
    const auto cellAt = [&](int pixelSize) {
        if (raw.isValid())
            raw.setPixelSize(pixelSize);
        if (!raw.isValid())
            return CellHeightAt(font, pixelSize);
        return qRound(raw.ascent()) + qRound(raw.descent());
    };
    int cell = cellAt(size);
    if (cell > 0)
        size = std::max(1, static_cast<int>(std::lround(double(size) * height / cell)));
    while (size > 1 && cellAt(size) > height)
        --size;
    while (cellAt(size + 1) <= height)
        ++size;
    return size;
}

std::string KeyOf(const FontDescription& d)
{
    std::string key(d.Face());
    key.push_back('\0');
    key += std::to_string(d.height) + ',' + std::to_string(d.weight) + ',' + std::to_string(d.italic) + ',' +
           std::to_string(d.underline) + ',' + std::to_string(d.strikeOut);
    return key;
}

}  // namespace

namespace {

// A face for the description's role, and the cell height it must give
// (0: the face's own, for the fixed-pitch font).
struct Mapped {
    QFont font;
    int cellHeight = 0;
};

Mapped Map(const FontDescription* description)
{
    if (!description)
        return {FixedPitchFont(), 0};
    std::string_view face = description->Face();
    QFont font;
    if (face == kArial) {
        font = QFont(QStringLiteral("Liberation Sans"));
        if (description->weight > 0)
            font.setWeight(QFont::Weight(std::clamp(description->weight, 1, 1000)));
    } else if (face == kArialBlack) {
        font = QFont(QStringLiteral("Lato"));
        font.setWeight(QFont::Black);
        // Lato's cell is barely taller than its em, Arial Black's is 1.41 em,
        // so at the same cell height Lato comes out a quarter wider. Narrowed
        // to 82 % (Arial Black's digit width over Lato Black's at one cell
        // height), its texts take the widths the fixed columns of the panel
        // and the score sheet were laid out for (a time "00'00" then ends
        // clear of the score before it).
        font.setStretch(82);
    } else if (face == kFangSong) {
        font = QFont(QString::fromLatin1(kBlockFamily));
        if (description->weight > 0)
            font.setWeight(QFont::Weight(std::clamp(description->weight, 1, 1000)));
    } else {
        return {FixedPitchFont(), 0};
    }
    font.setItalic(description->italic != 0);
    font.setUnderline(description->underline != 0);
    font.setStrikeOut(description->strikeOut != 0);
    // The program writes positive cell heights; a negative one is taken by
    // its magnitude, and 0 stands for the face's usual size.
    int height = std::abs(description->height);
    if (height == 0) {
        font.setPixelSize(13);
        return {font, 0};
    }
    font.setPixelSize(PixelSizeForCell(font, height));
    return {font, height};
}

// A text's advance in whole pixels, rounded up, so that the cell (and an
// opaque fill) covers the last glyph of a text whose advances are
// fractional. The laid-out line's advance is the font metrics' one (the same
// shaping, measured equal over half a million texts of every face and size
// here) without shaping the text a second time.
int32_t RoundedAdvance(qreal advance) { return static_cast<int32_t>(std::ceil(advance - 1.0 / 64)); }

QString Unicode(std::string_view bytes, const CodePage& codePage)
{
    const std::u32string unicode = codePage.GbkToUnicode(bytes);
    return QString::fromUcs4(unicode.data(), static_cast<qsizetype>(unicode.size()));
}

}  // namespace

QFont MapFont(const FontDescription* description) { return Map(description).font; }

QtFont::Text& QtFont::Layout(std::string_view bytes, const CodePage& codePage) const
{
    std::string key(bytes);
    const bool composable = GlyphComposer::Composable(bytes);
    auto& texts = composable ? m_values : m_texts;
    auto found = texts.find(key);
    if (found != texts.end())
        return found->second;
    if (texts.size() >= (composable ? kMaxValueTexts : kMaxTexts))
        Forget(texts);

    Text text;
    LaidOutLine line;
    if (composable && Composing()) {
        line = m_composer.Compose(bytes);
    } else {
        line = LayOutLine(Unicode(bytes, codePage), font);
        if (composable)
            ++m_nComposableLaidOut;
    }
    if (line.valid) {
        text.advance = RoundedAdvance(line.advance);
        text.runs = std::move(line.runs);
        QRectF ink;
        for (QGlyphRun& run : text.runs) {
            QList<QPointF> positions = run.positions();
            QList<quint32> glyphs = run.glyphIndexes();
            QRawFont raw = run.rawFont();
            QRectF runInk;
            for (qsizetype i = 0; i < positions.size(); ++i) {
                positions[i].ry() -= line.baseline;
                if (i < glyphs.size())
                    runInk |= raw.boundingRect(glyphs[i]).translated(positions[i]);
            }
            run.setPositions(positions);
            run.setBoundingRect(runInk);
            ink |= runInk;
        }
        // Hinting and antialiasing may reach a pixel beyond the outlines.
        if (!ink.isEmpty())
            text.ink = ink.toAlignedRect().adjusted(-2, -2, 2, 2);
    } else {
        text.advance = RoundedAdvance(QFontMetricsF(font).horizontalAdvance(Unicode(bytes, codePage)));
    }
    return texts.emplace(std::move(key), std::move(text)).first->second;
}

void QtFont::Forget(std::unordered_map<std::string, Text>& texts) const
{
    for (const auto& [bytes, text] : texts)
        for (const Text::Tile& tile : text.tiles)
            m_tileBytes -= size_t(tile.image.sizeInBytes());
    texts.clear();
}

bool QtFont::Composing() const
{
    if (m_composing == ComposerState::Undecided && m_nComposableLaidOut >= kLayoutsBeforeComposing)
        m_composing = m_composer.Learn(font) ? ComposerState::Yes : ComposerState::No;
    return m_composing == ComposerState::Yes;
}

QImage QtFont::Tile(Text& text, Colour colour, int dpr) const
{
    for (const Text::Tile& tile : text.tiles)
        if (tile.colour == colour && tile.dpr == dpr)
            return tile.image;
    if (text.ink.width() * text.ink.height() > kMaxKeptTilePixels)
        return Render(text, colour, dpr);
    if (m_tileBytes > kMaxTileBytes) {
        for (auto* texts : {&m_texts, &m_values})
            for (auto& [bytes, other] : *texts)
                other.tiles.clear();
        m_tileBytes = 0;
    }
    if (text.tiles.size() >= kTilesPerText) {
        m_tileBytes -= size_t(text.tiles.front().image.sizeInBytes());
        text.tiles.erase(text.tiles.begin());
    }
    // An image painted on keeps its paint engine (about 2 KB) for as long as
    // it lives; a copy holds only the pixels, so that a full cache costs its
    // tiles' bytes and no more.
    QImage image = Render(text, colour, dpr).copy();
    m_tileBytes += size_t(image.sizeInBytes());
    text.tiles.push_back({colour, dpr, image});
    return image;
}

QImage QtFont::Render(const Text& text, Colour colour, int dpr) const
{
    QImage image(text.ink.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setPen(QColor(colour.r, colour.g, colour.b));
        for (const QGlyphRun& run : text.runs)
            painter.drawGlyphRun(QPointF(-text.ink.x(), -text.ink.y()), run);
    }
    return image;
}

const QtFont& QtFontBook::Realise(const FontDescription* description)
{
    std::string key = description ? KeyOf(*description) : std::string();
    auto found = m_fonts.find(key);
    if (found != m_fonts.end())
        return found->second;
    Mapped mapped = Map(description);
    QtFont realised;
    realised.font = mapped.font;
    QFontMetrics metrics(realised.font);
    realised.ascent = metrics.ascent();
    realised.descent = metrics.descent();
    // Ascent and descent round separately, so some cell heights fall between
    // two pixel sizes; the smaller size is taken and its cell padded below,
    // so that the cell is always the height asked for.
    if (mapped.cellHeight > realised.CellHeight())
        realised.descent = mapped.cellHeight - realised.ascent;
    return m_fonts.emplace(std::move(key), std::move(realised)).first->second;
}
