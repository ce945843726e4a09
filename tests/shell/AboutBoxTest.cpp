#include <gtest/gtest.h>

#include <cstdlib>

#include "BuildSettings.h"
#include "app/MarluneApp.h"
#include "game/Random.h"
#include "platform/ResourceIds.h"
#include "platform/recording/RecordingHost.h"
#include "platform/recording/RecordingSurface.h"
#include "platform/recording/qt/QtSurfaces.h"
#include "shell/AboutDlg.h"
#include "support/GeometryPrinters.h"

namespace {

// Grey is the resting colour of both links and of the close mark; red marks the link under the
// mouse.
constexpr Colour kGrey = RGB(128, 128, 128);
constexpr Colour kRed = RGB(255, 0, 0);
// The line as drawn. The address opened by a press starts with "mailto:" instead.
const std::string kMail = std::string("E-mail: ") + MARLUNE_CONTACT_ADDRESS;

TEST(AboutLines, FormatTheVersionAndTheCounters)
{
    // The version is split into thousands and three digits, so 1722 reads 1.722. The game count is
    // padded with zeros to six digits, but that is a minimum: 1234567 keeps all seven.
    const struct {
        int32_t version, saves, games;
        const char* versionLine;
        const char* counterLine;
    } cases[] = {
        {1722, 3, 42, "Marlune v1.722", "3-000042 <2006>"},
        {1722, 12, 345, "Marlune v1.722", "12-000345 <2006>"},
        {1800, 0, 0, "Marlune v1.800", "0-000000 <2006>"},
        {1722, 7, 1234567, "Marlune v1.722", "7-1234567 <2006>"},
    };
    const CodePage codePage;
    for (const auto& c : cases) {
        CMarluneApp app;
        app.m_nVersion = c.version;
        app.m_nSaveCount = c.saves;
        app.m_nGameCount = c.games;
        const AboutLines lines = MakeAboutLines(app, codePage);
        EXPECT_EQ(lines.version, c.versionLine);
        EXPECT_EQ(lines.counters, c.counterLine);
        EXPECT_EQ(lines.author, MARLUNE_AUTHOR_LINE);
        EXPECT_EQ(lines.mail, kMail);
        EXPECT_EQ(lines.home, app.m_strHomeUrl);
    }
}

TEST(AboutBox, IsLaidOutInCellsOfTheFixedPitchFont)
{
    // The pixel coordinates in the tests below hold for this default size; a 10 by 20 cell gives a
    // larger box.
    EXPECT_EQ(AboutBoxSize(), (Size{254, 249}));
    EXPECT_EQ(AboutBoxSize(Size{10, 20}), (Size{317, 332}));
}

// The dialog is built from app, host and codePage, so these must stay declared before it: members
// are initialised in the order of declaration.
struct AboutDialog : testing::Test {
    CMarluneApp app;
    RecordingHost host;
    CodePage codePage;
    CAboutDlg dlg{app, host, codePage};
    std::vector<PointerShape> pointers;
    RecordingSurface surface{AboutBoxSize()};

