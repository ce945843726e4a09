// Pixel semantics of the QImage surface, read back from the image at device
// pixel ratios 1 and 2.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <optional>
#include <utility>
#include <vector>

#include "platform/CodePage.h"
#include "platform/qt/QImageSurface.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/ResourceImages.h"
#include "platform/recording/qt/QtSurfaces.h"
#include "support/GeometryPrinters.h"

namespace {

// Draws on surfaces backed by a QImage and reads the pixels back to check fills, lines, clipping,
// copies, icons, text and cell shifts. The fixture makes a small logical screen and a surface on
// it at each pixel ratio. Picture turns that screen into rows of letters, while the text and shift
// tests read areas and single pixels. Expected results are in logical coordinates, so one table
// serves both ratios. The tests on plain memory images end the canvas before they look at its
// image.
constexpr Colour kWhite = RGB(255, 255, 255);
constexpr Colour kRed = RGB(255, 0, 0);
constexpr Colour kBlack = RGB(0, 0, 0);
constexpr Colour kBlue = RGB(0, 0, 255);
constexpr Colour kGreen = RGB(0, 128, 0);

using Legend = std::vector<std::pair<Colour, char>>;
// A screen that nothing has drawn on is expected to read as '.' throughout, so untouched pixels
// show up in the pictures too.
const Legend kLegend = {{kWhite, '.'}, {kRed, 'r'}, {kBlack, 'k'}, {kBlue, 'b'}, {kGreen, 'g'}};

// The logical pixels of the top-left w x h area, one string per row: each
// pixel its legend letter, '?' for another colour or when the device pixels
// of one logical pixel differ.
std::vector<std::string> Picture(const QtSurfaces& screen, int w, int h, const Legend& legend = kLegend)
{
    const QImage& image = screen.canvas->image;
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            // The first device pixel stands for the block: at ratio 2, logical pixel (3, 1) starts
            // at device pixel (6, 2).
            QRgb first = image.pixel(x * screen.dpr, y * screen.dpr);
            bool uniform = true;
            // At ratio 2 all four device pixels have to agree. A half-covered or smoothed logical
            // pixel becomes '?', which no expected picture contains.
            for (int dy = 0; dy < screen.dpr; ++dy)
                for (int dx = 0; dx < screen.dpr; ++dx)
                    uniform = uniform && image.pixel(x * screen.dpr + dx, y * screen.dpr + dy) == first;
            char letter = '?';
            for (auto& [colour, ch] : legend)
                if (uniform && RGB(qRed(first), qGreen(first), qBlue(first)) == colour)
                    letter = ch;
            row.push_back(letter);
        }
        rows.push_back(row);
    }
    return rows;
}

// Each test gets a fresh screen and surface. The surface is made from the screen, so it has to be
// declared after it: members are initialised in order of declaration and destroyed in reverse.
class SurfaceAtRatio : public testing::TestWithParam<int> {
protected:
    QtSurfaces screen{Size{12, 10}, GetParam()};
    std::unique_ptr<QImageSurface> surface = screen.MakeSurface();
};

// The ratio ends the test's name, as in PixelRatio2, so a failure shows at once which ratio it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Ratios, SurfaceAtRatio, testing::Values(1, 2),
                         [](const auto& info) { return "PixelRatio" + std::to_string(info.param); });

TEST_P(SurfaceAtRatio, RectangleLeavesRightColumnAndBottomRowAndShrinksFillWithoutPen)
{
    struct Case {
        const char* name;
        Pen pen;
        Brush brush;
        std::vector<std::string> expected;
    };
    // Right and bottom are exclusive, so with a pen Rectangle(2, 2, 8, 6) covers columns 2 to 7
    // and rows 2 to 5. With the null pen the fill loses one more column and row and ends at column
    // 6 and row 4.
    const Case cases[] = {
        {"null pen, red brush", Pen::Null(), Brush::Solid(kRed),
         {"..........", "..........", "..rrrrr...", "..rrrrr...", "..rrrrr...", "..........", ".........."}},
        {"black pen, red brush", Pen::Black(), Brush::Solid(kRed),
         {"..........", "..........", "..kkkkkk..", "..krrrrk..", "..krrrrk..", "..kkkkkk..", ".........."}},
        {"black pen, null brush", Pen::Black(), Brush::Null(),
         {"..........", "..........", "..kkkkkk..", "..k....k..", "..k....k..", "..kkkkkk..", ".........."}},
        {"null pen, null brush", Pen::Null(), Brush::Null(),
         {"..........", "..........", "..........", "..........", "..........", "..........", ".........."}},
    };
    for (const Case& c : cases) {
        // The cases share one screen. Without this the last case, which draws nothing, would show
        // the rectangle of the case before it.
        screen.canvas->image.fill(Qt::white);
        surface->SelectPen(c.pen);
        surface->SelectBrush(c.brush);
        surface->Rectangle(2, 2, 8, 6);
        EXPECT_EQ(Picture(screen, 10, 7), c.expected) << c.name;
    }
}

