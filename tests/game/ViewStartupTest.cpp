// The view's initial update, the logo link, the window drag and the help.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ResourceIds.h"
#include "rig/HeadlessGame.h"

namespace {

// Edges are left, top, right, bottom. The right and bottom ones lie outside the link: x runs from
// 13 to 146 and y from 404 to 462, so a click at x = 147 or y = 463 already misses it.
constexpr Rect kLogoLink{13, 404, 147, 463};
// The trailing space in these three texts is part of what is compared, so it must match the view's
// text exactly.
const char* kFirstRun = "程序第一次运行，是否访问在线帮助文档？ ";
const char* kUpdated = "程序版本已成功更新，是否访问在线帮助文档？ ";
const char* kLater = "好的，下次您可以用帮助菜单来获得帮助。 ";

// Each test gets a new fixture and with it a new game, so the recorded boxes, addresses and timers
// start afresh.
class ViewStartup : public testing::Test, public HeadlessGame {
protected:
    ViewStartup()
    {
        app.m_bDataLoaded = 1;  // the start-up load has nothing to do here
        app.m_strHelpUrl = "https://help.example/";
        app.m_strHomeUrl = "https://home.example/";
        view->m_rcLogoLink = kLogoLink;
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : host.messageBoxes)
            texts.push_back(box.text);
        return texts;
    }
};

// One start-up: the save count and version found, the answer given to a question, and the exact
// boxes and opened addresses expected, in order.
struct StartCase {
    const char* name;
    int32_t saveCount;
    int32_t savedVersion;
    MessageAnswer answer;
    std::vector<std::string> boxes;
    std::vector<std::string> opened;
};

// Lets a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartQuestions : public ViewStartup, public testing::WithParamInterface<StartCase> {};

TEST_P(StartQuestions, AskWhatTheSaveFileCallsFor)
{
    const StartCase& c = GetParam();
    app.m_nSaveCount = c.saveCount;
    doc->m_nSavedVersion = c.savedVersion;
    // Queued in every case, though the last two cases expect no box and so leave it unused.
    host.messageAnswers.push_back(c.answer);
    view->OnInitialUpdate();
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_EQ(host.openedAddresses, c.opened);
    for (const auto& box : host.messageBoxes)
        EXPECT_EQ(box.icon, MessageIcon::Warning);
    if (!host.messageBoxes.empty()) {
        EXPECT_EQ(host.messageBoxes[0].buttons, MessageButtons::YesNo);
    }
    // A second box appears only after a No. It just tells the player where help is found, so it
    // has a single button.
    if (host.messageBoxes.size() > 1) {
        EXPECT_EQ(host.messageBoxes[1].buttons, MessageButtons::Ok);
    }
}

