/*
 * Checks the panel left of the playfield in two ways: by the draw calls a recording surface logs,
 * and by the pixels of a real canvas where overlapping text cells matter. DrawStatusPanel is
 * called directly with Counters, Values or Whole, or reached through OnPaint and OnTimer to see
 * what a tick adds to what the client surface already shows. That memory of shown values lives in
 * the view, so the tick tests first paint and tick once, and only then change something and look
 * at the next tick. The clock tests load single-coloured images to tell which image landed in
 * which cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QImage>

#include "ViewRig.h"
#include "platform/CodePage.h"

namespace {

constexpr Colour kField = RGB(0, 128, 0);
constexpr Colour kLabel = RGB(192, 192, 192);
constexpr Colour kValue = RGB(255, 255, 0);
// Values are anchored here by their right edge, so they grow to the left, towards their labels.
constexpr int32_t kValueRight = kPlayfield.left - 15;

struct StatusPanel : ::testing::Test {
    ViewRig rig;
    RecordingSurface surface{kClientSize};
    CMarluneDoc& doc = *rig.doc;

    // The text drawn at the row's y, or nullptr.
    const DrawCall* TextAtRow(int32_t y, TextAlign align) const
    {
        // A label and its value share the same y and differ only in alignment. The first match is
        // returned, so the log has to be cleared before a second drawing is looked up.
        for (const DrawCall* call : surface.log.Calls(DrawOp::TextOut))
            if (call->b == y && call->state.align == align)
                return call;
        return nullptr;
    }
};

TEST_F(StatusPanel, ValuesAreRightAlignedPrintfTextsInTheirColours)
{
    doc.m_nScore = -7;
    doc.m_nGot = 15;
    doc.m_nLost = -3;
    doc.m_nGotPerMinute = 120;
    doc.m_nLostPerMinute = -12;
    doc.m_nLap = 2;
    doc.m_nTypeLevel = 3;
    doc.m_nStep = 1;
    // Speed is step * 100 / interval: 1 * 100 / 5 gives the 20% expected below.
    doc.m_nInterval = 5;
    rig.view->DrawStatusPanel(surface, PanelDraw::Values);

    struct Row {
        int32_t y;
        const char* text;
        Colour colour;
    } rows[] = {
        {75, "     -7", kValue},    {90, "     15", kLabel},    {105, "     -3", kLabel}, {150, "    120/m", kLabel},
        {165, "    -12/m", kLabel}, {195, "   2", kLabel},      {210, "   3", kLabel},    {225, "  20%", kLabel},
        {255, "  NORMAL", kLabel},  {270, " ENG", kLabel},
    };
    for (const Row& row : rows) {
        const DrawCall* call = TextAtRow(row.y, TextAlign::Right);
        ASSERT_NE(call, nullptr) << "row " << row.y;
        EXPECT_EQ(call->text, row.text);
        EXPECT_EQ(call->a, kValueRight);
        EXPECT_EQ(call->TextCell().right, kValueRight);
        EXPECT_EQ(call->state.textColour, row.colour) << row.text;
        EXPECT_EQ(call->state.bkMode, BkMode::Opaque);
        EXPECT_EQ(call->state.bkColour, kField);
        EXPECT_EQ(call->state.font.Face(), "Arial Black");
        EXPECT_EQ(call->state.font.height, 17);
    }
    // As many texts as rows: Values draws no labels.
    EXPECT_EQ(surface.log.Calls(DrawOp::TextOut).size(), std::size(rows));
    EXPECT_EQ(surface.state.align, TextAlign::Left);
    EXPECT_TRUE(surface.state.stockFont);
}

TEST_F(StatusPanel, SpeedModeAndGroupShowTheirOtherValues)
{
    // The last row's 2147483647 * 100 does not fit 32 bits, and the speed has to stop at INT32_MAX
    // instead of wrapping. A group of 5 reads CHN because any value but 0 counts as the second
    // group.
    struct Case {
        int32_t step, interval, simple, group;
        const char *speed, *mode, *groupText;
    } cases[] = {
        {2, 1, 1, 1, " 200%", "      SIMPLE", " CHN"},
        {1, 5, 0, 0, "  20%", "  NORMAL", " ENG"},
        {7, 0, 0, 5, "   0%", "  NORMAL", " CHN"},  // an interval of 0 only comes from a damaged save
        {INT32_MAX, 1, 0, 0, "2147483647%", "  NORMAL", " ENG"},
    };
    for (const Case& c : cases) {
        surface.log.Clear();
        doc.m_nStep = c.step;
        doc.m_nInterval = c.interval;
        doc.m_bSimpleMode = c.simple;
        doc.m_nGroup = c.group;
        // Values draws unchanged texts too: the mode is NORMAL in three cases running and still
        // has to be found in the cleared log.
        rig.view->DrawStatusPanel(surface, PanelDraw::Values);
        EXPECT_EQ(TextAtRow(225, TextAlign::Right)->text, c.speed);
        EXPECT_EQ(TextAtRow(255, TextAlign::Right)->text, c.mode);
        EXPECT_EQ(TextAtRow(270, TextAlign::Right)->text, c.groupText);
    }
}

TEST_F(StatusPanel, TickWithoutValuesDrawsOnlyTheThreeTopRows)
{
    rig.view->DrawStatusPanel(surface, PanelDraw::Counters);
    // The view has shown nothing yet, so all three counters count as changed although they are 0.
    EXPECT_EQ(surface.log.Texts(), (std::vector<std::string>{"      0", "      0", "      0"}));
    EXPECT_EQ(rig.host.loadedImages.size(), 24u);  // the clock at construction; no logo
}

TEST_F(StatusPanel, LabelsLogoAndLinkAreDrawnOnRepaintsOnly)
{
    rig.view->DrawStatusPanel(surface, PanelDraw::Whole);
    const std::pair<int32_t, const char*> labels[] = {
        {75, "SCORE"}, {90, "GOT"},         {105, "LOST"},  {135, "AVERAGE"}, {150, "GOT"},   {165, "LOST"},
        {195, "LAP"},  {210, "TYPE LEVEL"}, {225, "SPEED"}, {255, "MODE"},    {270, "GROUP"},
    };
    for (auto [y, text] : labels) {
        const DrawCall* call = TextAtRow(y, TextAlign::Left);
        ASSERT_NE(call, nullptr) << text;
        EXPECT_EQ(call->text, text);
        EXPECT_EQ(call->a, 10);
        EXPECT_EQ(call->state.textColour, kLabel);
    }
    // The link lies inside the logo: 404 to 463 down against 396 to 471, and 13 to 147 across
    // against 5 to 155.
    EXPECT_EQ(rig.view->m_rcLogoLink, (Rect{13, 516 - 112, 147, 516 - 53}));
    auto blits = surface.log.Calls(DrawOp::BitBlt);
    ASSERT_FALSE(blits.empty());
    EXPECT_EQ(blits.back()->image, 186);
    // For a blit, AsRect holds x, y, width and height, not right and bottom: the logo is 150 by 75
    // at (5, 396).
    EXPECT_EQ(blits.back()->AsRect(), (Rect{5, 516 - 120, 150, 75}));
    EXPECT_EQ(surface.log.FindText("Note: Debug Mode !"), nullptr);

    rig.app.m_bDeveloperMode = 1;
    // Developer mode and the lost focus are set together, so this second drawing shows both the
    // note and the other logo image.
    rig.view->OnKillFocus();
    surface.log.Clear();
    rig.view->DrawStatusPanel(surface, PanelDraw::Whole);
    // The logo comes after the clock's blits, so it is the last one in the log.
    EXPECT_EQ(surface.log.Calls(DrawOp::BitBlt).back()->image, 253);
    const DrawCall* note = surface.log.FindText("Note: Debug Mode !");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->a, 15);
    // At 473 the note starts two pixels below the logo's bottom edge at 471.
    EXPECT_EQ(note->b, 516 - 43);
    EXPECT_EQ(note->state.align, TextAlign::Left);
}

// A tick draws only the values that changed since the client surface last
// showed them, and of the clock only its cells; a repaint or a new colour
// scheme in between has every value and the clock's frame drawn again.
TEST_F(StatusPanel, TickDrawsOnlyTheValuesThatChanged)
{
    struct Case {
        const char* between;
        std::function<void()> change;
        int32_t tenths;  // the clock before each tick: 9 makes it a whole second
        std::vector<std::string> drawn;
        bool frame;
    } cases[] = {
        {"nothing", [] {}, 1, {}, false},
        {"a new score", [&] { doc.m_nScore = 3; }, 1, {"      3"}, false},
        {"a whole second", [&] { doc.m_nGot = 6; }, 9, {"      6", "    327/m"}, false},
        {"a repaint", [&] { rig.view->OnPaint(surface); }, 1, {"      0", "      0", "      0"}, true},
        {"losing the focus", [&] { rig.view->OnKillFocus(); }, 1, {"      0", "      0", "      0"}, true},
        {"getting the focus", [&] { rig.view->OnSetFocus(); }, 1, {"      0", "      0", "      0"}, true},
    };
    rig.LayOutRing(200);
    for (const Case& c : cases) {
        rig.view->OnPaint(surface);
        // Undoes the change of the case before, so that each case starts from counters of 0.
        doc.m_nScore = doc.m_nGot = 0;
        doc.m_bRunning = 1;
        doc.m_bFrozen = 1;
        doc.m_clock.Reset(0, 0, c.tenths);
        // This tick brings the client surface up to date after the repaint; without it the
        // measured tick would draw everything again and hide what the change alone causes.
        rig.view->OnTimer(kGameTimer);
        c.change();
        // The first tick moved the clock on. Setting it back gives both ticks the same time, so
        // whether a second completes depends on the case alone.
        doc.m_clock.Reset(0, 0, c.tenths);
        rig.host.clientLog.Clear();
        rig.view->OnTimer(kGameTimer);
        std::vector<std::string> drawn;
        // The client log also takes the other drawing of the tick; the right-hand anchor and the
        // alignment single out the panel's values.
        for (const DrawCall* call : rig.host.clientLog.Calls(DrawOp::TextOut))
            if (call->a == kValueRight && call->state.align == TextAlign::Right)
                drawn.push_back(call->text);
        EXPECT_EQ(drawn, c.drawn) << c.between;
        const auto blits = rig.host.clientLog.Calls(DrawOp::BitBlt);
        const bool frame = std::any_of(blits.begin(), blits.end(), [](const DrawCall* call) {
            return call->AsRect() == Rect{8, 10, 143, 47};
        });
        EXPECT_EQ(frame, c.frame) << c.between;
        // The exact count also rules out the logo, which would be one more blit.
        EXPECT_EQ(blits.size(), c.frame ? 8u : 7u) << c.between;  // the frame and the seven cells
    }
}

// The hint area: the pinyin, the full and the shortest wubi code of the
// framed character, drawn when the frame moves and not on the ticks
// between.
TEST_F(StatusPanel, TheHintIsDrawnWhenTheFrameMovesAndOnlyThen)
{
    CodePage codePage;
    doc.m_pCodePage = &codePage;
    doc.m_strDataDir = MARLUNE_BUILD_DIR;
    doc.m_nHintTable = 0;
    doc.m_nGroup = 1;
    doc.m_features = {static_cast<int32_t>(HintMode::Always), 1, 1};
    rig.LayOutRing(200);
    const char zhongguo[] = "\xD6\xD0\xB9\xFA";  // 中国
    for (int32_t column = 0; column < 2; ++column)
        std::memcpy(rig.Block(0, column).m_szText, zhongguo + 2 * column, 2);
    doc.m_bRunning = 1;
    doc.m_bFrozen = 1;
    const Rect area = HintArea(kClientRect);
    // Lists what happened in the hint area in drawing order. A fill counts only if it covers
    // exactly the area, a text if its anchor lies within it, so "fill" in front means the old hint
    // was wiped before the new one was written.
    auto inArea = [&](const DrawLog& log) {
        std::vector<std::string> texts;
        for (const DrawCall& call : log.calls) {
            if (call.op == DrawOp::PatBlt && call.AsRect() == area)
                texts.push_back("fill");
            if (call.op == DrawOp::TextOut && area.Contains(Point{call.a, call.b}))
                texts.push_back(call.text);
        }
        return texts;
    };

    rig.view->OnPaint(surface);
    EXPECT_EQ(inArea(surface.log), (std::vector<std::string>{"fill", "zh\xA8\xADng", "khk", "\xBC\xF2\xC2\xEB k"}));
    const DrawCall* pinyin = surface.log.FindText("zh\xA8\xADng");
    ASSERT_NE(pinyin, nullptr);
    EXPECT_EQ(TopLeft(pinyin), (Point{area.left + 4, area.top}));
    EXPECT_EQ(pinyin->state.textColour, kValue);
    EXPECT_EQ(pinyin->state.font.Face(), "Arial");
    EXPECT_EQ(pinyin->state.font.height, 30);

    // A repaint leaves the first tick to draw the panel whole again; the
    // next draws nothing of the hint.
    rig.view->OnTimer(kGameTimer);
    rig.host.clientLog.Clear();
    rig.view->OnTimer(kGameTimer);
    EXPECT_EQ(inArea(rig.host.clientLog), std::vector<std::string>{}) << "a tick with the frame where it was";

    // The character arrives as two separate bytes, and the frame moves on only when both are in.
    // The log is cleared afterwards, so the new hint has to come from the tick and not from the
    // typing.
    rig.view->OnChar(0xD6);
    rig.view->OnChar(0xD0);  // 中 typed: the frame moves on to 国
    rig.host.clientLog.Clear();
    rig.view->OnTimer(kGameTimer);
    EXPECT_EQ(inArea(rig.host.clientLog),
              (std::vector<std::string>{"fill", "gu\xA8\xAE", "lgyi", "\xBC\xF2\xC2\xEB l"}));

    // Switching off has to wipe the hint still on screen, but only once; the view then remembers
    // that the area is empty, and even a Values drawing leaves it alone.
    doc.m_features.hintMode = static_cast<int32_t>(HintMode::Off);
    rig.host.clientLog.Clear();
    rig.view->OnTimer(kGameTimer);
    EXPECT_EQ(inArea(rig.host.clientLog), std::vector<std::string>{"fill"}) << "switched off: emptied once";
    rig.host.clientLog.Clear();
    rig.view->OnTimer(kGameTimer);
    EXPECT_EQ(inArea(rig.host.clientLog), std::vector<std::string>{});
    surface.log.Clear();
    rig.view->DrawStatusPanel(surface, PanelDraw::Values);
    EXPECT_EQ(inArea(surface.log), std::vector<std::string>{}) << "an empty area known as such";
}

// A tick draws only the values that changed, and the panel then looks as
// if it had been repainted whole: a value next to a changed one keeps every
// pixel, a shorter value leaves nothing of the longer one before it, and a
// long one stays clear of its label.
struct PanelPixels : ::testing::Test {
    // Real pixels are needed here: a log lists the calls but does not show that one text cell has
    // covered part of another.
    ViewRig rig{ViewRig::Output::Pixels};
    CMarluneDoc& doc = *rig.doc;

    // QRect takes x, y, width and height, so this is the strip left of the playfield without its
    // last two columns.
    static constexpr QRect kPanel{0, 0, kPlayfield.left - 2, 516};
    // The copy is independent of the canvas, so it still holds the old picture after the next
    // paint.
    QImage Panel() const { return rig.screen->canvas->image.copy(kPanel); }

    void Paint()
    {
        auto surface = rig.screen->MakeSurface();
        rig.view->OnPaint(*surface);
    }
    // One game tick with the clock at `tenths` before it (9: a whole second
    // and its averages).
    void Tick(int32_t tenths)
    {
        // Setting the clock before each tick keeps the elapsed time equal, so the averages follow
        // from the counters alone.
        doc.m_clock.Reset(0, 0, tenths);
        rig.view->OnTimer(kGameTimer);
    }
};

TEST_F(PanelPixels, TickLooksAsTheRepaintOfItsValues)
{
    // The digit counts come from got * 600 / 11: 1957 gives 106745, 1800 gives 98181 and 19570
    // gives 1067454. The per-minute cases need 9 tenths, as the averages change only on a whole
    // second.
    struct Case {
        const char* name;
        int32_t got, score, tenths;  // before the tick that is looked at
        int32_t gotAfter, scoreAfter;
    } cases[] = {
  // GOT/m's text cell reaches into LOST/m's row, whose slash it covered.
        {"GOT/m changes alone",           100,  0,      9, 150,       0        },
        {"SCORE shrinks from six digits", 0,    100000, 1, 0,         99999    },
        {"GOT/m shrinks from six digits", 1957, 0,      9, 1800,      0        },
        {"GOT/m grows to seven digits",   1800, 0,      9, 19570,     0        },
        {"GOT at its limit",              0,    0,      9, INT32_MAX, INT32_MIN},
    };
    rig.LayOutRing(200);
    for (const Case& c : cases) {
        Paint();
        doc.m_bRunning = 1;
        doc.m_bFrozen = 1;
        doc.m_nLost = -3;
        doc.m_nGot = c.got;
        doc.m_nScore = c.score;
        // Puts the earlier values on screen, so that the next tick has something to replace.
        Tick(c.tenths);
        doc.m_nGot = c.gotAfter;
        doc.m_nScore = c.scoreAfter;
        Tick(c.tenths);
        const QImage ticked = Panel();
        // Nothing in the document changes between the two pictures, so any difference is a trace
        // left by the partial drawing.
        Paint();
        EXPECT_TRUE(ticked == Panel()) << c.name;
    }
}

TEST_F(PanelPixels, AveragesOfCountersAtTheirLimitsStayWithinRangeAndClearOfTheLabels)
{
    rig.LayOutRing(200);
    Paint();
    // Taken while all counters are 0, as the picture of labels that no value touches.
    const QImage zero = Panel();
    doc.m_bRunning = 1;
    doc.m_bFrozen = 1;
    doc.m_nGot = INT32_MAX;
    doc.m_nLost = INT32_MIN;
    doc.m_nScore = INT32_MIN;
    Tick(9);
    // The average of a counter at its limit would be about 55 times too large for 32 bits; it has
    // to stop at the limit on its own side of zero.
    EXPECT_EQ(doc.m_nGotPerMinute, INT32_MAX);
    EXPECT_EQ(doc.m_nLostPerMinute, INT32_MIN);
    // Each label and a gap after it look as beside a value of 0.
    auto surface = rig.screen->MakeSurface();
    // The label widths measured below are right only in the font the panel draws with.
    surface->SelectFont(&rig.view->m_fontPanel);
    const std::pair<int32_t, const char*> labels[] = {
        {75,  "SCORE"},
        {90,  "GOT"  },
        {105, "LOST" },
        {150, "GOT"  },
        {165, "LOST" }
    };
    const QImage ticked = Panel();
    for (auto [y, label] : labels) {
        // From the panel's edge over the label, which starts at x 10, to 4 pixels past its end,
        // and one row of 15 pixels high.
        const QRect area(0, y, 10 + surface->GetTextExtent(label).cx + 4, 15);
        EXPECT_TRUE(ticked.copy(area) == zero.copy(area)) << y;
    }
}

// The clock on pixels: every clock image is a plain image in a colour of its
// own, so the colour at a cell tells which image was copied there.
struct ClockCells : ::testing::Test {
    ViewRig rig{ViewRig::Output::Pixels};

    // Only red varies: image 225 has 25 and image 252 has 52, so the clock images all differ.
    static Colour ColourOf(int32_t resourceId) { return RGB(static_cast<uint8_t>(resourceId - 200), 40, 90); }

    ClockCells()
    {
        rig.host.imageLoader = [this](int32_t id) -> std::unique_ptr<Surface> {
            QImage image(id == 250 || id == 252 ? QSize(143, 47) : QSize(13, 23), QImage::Format_RGB32);
            Colour c = ColourOf(id);
            image.fill(QColor(c.r, c.g, c.b));
            return QImageSurface::ForImage(std::move(image), rig.screen->codePage);
        };
        // The rig loaded its clock images when it was built, before this loader was set, so they
        // have to be loaded again to get the plain ones.
        rig.view->LoadClockImages();
        rig.doc->m_clock.Reset(12, 34, 5);
    }

    void DrawPanel()
    {
        auto surface = rig.screen->MakeSurface();
        rig.view->DrawStatusPanel(*surface, PanelDraw::Counters);
    }
    // The images seen in the seven cells, by resource number.
    std::vector<Colour> Cells() const
    {
        std::vector<Colour> cells;
        for (int32_t k = 0; k < 7; ++k) {
            // Cells are 13 by 23 and lie side by side from (32, 21); cell 3 starts at x 71. Equal
            // colours in opposite corners mean that one image fills the whole cell.
            Colour topLeft = rig.screen->At(32 + k * 13, 21);
            EXPECT_EQ(rig.screen->At(32 + k * 13 + 12, 21 + 22), topLeft) << "cell " << k;
            cells.push_back(topLeft);
        }
        return cells;
    }
    static std::vector<Colour> Expected(std::initializer_list<int32_t> ids)
    {
        std::vector<Colour> colours;
        for (int32_t id : ids)
            colours.push_back(ColourOf(id));
        return colours;
    }
};

TEST_F(ClockCells, DigitSetFollowsTheGameState)
{
    // For 12:34.5 the cells are 1, 2, separator, 3, 4, separator, 5. Bright digits count up from
    // 225 and dim ones from 237, with separators 251 and 247.
    const auto bright = Expected({226, 227, 251, 228, 229, 251, 230});
    const auto dim = Expected({238, 239, 247, 240, 241, 247, 242});
    struct Case {
        int32_t running, countdown, gameOver;
        const std::vector<Colour>* cells;
    } cases[] = {
        {0, 0, 0, &dim},
        {1, 0, 0, &bright},
        {0, 1, 0, &bright},
        {0, 0, 1, &bright},
    };
    for (const Case& c : cases) {
        rig.doc->m_bRunning = c.running;
        rig.doc->m_bCountdown = c.countdown;
        rig.doc->m_bGameOver = c.gameOver;
        DrawPanel();
        EXPECT_EQ(Cells(), *c.cells) << c.running << c.countdown << c.gameOver;
        // Frame around the cells, and nothing past the seventh cell.
        EXPECT_EQ(rig.screen->At(8, 10), ColourOf(250));
        EXPECT_EQ(rig.screen->At(32 + 7 * 13, 21), ColourOf(250));
        EXPECT_EQ(rig.screen->At(32, 20), ColourOf(250));
    }
}

TEST_F(ClockCells, InactiveViewUsesTheGreyFrame)
{
    rig.view->OnKillFocus();
    DrawPanel();
    EXPECT_EQ(rig.screen->At(8, 10), ColourOf(252));
    // The frame is 143 by 47 at (8, 10), so its last pixel is (150, 56) and the next one
    // diagonally is already outside.
    EXPECT_EQ(rig.screen->At(150, 56), ColourOf(252));
    EXPECT_NE(rig.screen->At(151, 57), ColourOf(252));
}

TEST_F(ClockCells, ClockTheCellsCannotShowLeavesOnlyTheFrame)
{
    // Each clock has one value out of range: 100 minutes and 140 seconds would need a tens digit
    // above 9, and a negative value has no digit image. One such value blanks all seven cells, not
    // just its own.
    const std::array<int32_t, 3> clocks[] = {{100, 0, 0}, {-1, 5, 5}, {3, 140, 0}, {3, 5, -2}};
    for (auto [minutes, seconds, tenths] : clocks) {
        rig.doc->m_clock.m_nMinutes = minutes;
        rig.doc->m_clock.m_nSeconds = seconds;
        rig.doc->m_clock.m_nTenths = tenths;
        DrawPanel();
        EXPECT_EQ(Cells(), std::vector<Colour>(7, ColourOf(250))) << minutes << ":" << seconds << "." << tenths;
    }
}

TEST_F(ClockCells, ClockImagesAreLoadedOnceWithTheirSizes)
{
    EXPECT_EQ(rig.view->m_szDigitImage, (Size{13, 23}));
    EXPECT_EQ(rig.view->m_szFrameImage, (Size{143, 47}));
    // Ten bright digits, ten dim ones, the dim and the bright separator, then the two frames: 24
    // images.
    const std::vector<int32_t> ids = {225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 237, 238,
                                      239, 240, 241, 242, 243, 244, 245, 246, 247, 251, 250, 252};
    // Only the last 24 are compared, because the load at the rig's construction is in the list as
    // well.
    std::vector<int32_t> loaded(rig.host.loadedImages.end() - 24, rig.host.loadedImages.end());
    EXPECT_EQ(loaded, ids);
    const size_t before = rig.host.loadedImages.size();
    DrawPanel();
    EXPECT_EQ(rig.host.loadedImages.size(), before);
}

}  // namespace