TEST_P(SurfaceAtRatio, PatBltFillsTheWholeRectangleAndLineLeavesOutItsEnd)
{
    surface->SelectBrush(Brush::Solid(kBlue));
    // Covers columns 0 to 2 and rows 0 to 1, without the further shrinking that Rectangle has
    // under a null pen.
    surface->PatBlt(Rect{0, 0, 3, 2});
    surface->SelectPen(Pen::Solid(kRed));
    surface->Line(4, 0, 9, 0);   // left to right
    // The end is left out whichever way the line runs: this one covers columns 9 down to 5, while
    // the same ends taken from left to right would give 4 to 8.
    surface->Line(9, 2, 4, 2);   // right to left
    surface->Line(0, 3, 0, 6);   // downwards
    surface->Line(2, 6, 2, 3);   // upwards
    // Sets (4, 4), (5, 5) and (6, 6). At ratio 2 each has to be a full 2 x 2 block, or Picture
    // gives '?'.
    surface->Line(4, 4, 7, 7);   // diagonal
    surface->Line(9, 9, 9, 9);   // no length: nothing
    // The colour comes from the argument, not from the red pen that is still selected.
    surface->SetPixel(11, 0, kGreen);
    EXPECT_EQ(Picture(screen, 12, 10), (std::vector<std::string>{
                                           "bbb.rrrrr..g",
                                           "bbb.........",
                                           ".....rrrrr..",
                                           "r...........",
                                           "r.r.r.......",
                                           "r.r..r......",
                                           "..r...r.....",
                                           "............",
                                           "............",
                                           "............",
                                       }));
}

TEST_P(SurfaceAtRatio, FillsReachingPastTheImageStopAtItsEdges)
{
    surface->SelectBrush(Brush::Solid(kBlue));
    // Of columns -5 to 1 and rows -3 to 0, just columns 0 and 1 of row 0 lie on the image.
    surface->PatBlt(Rect{-5, -3, 2, 1});    // past the top-left corner
    // Of this 30 x 22 rectangle, columns 10 to 11 and rows 8 to 9 remain.
    surface->PatBlt(Rect{10, 8, 40, 30});   // past the bottom-right corner
    surface->PatBlt(Rect{-9, -9, -1, -1});  // wholly outside: nothing
    EXPECT_EQ(Picture(screen, 12, 10), (std::vector<std::string>{
                                           "bb..........",
                                           "............",
                                           "............",
                                           "............",
                                           "............",
                                           "............",
                                           "............",
                                           "............",
                                           "..........bb",
                                           "..........bb",
                                       }));
}

TEST(MemorySurface, FillsAreOpaqueInEveryImageFormat)
{
    // Memory images come in other formats than the window's: a fill makes
    // opaque pixels in each, whichever way it is drawn.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                        QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
        QImage image(4, 3, format);
        // Untouched pixels have to differ from the fill in each format. RGB32 and RGB888 store no
        // alpha, so there the difference lies in the colour alone.
        image.fill(Qt::transparent);
        CodePage codePage;
        auto surface = QImageSurface::ForImage(image, codePage);
        surface->SelectBrush(Brush::Solid(kGreen));
        surface->PatBlt(Rect{1, 1, 3, 2});
        surface->canvas->End();
        // The result is read from the canvas, not from the local image, which the surface leaves
        // as it was.
        const QImage& result = surface->canvas->image;
        EXPECT_EQ(result.pixel(1, 1), qRgba(0, 128, 0, 255)) << format;
        EXPECT_EQ(result.pixel(2, 1), qRgba(0, 128, 0, 255)) << format;
        // This pixel lies just left of the fill, and the next one on its exclusive bottom row.
        EXPECT_NE(result.pixel(0, 1), qRgba(0, 128, 0, 255)) << format;
        EXPECT_NE(result.pixel(1, 2), qRgba(0, 128, 0, 255)) << format;
    }
}