// The versions 1721, 1722 and 1723 lie on both sides of the boundary: only the one below 1722
// brings the update question. A save count of 0 takes precedence, since version 0 is also below
// 1722 and yet the first-run text is expected.
INSTANTIATE_TEST_SUITE_P(
    Saves, StartQuestions,
    testing::Values(StartCase{"FirstRunNo", 0, 0, MessageAnswer::No, {kFirstRun, kLater}, {}},
                    StartCase{"FirstRunYes", 0, 0, MessageAnswer::Yes, {kFirstRun}, {"https://help.example/"}},
                    StartCase{"OlderVersionNo", 3, 1721, MessageAnswer::No, {kUpdated, kLater}, {}},
                    StartCase{"OlderVersionYes", 3, 1721, MessageAnswer::Yes, {kUpdated}, {"https://help.example/"}},
                    StartCase{"SameVersion", 3, 1722, MessageAnswer::No, {}, {}},
                    StartCase{"NewerVersion", 3, 1723, MessageAnswer::No, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewStartup, RepaintsEverythingAndPicksTheBlockFontByGroup)
{
    // A non-zero count with version 1722 brings no question, as in the SameVersion case.
    app.m_nSaveCount = 1;
    doc->m_nSavedVersion = 1722;
    doc->m_nGroup = 1;
    view->OnInitialUpdate();
    ASSERT_FALSE(host.invalidations.empty());
    // No rectangle means the whole window.
    EXPECT_EQ(host.invalidations[0], (RecordingHost::Invalidation{std::nullopt, true}));
    EXPECT_EQ(doc->m_logFont.Face(), "\xB7\xC2\xCB\xCE_GB2312");  // 仿宋_GB2312
    EXPECT_TRUE(view->m_fontBlock.has_value());

    doc->m_nGroup = 0;
    // Run again on the same view, so the block font made for group 1 has to be dropped, not merely
    // left unset.
    view->OnInitialUpdate();
    EXPECT_EQ(doc->m_logFont.Face(), "WST_Engl");
    EXPECT_FALSE(view->m_fontBlock.has_value());
}

TEST_F(ViewStartup, AGameOverSequenceGoesOnAlsoBehindTheQuestion)
{
    doc->m_bGameOver = 1;
    // Stays false if no box opens, so the check below also proves that the question was asked. The
    // timer must be started before the box, because the initial update waits there for the answer.
    bool timerRanDuringBox = false;
    host.whileModal = [&] { timerRanDuringBox = host.runningTimers.contains(1); };
    view->OnInitialUpdate();
    EXPECT_TRUE(timerRanDuringBox);
    EXPECT_EQ(host.runningTimers.at(1), 100);
    EXPECT_EQ(doc->m_nTimerId, 1);
}

TEST_F(ViewStartup, NoTimerWithoutAGameOverSequence)
{
    view->OnInitialUpdate();
    EXPECT_TRUE(host.runningTimers.empty());
}

TEST_F(ViewStartup, LogoClickOpensTheHomePageWithItsCue)
{
    view->OnLButtonDown(Point{20, 420});
    EXPECT_EQ(host.openedAddresses, std::vector<std::string>{"https://home.example/"});
    EXPECT_EQ(host.cues, (std::vector<RecordingHost::CueCall>{
                             {kCueLinkClick, CueMode::Yielding}
    }));
    EXPECT_EQ(host.pointerShapes, std::vector<PointerShape>{PointerShape::Wait});
    EXPECT_EQ(host.windowDrags, 0);
}

TEST_F(ViewStartup, ClickElsewhereDragsTheWindow)
{
    // Apart from the first, each point misses the link by a single edge: 12 is one left of it, 147
    // is on the right edge and 463 on the bottom edge.
    for (Point p : {Point{300, 200}, Point{12, 420}, Point{147, 420}, Point{20, 463}})
        view->OnLButtonDown(p);
    EXPECT_EQ(host.windowDrags, 4);
    EXPECT_TRUE(host.openedAddresses.empty());
}

TEST_F(ViewStartup, LateInTheGameOverSequenceAClickOnlyCutsItShort)
{
    doc->m_bGameOver = 1;
    // The first tick that counts as late; at m_nRows itself the click still acts normally, as the
    // second half shows. The point is on the logo, so an ordinary click would have opened the home
    // page.
    doc->m_nSeqTick = doc->m_nRows + 1;
    view->OnLButtonDown(Point{20, 420});
    EXPECT_EQ(doc->m_nSeqTick, doc->m_nRows + 50);
    EXPECT_TRUE(host.openedAddresses.empty());
    EXPECT_EQ(host.windowDrags, 0);

    // Early in the sequence a click is an ordinary click.
    doc->m_nSeqTick = doc->m_nRows;
    view->OnLButtonDown(Point{300, 200});
    EXPECT_EQ(doc->m_nSeqTick, doc->m_nRows);
    EXPECT_EQ(host.windowDrags, 1);
}

TEST_F(ViewStartup, PointerFollowsTheLogoOnlyWithTheFocus)
{
    view->OnMouseMove(Point{20, 420});
    view->OnMouseMove(Point{300, 200});
    EXPECT_EQ(host.pointerShapes, (std::vector<PointerShape>{PointerShape::Link, PointerShape::Move}));
    // Without the focus even a move over the logo sets no shape, so the count stays at the two
    // from before.
    view->m_bActive = 0;
    view->OnMouseMove(Point{20, 420});
    EXPECT_EQ(host.pointerShapes.size(), 2u);
}

TEST_F(ViewStartup, OnlineHelpOpensTheHelpPage)
{
    view->OnHelpOnline();
    EXPECT_EQ(host.openedAddresses, std::vector<std::string>{"https://help.example/"});
}

}  // namespace
