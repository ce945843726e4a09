// The main window: caption, size, menus, the enable rule, keys and drops.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <map>

#include "platform/CodePage.h"
#include "platform/Commands.h"
#include "platform/qt/OwnCaption.h"
#include "shell/qt/GameViewWidget.h"
#include "shell/qt/MainFrame.h"
#include "support/ScriptedTarget.h"

namespace {

// Counts the key presses that reach a widget.
class KeyCounter : public QObject {
public:
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // keyClick sends a press and a release; counting presses alone makes one click count as
        // one.
        if (event->type() == QEvent::KeyPress)
            ++presses;
        // Returning false lets the event go on to the widget, so the counter sees keys without
        // changing what they do.
        return false;
    }
};

// The main window with a command route made of a scripted target and the frame itself. A test
// writes into target.states what a command should report and reads from target.ran which ids were
// run.
class MainFrame : public testing::Test {
protected:
    // The initialisers depend on the order of the members: view needs codePage, frame needs view,
    // and route takes the addresses of target and frame. The frame gets its route in the body,
    // when route is complete.
    MainFrame() : view(new GameViewWidget(codePage)), frame(view), route{&target, &frame} { frame.m_pRoute = &route; }
    // The captions of a popup's items; separators as "-".
    static QStringList Captions(QMenu* menu)
    {
        // The text is taken raw, with its & and with the key name after the tab, so the expected
        // lists have to spell both. Separators count as entries, which matters where a test
        // indexes actions().
        QStringList captions;
        for (QAction* action : menu->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }
    QList<QMenu*> VisiblePopups()
    {
        // The order is the menu bar's, and tests index into it: 0 is the game popup, 1 the
        // settings, 2 the help, and 3 and 4 exist only while the developer popups are visible.
        QList<QMenu*> menus;
        for (QAction* action : frame.menuBar()->actions())
            if (action->isVisible())
                menus << action->menu();
        return menus;
    }
    QAction* Item(int32_t id)
    {
        // Looks through the direct items of each popup, hidden popups included, and does not go
        // down into submenus; a test of a submenu takes its items from that menu's actions(). An
        // id that is not found gives null, which the callers here do not expect.
        for (QAction* top : frame.menuBar()->actions())
            for (QAction* action : top->menu()->actions())
                if (!action->isSeparator() && action->data().toInt() == id)
                    return action;
        return nullptr;
    }
    // The window must be active before the view can hold the keyboard focus. A failed ASSERT
    // leaves only this helper, and the calling test runs on.
    void ShowActive()
    {
        frame.show();
        QApplication::setActiveWindow(&frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        view->setFocus();
    }

    CodePage codePage;
    GameViewWidget* view;
    CMainFrame frame;
    ScriptedTarget target;
    CommandRoute route;
};

TEST_F(MainFrame, CaptionSizeAndButtons)
{
    frame.ActivateFrame();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Zelvo打字"));
    // The fixed measure is that of the view, not of the window around it. The equal minimum and
    // maximum on the next line are what keep the user from resizing the frame.
    EXPECT_EQ(view->size(), QSize(670, 516));
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize());
    EXPECT_FALSE(frame.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(MainFrame, OwnCaptionLeavesTheViewItsSize)
{
    // The caption is in place before ActivateFrame runs, and the view must still come out at 670
    // by 516: the caption's height has to be added to the frame, not taken from the view.
    GiveOwnCaption(frame, CaptionButtons::MinimiseAndClose);
    frame.ActivateFrame();
    EXPECT_EQ(view->size(), QSize(670, 516));
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize());
    // bottom() is the last pixel row inside the caption, so the view has to start strictly after
    // it. A caption of 30 rows at the top would have bottom 29, and the view could start at 30.
    EXPECT_GT(view->mapTo(&frame, QPoint(0, 0)).y(), OwnCaptionOf(frame)->geometry().bottom());
}

TEST_F(MainFrame, MainMenuHasItsCaptionsInOrder)
{
    const QList<QMenu*> popups = VisiblePopups();
    ASSERT_EQ(popups.size(), 3);
    EXPECT_EQ(popups[0]->title(), QStringLiteral("游戏(&G)"));
    EXPECT_EQ(Captions(popups[0]), (QStringList{"开始\tF1", "跳过字符\tF3", "暂停/取消暂停\tF4", "结束\tF5",
                                                 "成绩统计...\tF7", "-", "退出(&X)"}));
    EXPECT_EQ(popups[1]->title(), QStringLiteral("设置(&S)"));
    EXPECT_EQ(Captions(popups[1]), (QStringList{"英文组", "中文组", "-", "简单模式", "-", "提示", "练习内容"}));
    // Separators are counted: 0 and 1 are the groups, 2 a separator, 3 the simple mode, 4 a
    // separator, so 5 is the hints submenu.
    QMenu* hints = popups[1]->actions()[5]->menu();
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(Captions(hints), (QStringList{"不提示", "出错时提示", "总是提示", "-", "拼音", "五笔"}));
    // The three choices are one group of radio items; the two kinds are not.
    QActionGroup* choices = hints->actions()[0]->actionGroup();
    ASSERT_NE(choices, nullptr);
    EXPECT_TRUE(choices->isExclusive());
    EXPECT_EQ(choices->actions(), hints->actions().mid(0, 3));
    // Index 4 is the first item after the separator at 3. Without a group it can be checked
    // together with its neighbour.
    EXPECT_EQ(hints->actions()[4]->actionGroup(), nullptr);
    QMenu* practice = popups[1]->actions().last()->menu();
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(Captions(practice), (QStringList{"诗文", "常用字", "易错字", "自选文本..."}));
    EXPECT_EQ(popups[2]->title(), QStringLiteral("帮助(&H)"));
    EXPECT_EQ(Captions(popups[2]), (QStringList{"在线帮助\tF6", "-", "关于本软件(&A)..."}));
}

TEST_F(MainFrame, FileAndDeveloperPopupsOnlyInDeveloperMode)
{
    // The popups come and go by the visibility of their menu bar actions, so the count goes from 3
    // to 5 and back to 3 on the same frame.
    frame.ShowDeveloperMenu(true);
    const QList<QMenu*> popups = VisiblePopups();
    ASSERT_EQ(popups.size(), 5);
    EXPECT_EQ(popups[3]->title(), QStringLiteral("文件(&F)"));
    EXPECT_EQ(Captions(popups[3]),
              (QStringList{"新建(&N)\tCtrl+N", "打开(&O)...\tCtrl+O", "保存(&S)\tCtrl+S", "另存为(&A)..."}));
    EXPECT_EQ(popups[4]->title(), QStringLiteral("dd"));
    EXPECT_EQ(Captions(popups[4]), (QStringList{"-", "整理资源", "导出词组"}));
    frame.ShowDeveloperMenu(false);
    EXPECT_EQ(VisiblePopups().size(), 3);
}

TEST_F(MainFrame, OpeningAPopupAppliesTheRoutesStates)
{
    // A state reads: enabled, checked, and the reason shown when the item is greyed.
    target.states[ID_GROUP_ENGLISH] = {true, true, {}};
    target.states[ID_GROUP_CHINESE] = {false, false, {}};
    target.states[ID_MODE_SIMPLE] = {true, false, {}};
    QMenu* settings = VisiblePopups()[1];
    // The signal is emitted by hand because the states are applied on it; no popup has to appear
    // on the screen.
    emit settings->aboutToShow();
    EXPECT_TRUE(Item(ID_GROUP_ENGLISH)->isEnabled());
    EXPECT_TRUE(Item(ID_GROUP_ENGLISH)->isChecked());
    EXPECT_FALSE(Item(ID_GROUP_CHINESE)->isEnabled());
    EXPECT_TRUE(Item(ID_MODE_SIMPLE)->isEnabled());
    EXPECT_FALSE(Item(ID_MODE_SIMPLE)->isChecked());

    // No handler anywhere on the route: disabled.
    emit VisiblePopups()[0]->aboutToShow();
    EXPECT_FALSE(Item(ID_GAME_START)->isEnabled());

    // The state is asked again when the popup opens again.
    target.states[ID_GROUP_CHINESE] = {true, true, {}};
    target.states[ID_GROUP_ENGLISH] = {true, false, {}};
    emit settings->aboutToShow();
    EXPECT_TRUE(Item(ID_GROUP_CHINESE)->isChecked());
    EXPECT_FALSE(Item(ID_GROUP_ENGLISH)->isChecked());
}

// A submenu's items are one choice, shown as radio items: their states are
// asked when the submenu opens, and a greyed one says why.
TEST_F(MainFrame, ASubmenuOfRadioItemsShowsWhyAnItemIsGreyed)
{
    QMenu* practice = VisiblePopups()[1]->actions().last()->menu();
    ASSERT_NE(practice, nullptr);
    // The states are given in the order of the submenu's items, so items[0] to items[3] below
    // stand for these four commands.
    target.states[ID_PRACTICE_TEXTS] = {true, false, {}};
    target.states[ID_PRACTICE_COMMON] = {true, true, {}};
    target.states[ID_PRACTICE_MISSED] = {false, false, "too few"};
    target.states[ID_PRACTICE_OWN] = {true, false, {}};
    emit VisiblePopups()[1]->aboutToShow();
    // An ordinary item without a handler is disabled, as ID_GAME_START is in the test before. The
    // action that opens a submenu must come through the same refresh enabled, or its items could
    // not be reached.
    EXPECT_TRUE(VisiblePopups()[1]->actions().last()->isEnabled()) << "the submenu itself is never greyed";
    emit practice->aboutToShow();
    const QList<QAction*> items = practice->actions();
    ASSERT_EQ(items.size(), 4);
    ASSERT_NE(items[0]->actionGroup(), nullptr);
    EXPECT_TRUE(items[0]->actionGroup()->isExclusive());
    for (QAction* item : items) {
        EXPECT_EQ(item->actionGroup(), items[0]->actionGroup());
        EXPECT_TRUE(item->isCheckable());
    }
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_EQ(items[2]->toolTip(), QStringLiteral("too few"));
    // Qt menus do not show the tool tips of their actions unless this is switched on, so without
    // it the reason would be set but never seen.
    EXPECT_TRUE(practice->toolTipsVisible());
    items[3]->trigger();
    EXPECT_EQ(target.ran, std::vector<int32_t>{ID_PRACTICE_OWN});
}

TEST_F(MainFrame, ACommandIsAskedAgainRightBeforeItRuns)
{
    target.states[ID_GAME_SKIP] = {true, false, {}};
    emit VisiblePopups()[0]->aboutToShow();
    target.states[ID_GAME_SKIP] = {false, false, {}};  // changed since the menu opened
    // No aboutToShow followed the change, so the item is still enabled and trigger() gets through.
    // Only the second question to the route stops the command.
    Item(ID_GAME_SKIP)->trigger();
    EXPECT_TRUE(target.ran.empty());
    target.states[ID_GAME_SKIP] = {true, false, {}};
    // It runs now without the menu opening again, because the answer at the moment of the trigger
    // decides.
    Item(ID_GAME_SKIP)->trigger();
    EXPECT_EQ(target.ran, std::vector<int32_t>{ID_GAME_SKIP});
}

TEST_F(MainFrame, KeysRunEnabledCommandsAndADisabledCommandSwallowsItsKey)
{
    ShowActive();
    KeyCounter counter;
    // The filter sits on the view, so it counts just the presses that get as far as the view; a
    // key taken as an accelerator earlier does not show up.
    view->installEventFilter(&counter);
    target.states[ID_GAME_START] = {true, false, {}};
    target.states[ID_GAME_SKIP] = {false, false, {}};
    target.states[ID_HELP_ONLINE] = {true, false, {}};

    QTest::keyClick(view, Qt::Key_F1);
    QTest::keyClick(view, Qt::Key_F3);
    QTest::keyClick(view, Qt::Key_F6);
    // F3 belongs to the disabled skip command: it is missing here, and the zero on the next line
    // shows that it did not fall through to the view as typing either.
    EXPECT_EQ(target.ran, (std::vector<int32_t>{ID_GAME_START, ID_HELP_ONLINE}));
    EXPECT_EQ(counter.presses, 0);

    // A key without an accelerator reaches the view.
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(counter.presses, 1);
}

TEST_F(MainFrame, DroppedFilesAreHandedOnAfterTheDrop)
{
    QStringList opened;
    frame.m_onDropFile = [&opened](const QString& path) { opened << path; };
    // The paths are handed on from the event loop, not inside the call: the list is still empty
    // when OnDropFiles returns, and processEvents() delivers both in their order.
    frame.OnDropFiles({"/tmp/a.ml", "/tmp/c.sav"});
    EXPECT_TRUE(opened.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(opened, (QStringList{"/tmp/a.ml", "/tmp/c.sav"}));
}

TEST(DroppedPaths, AreTheLocalFilesOfTheUriList)
{
    const struct {
        QByteArray uriList;
        QStringList paths;
    } cases[] = {
        {"file:///tmp/a.ml\r\nhttps://x.org/b.ml\r\nfile:///tmp/c.sav\r\n", {"/tmp/a.ml", "/tmp/c.sav"}},
        // Comments, a last line without its line end, encoded characters.
        {"# from a file manager\r\nfile:///tmp/score%20table.ml", {"/tmp/score table.ml"}},
        {"file:///tmp/%E4%B8%AD.ml\n", {QStringLiteral("/tmp/中.ml")}},
        {"https://x.org/b.ml\r\n", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        QMimeData data;
        // The bytes are set raw instead of through setUrls(), so the parsing itself is tested:
        // line ends with or without the carriage return, the # comment, and percent codes such as
        // %20 for a space. Web addresses yield no path.
        data.setData(QStringLiteral("text/uri-list"), c.uriList);
        EXPECT_EQ(DroppedPaths(data), c.paths) << c.uriList.constData();
    }
}

TEST_F(MainFrame, ClosingAsksFirstAndARefusalKeepsTheWindow)
{
    ShowActive();
    int asked = 0;
    bool allow = false;
    frame.m_canClose = [&] {
        ++asked;
        return allow;
    };
    // close() returns false when the window refuses it. Each attempt asks m_canClose anew, so the
    // refused and the granted one make two questions.
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    allow = true;
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(asked, 2);
}

}  // namespace