TEST_P(SurfaceAtRatio, ClipRestrictsEveryLaterOperationUntilRemoved)
{
    Rect clip{2, 1, 5, 3};
    surface->SetClipRect(&clip);
    EXPECT_EQ(surface->GetClipBox(), clip);
    surface->SelectBrush(Brush::Solid(kRed));
    surface->PatBlt(Rect{0, 0, 12, 10});
    // Null takes the clip away, and the clip box is then the whole screen in logical units, 12 x
    // 10 at ratio 2 as well.
    surface->SetClipRect(nullptr);
    EXPECT_EQ(surface->GetClipBox(), (Rect{0, 0, 12, 10}));
    surface->SelectBrush(Brush::Solid(kBlue));
    // Lies outside the former clip (columns 2 to 4, rows 1 to 2), so the blue appears only if that
    // clip is really gone.
    surface->PatBlt(Rect{0, 4, 2, 5});
    EXPECT_EQ(Picture(screen, 7, 5), (std::vector<std::string>{
                                         ".......",
                                         "..rrr..",
                                         "..rrr..",
                                         ".......",
                                         "bb.....",
                                     }));
}

TEST_P(SurfaceAtRatio, RepaintAreaLimitsTheClipSetLater)
{
    surface->LimitTo(Rect{0, 0, 4, 4});
    Rect clip{2, 2, 8, 8};
    surface->SetClipRect(&clip);
    // The box is the intersection: left and top come from the clip, right and bottom from the
    // limit. The fill below covers the whole screen and still has to stay inside it.
    EXPECT_EQ(surface->GetClipBox(), (Rect{2, 2, 4, 4}));
    surface->SelectBrush(Brush::Solid(kRed));
    surface->PatBlt(Rect{0, 0, 12, 10});
    EXPECT_EQ(Picture(screen, 5, 5), (std::vector<std::string>{
                                         ".....",
                                         ".....",
                                         "..rr.",
                                         "..rr.",
                                         ".....",
                                     }));
}

// A handler may make a second surface on the same image while the first is
// still in use; each keeps its own clip and state.
TEST_P(SurfaceAtRatio, SurfacesSharingAnImageKeepTheirOwnState)
{
    Rect left{0, 0, 3, 10};
    surface->SetClipRect(&left);
    surface->SelectBrush(Brush::Solid(kRed));
    {
        // Has no clip of its own, so its fill reaches across all six columns of row 1 although the
        // outer surface is held to three.
        auto inner = screen.MakeSurface();
        inner->SelectBrush(Brush::Solid(kBlue));
        // Drawn while the inner surface has its blue brush selected; it still has to come out red
        // and stop after column 2.
        surface->PatBlt(Rect{0, 0, 6, 1});
        inner->PatBlt(Rect{0, 1, 6, 2});
    }
    // The outer surface goes on with its own clip and brush after the inner one is destroyed.
    surface->PatBlt(Rect{0, 2, 6, 3});
    EXPECT_EQ(Picture(screen, 6, 3), (std::vector<std::string>{"rrr...", "bbbbbb", "rrr..."}));
}

TEST_P(SurfaceAtRatio, BitBltCopiesTheTopLeftOfAMemoryImage)
{
    QImage source(4, 3, QImage::Format_RGB32);
    source.fill(Qt::black);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 1, qRgb(0, 0, 255));
    // Sits just right of the 3 x 2 area that is copied, so no green may turn up on the screen.
    source.setPixel(3, 0, qRgb(0, 128, 0));
    auto memory = QImageSurface::ForImage(source, screen.codePage);
    EXPECT_EQ(memory->GetClientRect(), (Rect{0, 0, 4, 3}));
    // Source (0, 0) lands on (5, 1) and (1, 1) on (6, 2). The source has one device pixel per
    // logical pixel, so at ratio 2 each of its pixels has to fill an even 2 x 2 block.
    surface->BitBlt(5, 1, 3, 2, *memory);
    EXPECT_EQ(Picture(screen, 10, 4), (std::vector<std::string>{
                                          "..........",
                                          ".....rkk..",
                                          ".....kbk..",
                                          "..........",
                                      }));
}