    AboutDialog()
    {
        // These counts produce the "3-000042 <2006>" line that the paint test looks for.
        app.m_nSaveCount = 3;
        app.m_nGameCount = 42;
        dlg.m_setPointer = [this](PointerShape shape) { pointers.push_back(shape); };
    }
};

TEST_F(AboutDialog, RectanglesAreEmptyUntilTheFirstPaintThenSetByIt)
{
    EXPECT_TRUE(dlg.m_rcMail.IsEmpty());
    EXPECT_TRUE(dlg.m_rcClose.IsEmpty());
    // The point lies inside the contact rectangle that the paint below sets, so the silence here
    // comes from the rectangle still being empty.
    dlg.OnMouseMove(surface, Point{40, 195});  // nothing is hot yet
    EXPECT_TRUE(host.cues.empty());

    dlg.OnPaint(surface);
    EXPECT_EQ(dlg.m_rcMail, (Rect{37, 190, 207, 205}));
    EXPECT_EQ(dlg.m_rcHome, (Rect{37, 210, 197, 225}));
    EXPECT_EQ(dlg.m_rcClose, (Rect{241, 3, 251, 13}));
    EXPECT_EQ(dlg.m_rcCloseMark, (Rect{243, 5, 249, 11}));
    // The distance between text lines: they start at 130, 150, 170, 190 and 210.
    EXPECT_EQ(dlg.m_nLineStep, 20);
}

TEST_F(AboutDialog, PaintsPictureLinesAndFrame)
{
    dlg.OnPaint(surface);
    const auto blits = surface.log.Calls(DrawOp::BitBlt);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0]->image, 207);
    // The picture is larger than the 254 by 249 box, so its right and bottom parts fall outside.
    EXPECT_EQ(blits[0]->AsRect(), (Rect{0, 0, 280, 300}));

    const struct {
        std::string text;
        int32_t y;
        Colour colour;
    } lines[] = {
        {"Marlune v1.722", 130, RGB(0, 0, 0)}, {"3-000042 <2006>", 150, RGB(0, 0, 0)},
        {MARLUNE_AUTHOR_LINE, 170, RGB(0, 0, 0)}, {kMail, 190, kGrey}, {app.m_strHomeUrl, 210, kGrey},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.text);
        const DrawCall* call = surface.log.FindText(line.text);
        // Stops here if the text was not drawn, since the checks below use the pointer.
        ASSERT_TRUE(call);
        EXPECT_EQ(call->a, 37);
        EXPECT_EQ(call->b, line.y);
        EXPECT_EQ(call->state.textColour, line.colour);
        EXPECT_EQ(call->state.bkMode, BkMode::Opaque);
        EXPECT_EQ(call->state.bkColour, RGB(255, 255, 255));
        EXPECT_TRUE(call->state.stockFont);
    }

    std::vector<Rect> lineCalls;
    for (const DrawCall* line : surface.log.Calls(DrawOp::Line))
        lineCalls.push_back(line->AsRect());
    // Two grooves in the title bar, then the diagonal stroke at the lower right. The end point is
    // not drawn, so the grooves' last pixel is at x 236 and the stroke's is (215, 243).
    EXPECT_EQ(lineCalls, (std::vector<Rect>{{5, 6, 237, 6}, {5, 9, 237, 9}, {249, 209, 214, 244}}));
}

TEST_F(AboutDialog, PixelsOfTheTitleBarCloseBoxAndStroke)
{
    QtSurfaces screen(AboutBoxSize());
    screen.Attach(host);
    dlg.OnPaint(*screen.MakeSurface());
    // The picture is saved for viewing only when this variable names a directory; the checks do
    // not depend on it.
    if (const char* dir = std::getenv("MARLUNE_SHOTS"))
        screen.Save(std::string(dir) + "/about-box.png");
    const struct {
        int32_t x, y;
        Colour colour;
    } pixels[] = {
        {0, 100, RGB(0, 0, 0)},      {253, 248, RGB(0, 0, 0)},    // outline
        {100, 4, RGB(64, 64, 64)},   {100, 6, RGB(0, 0, 0)},      // bar and groove
        {236, 9, RGB(0, 0, 0)},      {237, 9, RGB(64, 64, 64)},   // groove ends before right - 17
        {100, 14, RGB(0, 0, 0)},     {100, 15, RGB(255, 255, 255)},
        {242, 4, RGB(255, 255, 255)}, {250, 12, RGB(0, 0, 0)},    // close box
        {245, 7, kGrey},                                          // its mark
        {249, 209, RGB(0, 0, 0)},    {215, 243, RGB(0, 0, 0)},    // the stroke
        {20, 240, RGB(255, 255, 255)},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(screen.At(p.x, p.y), p.colour);
    }
}

