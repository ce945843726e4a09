// Pixel semantics of the QImage surface, read back from the image at device
// pixel ratios 1 and 2.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <utility>
#include <vector>

#include "platform/CodePage.h"
#include "platform/qt/QImageSurface.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/ResourceImages.h"
#include "platform/recording/qt/QtSurfaces.h"
#include "support/GeometryPrinters.h"

namespace {

constexpr Colour kWhite = RGB(255, 255, 255);
constexpr Colour kRed = RGB(255, 0, 0);
constexpr Colour kBlack = RGB(0, 0, 0);
constexpr Colour kBlue = RGB(0, 0, 255);
constexpr Colour kGreen = RGB(0, 128, 0);

using Legend = std::vector<std::pair<Colour, char>>;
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
            QRgb first = image.pixel(x * screen.dpr, y * screen.dpr);
            bool uniform = true;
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

class SurfaceAtRatio : public testing::TestWithParam<int> {
protected:
    QtSurfaces screen{Size{12, 10}, GetParam()};
    std::unique_ptr<QImageSurface> surface = screen.MakeSurface();
};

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
    surface->PatBlt(Rect{0, 0, 3, 2});
    surface->SelectPen(Pen::Solid(kRed));
    surface->Line(4, 0, 9, 0);   // left to right
    surface->Line(9, 2, 4, 2);   // right to left
    surface->Line(0, 3, 0, 6);   // downwards
    surface->Line(2, 6, 2, 3);   // upwards
    surface->Line(4, 4, 7, 7);   // diagonal
    surface->Line(9, 9, 9, 9);   // no length: nothing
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
    surface->PatBlt(Rect{-5, -3, 2, 1});    // past the top-left corner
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
        image.fill(Qt::transparent);
        CodePage codePage;
        auto surface = QImageSurface::ForImage(image, codePage);
        surface->SelectBrush(Brush::Solid(kGreen));
        surface->PatBlt(Rect{1, 1, 3, 2});
        surface->canvas->End();
        const QImage& result = surface->canvas->image;
        EXPECT_EQ(result.pixel(1, 1), qRgba(0, 128, 0, 255)) << format;
        EXPECT_EQ(result.pixel(2, 1), qRgba(0, 128, 0, 255)) << format;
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
    surface->SetClipRect(nullptr);
    EXPECT_EQ(surface->GetClipBox(), (Rect{0, 0, 12, 10}));
    surface->SelectBrush(Brush::Solid(kBlue));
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
        auto inner = screen.MakeSurface();
        inner->SelectBrush(Brush::Solid(kBlue));
        surface->PatBlt(Rect{0, 0, 6, 1});
        inner->PatBlt(Rect{0, 1, 6, 2});
    }
    surface->PatBlt(Rect{0, 2, 6, 3});
    EXPECT_EQ(Picture(screen, 6, 3), (std::vector<std::string>{"rrr...", "bbbbbb", "rrr..."}));
}

TEST_P(SurfaceAtRatio, BitBltCopiesTheTopLeftOfAMemoryImage)
{
    QImage source(4, 3, QImage::Format_RGB32);
    source.fill(Qt::black);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 1, qRgb(0, 0, 255));
    source.setPixel(3, 0, qRgb(0, 128, 0));
    auto memory = QImageSurface::ForImage(source, screen.codePage);
    EXPECT_EQ(memory->GetClientRect(), (Rect{0, 0, 4, 3}));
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
    icon.setPixel(2, 1, qRgba(0, 0, 0, 255));
    surface->DrawIcon(3, 1, *QImageSurface::ForImage(icon, screen.codePage));
    EXPECT_EQ(Picture(screen, 8, 3), (std::vector<std::string>{"gggggggg", "ggggrggg", "gggggkgg"}));
}

// The colours found in a logical area, and whether all lie in the legend.
struct AreaColours {
    int background = 0;  // pixels of the background colour
    int other = 0;       // any other colour
};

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
    QtSurfaces big{Size{60, 30}, GetParam()};
    auto text = big.MakeSurface();
    text->SetBkColor(kBlue);
    text->SetTextColor(kWhite);
    ASSERT_EQ(text->GetTextExtent("AB"), (Size{16, 15}));  // the stock fixed-pitch font
    text->TextOut(5, 4, "AB");
    // Inside the cell there is blue and the glyphs, nothing is left white
    // except glyph pixels; outside it everything is still white.
    AreaColours cell = CountIn(big, Rect{5, 4, 21, 19}, kWhite);
    EXPECT_GT(cell.other, 16 * 15 / 2);
    EXPECT_EQ(big.At(5, 4), kBlue);
    EXPECT_EQ(big.At(20, 18), kBlue);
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
    text->SetBkColor(kBlue);
    text->SetTextColor(kWhite);
    text->TextOut(5, 4, "AB");
    AreaColours cell = CountIn(big, Rect{5, 4, 21, 19}, kGreen);
    EXPECT_GT(cell.other, 0);
    EXPECT_GT(cell.background, cell.other);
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
        QFont qfont = MapFont(&font.description);
        QImage expected(QSize(200, 70) * dpr, QImage::Format_RGB32);
        expected.setDevicePixelRatio(dpr);
        expected.fill(QColor(0, 128, 0));
        {
            QPainter painter(&expected);
            painter.setFont(qfont);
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
        surface->SetTextColor(kWhite);
        surface->TextOut(100, 4, c.gbk);
        drawn.canvas->End();
        EXPECT_TRUE(drawn.canvas->image == expected) << c.utf8;
    }
}

}  // namespace