TEST_P(SurfaceAtRatio, DrawIconLeavesTransparentAreasAlone)
{
    screen.canvas->image.fill(QColor(0, 128, 0));
    QImage icon(4, 2, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    icon.setPixel(1, 0, qRgba(255, 0, 0, 255));
    // Opaque black has to be drawn: alpha decides what is transparent, not the colour.
    icon.setPixel(2, 1, qRgba(0, 0, 0, 255));
    // Icon pixel (1, 0) lands on (4, 1) and (2, 1) on (5, 2). The temporary surface lives until
    // the call has returned.
    surface->DrawIcon(3, 1, *QImageSurface::ForImage(icon, screen.codePage));
    EXPECT_EQ(Picture(screen, 8, 3), (std::vector<std::string>{"gggggggg", "ggggrggg", "gggggkgg"}));
}

// The colours found in a logical area, and whether all lie in the legend.
struct AreaColours {
    int background = 0;  // pixels of the background colour
    int other = 0;       // any other colour
};

// The area is in logical pixels with right and bottom exclusive, and the two counts add up to its
// size. A blended edge pixel of a glyph counts as another colour.
AreaColours CountIn(const QtSurfaces& screen, Rect area, Colour background)
{
    AreaColours counts;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            (screen.At(x, y) == background ? counts.background : counts.other)++;
    return counts;
}

TEST_P(SurfaceAtRatio, OpaqueTextFillsExactlyItsCell)
{
    // The fixture's 12 x 10 screen is too small for the text cell, so this test makes its own at
    // the same ratio.
    QtSurfaces big{Size{60, 30}, GetParam()};
    auto text = big.MakeSurface();
    text->SetBkColor(kBlue);
    text->SetTextColor(kWhite);
    // Two characters of 8 x 15. The cell checked below, from (5, 4) to (21, 19), follows from this
    // size, so the test stops if it differs.
    ASSERT_EQ(text->GetTextExtent("AB"), (Size{16, 15}));  // the stock fixed-pitch font
    text->TextOut(5, 4, "AB");
    // Inside the cell there is blue and the glyphs, nothing is left white
    // except glyph pixels; outside it everything is still white.
    AreaColours cell = CountIn(big, Rect{5, 4, 21, 19}, kWhite);
    // White glyph pixels count as background here, so the test asks for more than half of the
    // cell's 240 pixels instead of all of them.
    EXPECT_GT(cell.other, 16 * 15 / 2);
    EXPECT_EQ(big.At(5, 4), kBlue);
    EXPECT_EQ(big.At(20, 18), kBlue);
    // This strip and the next three together cover everything outside the cell.
    EXPECT_EQ(CountIn(big, Rect{0, 0, 60, 4}, kWhite).other, 0);
    EXPECT_EQ(CountIn(big, Rect{0, 19, 60, 30}, kWhite).other, 0);
    EXPECT_EQ(CountIn(big, Rect{0, 4, 5, 19}, kWhite).other, 0);
    EXPECT_EQ(CountIn(big, Rect{21, 4, 60, 19}, kWhite).other, 0);
}

TEST_P(SurfaceAtRatio, RightAlignedTextEndsJustBeforeX)
{
    QtSurfaces big{Size{60, 30}, GetParam()};
    auto text = big.MakeSurface();
    text->SetBkColor(kBlue);
    text->SetTextAlign(TextAlign::Right);
    text->TextOut(40, 2, "ABC");  // 24 wide: columns 16..39
    EXPECT_EQ(big.At(39, 2), kBlue);
    // Bottom-left corner of the cell: the text is 15 high and starts at row 2, so it ends at row
    // 16, and row 17 below has to be white again.
    EXPECT_EQ(big.At(16, 16), kBlue);
    EXPECT_EQ(big.At(40, 2), kWhite);
    EXPECT_EQ(big.At(15, 2), kWhite);
    EXPECT_EQ(big.At(39, 17), kWhite);
}

TEST_P(SurfaceAtRatio, TransparentTextDrawsOnlyGlyphs)
{
    QtSurfaces big{Size{60, 30}, GetParam()};
    big.canvas->image.fill(QColor(0, 128, 0));
    auto text = big.MakeSurface();
    text->SetBkMode(BkMode::Transparent);
    // Set although the mode is transparent, so that the loop at the end can show that this colour
    // is not used at all.
    text->SetBkColor(kBlue);
    text->SetTextColor(kWhite);
    text->TextOut(5, 4, "AB");
    AreaColours cell = CountIn(big, Rect{5, 4, 21, 19}, kGreen);
    EXPECT_GT(cell.other, 0);
    // The cell has to stay mostly green; a filled background would turn the ratio round.
    EXPECT_GT(cell.background, cell.other);
    // Equal counts for the cell and the whole screen mean that no glyph pixel fell outside the
    // cell.
    EXPECT_EQ(CountIn(big, Rect{0, 0, 60, 30}, kGreen).other, cell.other);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_NE(big.At(x, y), kBlue) << x << ", " << y;
}

// Glyphs land where Qt's own text drawing puts them with the baseline at
// top + ascent, in every role, in each colour asked (drawn a second time from
// what was rendered the first time), on any background.
TEST_P(SurfaceAtRatio, TextGlyphsMatchQtTextDrawingOnTheBaseline)
{
    const int dpr = GetParam();
    struct Case {
        const char* face;  // code-page bytes
        int32_t height;
        const char* gbk;
        const char* utf8;
    };
    const Case cases[] = {
        {"Arial Black", 17, "SCORE  -12/m", "SCORE  -12/m"},
        {"Arial", 15, "2024.03.01 12:00", "2024.03.01 12:00"},
        {"\xB7\xC2\xCB\xCE_GB2312", 20, "\xD6\xD0\xB9\xFA", "中国"},
        {"WST_Engl", 20, "Wq, ;", "Wq, ;"},
    };
    for (const Case& c : cases) {
        Font font;
        font.description.height = c.height;
        font.description.SetFace(c.face);
        // Both pictures use the font mapped from one description, so a difference comes from
        // placing or colouring the glyphs and not from the choice of font.
        QFont qfont = MapFont(&font.description);
        QImage expected(QSize(200, 70) * dpr, QImage::Format_RGB32);
        // With the ratio set on the image, the painter's coordinates are logical like the
        // surface's, and the same numbers serve both.
        expected.setDevicePixelRatio(dpr);
        expected.fill(QColor(0, 128, 0));
        {
            // Lives in a block of its own, so painting has ended before the image is compared.
            QPainter painter(&expected);
            painter.setFont(qfont);
            // drawText takes the baseline, TextOut the top of the cell. The ascent makes up the
            // difference, so the text at top 4 is drawn at 4 + ascent.
            int ascent = QFontMetrics(qfont).ascent();
            painter.setPen(QColor(255, 255, 255));
            painter.drawText(QPoint(3, 4 + ascent), QString::fromUtf8(c.utf8));
            painter.setPen(QColor(255, 255, 0));
            painter.drawText(QPoint(3, 34 + ascent), QString::fromUtf8(c.utf8));
            painter.setPen(QColor(255, 255, 255));
            painter.drawText(QPoint(100, 4 + ascent), QString::fromUtf8(c.utf8));
        }
        QtSurfaces drawn{Size{200, 70}, dpr};
        drawn.canvas->image.fill(QColor(0, 128, 0));
        auto surface = drawn.MakeSurface();
        surface->SetBkMode(BkMode::Transparent);
        surface->SelectFont(&font);
        surface->SetTextColor(kWhite);
        surface->TextOut(3, 4, c.gbk);
        surface->SetTextColor(RGB(255, 255, 0));
        surface->TextOut(3, 34, c.gbk);
        // White again after yellow: what was rendered for the first call may not have kept the
        // second call's colour, nor depend on the first call's x.
        surface->SetTextColor(kWhite);
        surface->TextOut(100, 4, c.gbk);
        drawn.canvas->End();
        EXPECT_TRUE(drawn.canvas->image == expected) << c.utf8;
    }
}

// Every column of the picture its own colour, every row a shade: each
// pixel shows where it came from.
void FillWithPlaces(QImage& image, int dpr)
{
    // Dividing by the ratio first gives all device pixels of one logical pixel the same colour.
    // Logical pixel (3, 5) gets red 60 and green 100. On the 12 x 10 screen the highest value is
    // 11 * 20 = 220, which still fits a colour channel.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x / dpr * 20, y / dpr * 20, 100));
}

// The logical row a pixel's colour came from.
int SourceRow(const QtSurfaces& screen, int x, int y) { return screen.At(x, y).g / 20; }

TEST_P(SurfaceAtRatio, ShiftCellsMovesOnlyTheCellsAndLeavesTheLinesBetween)
{
    // Ends are exclusive, so columns 0, 3 and 6 to 8 are lines that stay put. The last span runs
    // past the screen's 12 columns and has to be cut there.
    const Span columns[] = {{1, 3}, {4, 6}, {9, 14}};
    // The lower span comes first: the result may not depend on the order in which the rows are
    // listed.
    const Span rows[] = {{5, 7}, {1, 4}};
    struct Case {
        const char* name;
        // Negative is up: a cell pixel in row y takes its colour from row y - dy.
        int32_t dy;
        std::optional<Rect> clip;
    } cases[] = {
        {"up", -1, std::nullopt},
        {"down by two", 2, std::nullopt},
        {"up, clipped", -2, Rect{2, 0, 10, 6}},
    };
    for (const Case& c : cases) {
        FillWithPlaces(screen.canvas->image, screen.dpr);
        auto shifted = screen.MakeSurface();
        if (c.clip)
            shifted->SetClipRect(&*c.clip);
        shifted->ShiftCells(columns, rows, c.dy);
        // Destroys the surface, and with it any clip, before the screen is read and before the
        // next case refills the image.
        shifted.reset();
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool inCell = (x >= 1 && x < 3) || (x >= 4 && x < 6) || x >= 9;
                const bool inRow = (y >= 1 && y < 4) || (y >= 5 && y < 7);
                const bool clipped = c.clip && !c.clip->Contains(Point{x, y});
                // A pixel whose source row lies off the screen keeps its colour: moving down by
                // two, row 1 would need row -1.
                const bool fromInside = y - c.dy >= 0 && y - c.dy < 10;
                // Rows and clip limit where pixels are written, not where they come from. Moving
                // up by one, row 3 takes row 4, which lies between the row spans. The source is
                // also the colour from before the shift: moving down by two, row 5 shows the old
                // row 3, although row 3 itself now shows row 1.
                const int from = inCell && inRow && !clipped && fromInside ? y - c.dy : y;
                ASSERT_EQ(SourceRow(screen, x, y), from) << c.name << " at " << x << ", " << y;
                // Red tells the column, so this catches a pixel that moved sideways.
                ASSERT_EQ(screen.At(x, y).r, x * 20) << c.name << " at " << x << ", " << y;
            }
    }
}

