// The LED clock: seven-segment digit cells in two sets and the framed window
// they are copied into. Every shape is set pixel by pixel so the small cells
// stay crisp; the segments have bevelled ends and a brighter middle line, as
// on a real LED display.
#include <QPainter>
#include <array>

#include "Art.h"

namespace {

constexpr int kCellWidth = 13;
constexpr int kCellHeight = 23;
constexpr int kFrameWidth = 143;
constexpr int kFrameHeight = 47;
// Where the clock's seven cells lie inside the frame image.
constexpr int kFirstCellX = 24;
constexpr int kCellY = 11;
constexpr int kCellCount = 7;

// Segments a (top), b (upper right), c (lower right), d (bottom),
// e (lower left), f (upper left), g (middle), as bits 0 to 6.
enum Segment { A, B, C, D, E, F, G, SegmentCount };
constexpr std::array<uint8_t, 10> kDigitSegments = {
    0b0111111,  // 0: a b c d e f
    0b0000110,  // 1: b c
    0b1011011,  // 2: a b d e g
    0b1001111,  // 3: a b c d g
    0b1100110,  // 4: b c f g
    0b1101101,  // 5: a c d f g
    0b1111101,  // 6: a c d e f g
    0b0000111,  // 7: a b c
    0b1111111,  // 8: all
    0b1101111,  // 9: a b c d f g
};

// A segment is three pixels thick: a middle line and two shorter outer lines.
struct SegmentShape {
    bool horizontal;
    int middle;      // row (horizontal) or column (vertical) of the middle line
    int from, to;    // extent of the middle line, inclusive
};
constexpr std::array<SegmentShape, SegmentCount> kSegments = {{
    {true, 2, 3, 9},     // a
    {false, 10, 4, 9},   // b
    {false, 10, 13, 18}, // c
    {true, 20, 3, 9},    // d
    {false, 2, 13, 18},  // e
    {false, 2, 4, 9},    // f
    {true, 11, 3, 9},    // g
}};

struct SegmentColours {
    QRgb middle;
    QRgb outer;
};
const SegmentColours kBrightLit{qRgb(255, 70, 50), qRgb(226, 18, 10)};
const SegmentColours kBrightUnlit{qRgb(48, 10, 9), qRgb(38, 7, 6)};
const SegmentColours kDimLit{qRgb(150, 0, 0), qRgb(150, 0, 0)};

void SetPixel(QImage& image, int x, int y, QRgb colour)
{
    if (image.rect().contains(x, y))
        image.setPixel(x, y, colour);
}

void DrawSegment(QImage& image, int x0, int y0, const SegmentShape& s, const SegmentColours& colours)
{
    for (int i = s.from; i <= s.to; ++i) {
        if (s.horizontal)
            SetPixel(image, x0 + i, y0 + s.middle, colours.middle);
        else
            SetPixel(image, x0 + s.middle, y0 + i, colours.middle);
    }
    for (int i = s.from + 1; i <= s.to - 1; ++i) {
        for (int side : {-1, 1}) {
            if (s.horizontal)
                SetPixel(image, x0 + i, y0 + s.middle + side, colours.outer);
            else
                SetPixel(image, x0 + s.middle + side, y0 + i, colours.outer);
        }
    }
}

// Draws one cell at (x0, y0): the lit segments in `lit`, the others in
// `unlit` when given.
void DrawCell(QImage& image, int x0, int y0, uint8_t segments, const SegmentColours& lit,
              const SegmentColours* unlit)
{
    for (int s = 0; s < SegmentCount; ++s) {
        if (segments & (1u << s))
            DrawSegment(image, x0, y0, kSegments[s], lit);
        else if (unlit)
            DrawSegment(image, x0, y0, kSegments[s], *unlit);
    }
}

QImage BlackCell()
{
    QImage image(kCellWidth, kCellHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QImage BrightCell(uint8_t segments)
{
    QImage image = BlackCell();
    DrawCell(image, 0, 0, segments, kBrightLit, &kBrightUnlit);
    return image;
}

QImage DimCell(uint8_t segments)
{
    QImage image = BlackCell();
    DrawCell(image, 0, 0, segments, kDimLit, nullptr);
    return image;
}

// Letters of a small pixel alphabet, 5 rows high, for the captions under
// the window; most are 3 pixels wide, M is 5.
struct TinyGlyph {
    int width;
    const char* rows;  // width x 5 pixels, row by row, 'X' set
};

TinyGlyph TinyGlyphFor(char c)
{
    switch (c) {
    case 'M': return {5, "X...XXX.XXX.X.XX...XX...X"};
    case 'I': return {3, "XXX.X..X..X.XXX"};
    case 'N': return {4, "X..XXX.XX.XXX..XX..X"};
    case 'S': return {3, ".XXX...X...XXX."};
    case 'E': return {3, "XXXX..XX.X..XXX"};
    case 'C': return {3, ".XXX..X..X...XX"};
    case '1': return {3, ".X.XX..X..X.XXX"};
    case '/': return {3, "..X..X.X.X..X.."};
    case '0': return {3, ".X.X.XX.XX.X.X."};
    default: return {3, "..............."};
    }
}

int TinyTextWidth(const char* text)
{
    int width = -1;
    for (const char* p = text; *p; ++p)
        width += TinyGlyphFor(*p).width + 1;
    return width;
}

void DrawTinyText(QImage& image, int centreX, int y, const char* text, QRgb colour)
{
    int x = centreX - TinyTextWidth(text) / 2;
    for (const char* p = text; *p; ++p) {
        const TinyGlyph glyph = TinyGlyphFor(*p);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < glyph.width; ++col)
                if (glyph.rows[row * glyph.width + col] == 'X')
                    SetPixel(image, x + col, y + row, colour);
        x += glyph.width + 1;
    }
}

struct PanelColours {
    QRgb face;
    QRgb light;    // raised edge, lit from the top left
    QRgb shadow;   // raised edge in the shade
    QRgb outline;
    QRgb caption;
};
const PanelColours kGreenPanel{qRgb(22, 150, 22), qRgb(150, 232, 150), qRgb(0, 78, 0), qRgb(0, 44, 0),
                               qRgb(190, 250, 190)};
const PanelColours kGreyPanel{qRgb(150, 150, 150), qRgb(228, 228, 228), qRgb(88, 88, 88), qRgb(52, 52, 52),
                              qRgb(232, 232, 232)};

// Draws the outline of a rectangle's edges: top and left in `topLeft`,
// bottom and right in `bottomRight`.
void Bevel(QImage& image, QRect r, QRgb topLeft, QRgb bottomRight)
{
    for (int x = r.left(); x <= r.right(); ++x) {
        SetPixel(image, x, r.top(), topLeft);
        SetPixel(image, x, r.bottom(), bottomRight);
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        SetPixel(image, r.left(), y, topLeft);
        SetPixel(image, r.right(), y, bottomRight);
    }
}

QImage Frame(const PanelColours& colours)
{
    QImage image(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
    image.fill(colours.face);
    const QRect outer = image.rect();
    Bevel(image, outer, colours.outline, colours.outline);
    Bevel(image, outer.adjusted(1, 1, -1, -1), colours.light, colours.shadow);
    Bevel(image, outer.adjusted(2, 2, -2, -2), colours.light, colours.shadow);

    // The dark window around the seven cells, sunk into the panel.
    const QRect cells(kFirstCellX, kCellY, kCellCount * kCellWidth, kCellHeight);
    const QRect window = cells.adjusted(-5, -4, 5, 4);
    for (int y = window.top(); y <= window.bottom(); ++y)
        for (int x = window.left(); x <= window.right(); ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    Bevel(image, window.adjusted(-1, -1, 1, 1), colours.shadow, colours.light);
    Bevel(image, window.adjusted(-2, -2, 2, 2), colours.outline, colours.face);

    for (int k = 0; k < kCellCount; ++k)
        DrawCell(image, kFirstCellX + k * kCellWidth, kCellY, 0, kBrightLit, &kBrightUnlit);

    const int captionY = window.bottom() + 3;
    DrawTinyText(image, kFirstCellX + kCellWidth, captionY, "MIN", colours.caption);
    DrawTinyText(image, kFirstCellX + 4 * kCellWidth, captionY, "SEC", colours.caption);
    DrawTinyText(image, kFirstCellX + 6 * kCellWidth + kCellWidth / 2 + 1, captionY, "1/10", colours.caption);
    return image;
}

}  // namespace

ArtSet DrawClockImages()
{
    ArtSet set;
    for (int d = 0; d <= 9; ++d)
        set.push_back({BrightDigitImage(d), QString("bright %1").arg(d), BrightCell(kDigitSegments[d])});
    for (int d = 0; d <= 9; ++d)
        set.push_back({DimDigitImage(d), QString("dim %1").arg(d), DimCell(kDigitSegments[d])});
    set.push_back({kImageDimBlank, "dim blank", BlackCell()});
    set.push_back({kImageBrightBlank, "bright blank", BrightCell(0)});
    set.push_back({kImageActiveFrame, "frame, active", Frame(kGreenPanel)});
    set.push_back({kImageInactiveFrame, "frame, inactive", Frame(kGreyPanel)});
    return set;
}