TEST_F(AboutDialog, HotAreasHighlightWithTheHandAndTheHoverCue)
{
    dlg.OnPaint(surface);
    const struct {
        const char* name;
        Point point;
        PointerShape pointer;
        const std::string* redLine;  // nullptr: none
        bool closeMarkBlack;
        bool hoverCue;
    } cases[] = {
        {"contact line", {37, 190}, PointerShape::Link, &kMail, false, true},
        {"contact line, last pixel", {206, 204}, PointerShape::Link, &kMail, false, true},
        {"right of the contact area", {207, 195}, PointerShape::Move, nullptr, false, false},
        {"below the contact area", {100, 205}, PointerShape::Move, nullptr, false, false},
        {"home line", {196, 224}, PointerShape::Link, &app.m_strHomeUrl, false, true},
        {"right of the home area", {197, 215}, PointerShape::Move, nullptr, false, false},
        {"close box", {245, 8}, PointerShape::Link, nullptr, true, true},
        {"title bar", {100, 8}, PointerShape::Move, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        surface.log.Clear();
        pointers.clear();
        host.cues.clear();
        dlg.OnMouseMove(surface, c.point);
        EXPECT_EQ(pointers, std::vector<PointerShape>{c.pointer});

        // Both lines are first redrawn grey, then at most one in red.
        std::vector<std::pair<std::string, Colour>> texts;
        for (const DrawCall* t : surface.log.Calls(DrawOp::TextOut))
            texts.emplace_back(t->text, t->state.textColour);
        std::vector<std::pair<std::string, Colour>> expected = {{kMail, kGrey}, {app.m_strHomeUrl, kGrey}};
        if (c.redLine)
            expected.emplace_back(*c.redLine, kRed);
        EXPECT_EQ(texts, expected);

        const auto rects = surface.log.Calls(DrawOp::Rectangle);
        ASSERT_FALSE(rects.empty());
        EXPECT_EQ(rects.back()->AsRect(), dlg.m_rcCloseMark);
        EXPECT_EQ(rects.back()->state.brush, Brush::Solid(c.closeMarkBlack ? RGB(0, 0, 0) : kGrey));

        const std::vector<RecordingHost::CueCall> hover = {
            {kCueLinkHover, CueMode::Yielding}
        };
        EXPECT_EQ(host.cues, c.hoverCue ? hover : std::vector<RecordingHost::CueCall>{});
    }
}

TEST_F(AboutDialog, PressOpensALinkClosesOrDrags)
{
    dlg.OnPaint(surface);
    const struct {
        const char* name;
        Point point;
        AboutPress result;
        std::vector<std::string> opened;
    } cases[] = {
        {"contact line", {100, 197}, AboutPress::OpenedLink, {std::string("mailto:") + MARLUNE_CONTACT_ADDRESS}},
        {"home line", {100, 217}, AboutPress::OpenedLink, {app.m_strHomeUrl}},
        {"close box", {241, 3}, AboutPress::Close, {}},
        {"picture", {100, 60}, AboutPress::Drag, {}},
        {"between the links", {100, 207}, AboutPress::Drag, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.openedAddresses.clear();
        host.cues.clear();
        pointers.clear();
        EXPECT_EQ(dlg.OnLButtonDown(c.point), c.result);
        EXPECT_EQ(host.openedAddresses, c.opened);
        const bool link = c.result == AboutPress::OpenedLink;
        using Cues = std::vector<RecordingHost::CueCall>;
        EXPECT_EQ(host.cues, (link ? Cues{{kCueLinkClick, CueMode::Yielding}} : Cues{}));
        using Pointers = std::vector<PointerShape>;
        EXPECT_EQ(pointers, link ? Pointers{PointerShape::Wait} : Pointers{});
    }
}

TEST_F(AboutDialog, DissolveWhitensPixelsDrawnYThenXAndAdvancesTheGeneratorBy200000)
{
    theRandom.Seed(12345);
    RandomGenerator expected{12345};
    const int32_t firstY = expected.Draw() % 249;
    const int32_t firstX = expected.Draw() % 254;
    for (int i = 2; i < 200000; ++i)
        expected.Draw();

    int progress = 0;
    dlg.Dissolve(surface, [&] { ++progress; }, 10000);

    EXPECT_EQ(theRandom.m_nState, expected.m_nState);
    const auto pixels = surface.log.Calls(DrawOp::SetPixel);
    ASSERT_EQ(pixels.size(), 100000u);
    EXPECT_EQ(pixels[0]->a, firstX);
    EXPECT_EQ(pixels[0]->b, firstY);
    EXPECT_EQ(pixels[0]->colour, RGB(255, 255, 255));
    EXPECT_EQ(progress, 10);
    EXPECT_EQ(host.cues, (std::vector<RecordingHost::CueCall>{
                             {kCueLinkClick, CueMode::Yielding}
    }));
    EXPECT_EQ(pointers, (std::vector<PointerShape>{PointerShape::Wait, PointerShape::Arrow}));
}

}  // namespace