TEST(MemorySurface, ShiftCellsMovesThePixelsInEveryImageFormat)
{
    const Span columns[] = {{0, 2}, {3, 4}};
    const Span rows[] = {{0, 2}};
    // One format has 4 bytes a pixel and the other 3, so column offsets have to follow the image's
    // own pixel size.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
        QImage image(4, 4, format);
        FillWithPlaces(image, 1);
        CodePage codePage;
        auto surface = QImageSurface::ForImage(image, codePage);
        surface->ShiftCells(columns, rows, -2);
        surface->canvas->End();
        const QImage& result = surface->canvas->image;
        // Row 0 now shows row 2, whose green is 2 * 20 = 40, and row 1 shows row 3 with 60.
        EXPECT_EQ(qGreen(result.pixel(0, 0)), 40) << format;
        EXPECT_EQ(qGreen(result.pixel(3, 1)), 60) << format;
        EXPECT_EQ(qGreen(result.pixel(2, 0)), 0) << format;  // between the columns
        EXPECT_EQ(qGreen(result.pixel(1, 2)), 40) << format;  // below the rows
    }
}

// A memory surface writes its fills and shifts on pixels of its own, also
// when it starts on pixels it shares with another image.
TEST(MemorySurface, WritesLeaveTheImageItWasMadeFromAlone)
{
    // Static, so the lambdas below can use the spans without capturing them; a lambda that
    // captures would not convert to the plain function pointer in the table.
    static const Span columns[] = {{0, 4}};
    static const Span rows[] = {{0, 4}};
    const struct {
        const char* name;
        void (*draw)(Surface& surface);
    } cases[] = {
        {"fill", [](Surface& surface) { surface.PatBlt(Rect{0, 0, 4, 4}); }},
        {"shift", [](Surface& surface) { surface.ShiftCells(columns, rows, -1); }},
    };
    for (const auto& c : cases) {
        QImage image(4, 4, QImage::Format_RGB32);
        FillWithPlaces(image, 1);
        // A deep copy. A plain assignment would share its pixels with the image, so a write into
        // the shared pixels would change both and go unnoticed.
        const QImage before = image.copy();
        CodePage codePage;
        auto surface = QImageSurface::ForImage(image, codePage);
        surface->SelectBrush(Brush::Solid(kGreen));
        c.draw(*surface);
        surface->canvas->End();
        // Without this a surface that drew nothing at all would pass the next check.
        EXPECT_NE(surface->canvas->image, before) << c.name;
        EXPECT_EQ(image, before) << c.name;
    }
}

// GetTextInk, and what TextOut reports, hold every pixel that drawing the
// text changes, in each role, alignment and background mode.
TEST_P(SurfaceAtRatio, TextInkHoldsEveryPixelTheTextChanges)
{
    struct Case {
        const char* face;  // nullptr: the stock fixed-pitch font
        int32_t height;
        const char* text;
    } cases[] = {
        {nullptr, 0, "W"},       {nullptr, 0, "g"}, {nullptr, 0, "|"},
        {"\xB7\xC2\xCB\xCE_GB2312", 20, "\xD6\xD0"},  // 中
        {"\xB7\xC2\xCB\xCE_GB2312", 20, "\xD2\xBB"},  // 一
        {"Arial", 40, "PAUSE"},
    };
    for (const Case& c : cases)
        for (const TextAlign align : {TextAlign::Left, TextAlign::Right})
            for (const BkMode mode : {BkMode::Transparent, BkMode::Opaque}) {
                QtSurfaces big{Size{320, 80}, GetParam()};
                big.canvas->image.fill(QColor(0, 128, 0));
                auto surface = big.MakeSurface();
                Font font;
                font.description.height = c.height;
                font.description.SetFace(c.face ? c.face : "");
                // A null font selects the stock one; the height and empty face set above then play
                // no part.
                surface->SelectFont(c.face ? &font : nullptr);
                surface->SetTextAlign(align);
                surface->SetBkMode(mode);
                surface->SetBkColor(kBlue);
                surface->SetTextColor(kWhite);
                // Leaves room on both sides, since right-aligned text extends to the left of this
                // point. Pixels cut off at an edge would be missing from the counts.
                const Point at{160, 20};
                const Rect reported = surface->TextOut(at.x, at.y, c.text);
                // The rectangle is relative to the text's point and follows the alignment and
                // mode, so it is asked for while both are still set.
                const Rect ink = surface->GetTextInk(c.text);
                const Rect placed{at.x + ink.left, at.y + ink.top, at.x + ink.right, at.y + ink.bottom};
                EXPECT_EQ(reported, placed) << c.text;
                const AreaColours inside = CountIn(big, placed, kGreen);
                // Equal counts mean that no changed pixel lies outside the rectangle. It may be
                // larger than what was drawn, but not smaller.
                EXPECT_EQ(CountIn(big, Rect{0, 0, 320, 80}, kGreen).other, inside.other)
                    << c.text << (align == TextAlign::Right ? " right" : " left")
                    << (mode == BkMode::Opaque ? " opaque" : " transparent");
                // An empty rectangle with nothing drawn would satisfy both checks above.
                EXPECT_GT(inside.other, 0) << c.text;
            }
}

}  // namespace
