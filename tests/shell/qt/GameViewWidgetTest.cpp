// The view widget: what keys, input-method events and focus changes do to a
// running game.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/CodePage.h"
#include "platform/qt/QImageSurface.h"
#include "platform/qt/QtHost.h"
#include "rig/HeadlessGame.h"
#include "shell/qt/GameViewWidget.h"

namespace {

class ViewWidget : public testing::Test, public HeadlessGame {
protected:
    ViewWidget()
    {
        widget = new GameViewWidget(codePage, &window);
        widget->m_pView = view.get();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(widget);
        layout->addWidget(new QLineEdit(&window));  // somewhere Tab could go
        // A running game; row 0 reads 中 a b c ...
        for (int col = 0; col < 20; ++col) {
            QXCharBlock& b = Block(0, col);
            b.m_nLeft = view->m_rcPlayfield.left + col * 25;
            b.m_nTop = 200;
            b.m_nWidth = 25;
            b.m_nHeight = 30;
            b.m_szText[0] = uint8_t('a' + col - 1);
        }
        doc->m_blocks[0].m_szText[0] = 0xD6;
        doc->m_blocks[0].m_szText[1] = 0xD0;
        doc->m_blocks[0].m_bCurrent = 1;
        doc->m_bRunning = 1;
    }
    ~ViewWidget() override { view->m_pHost = &host; }

    // The view and the widget draw through a Qt host on the widget; the
    // cues still go to the recording host.
    QtHost& DrawOnQt()
    {
        qtHost = std::make_unique<QtHost>(widget, codePage);
        onQt = std::make_unique<Host>(Host{*qtHost, *qtHost, host, *qtHost, *qtHost, *qtHost, *qtHost});
        widget->m_pHost = qtHost.get();
        view->m_pHost = onQt.get();
        return *qtHost;
    }
    void ShowFocused()
    {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        widget->setFocus();
        QApplication::processEvents();
    }
    void InputMethod(const QString& preedit, const QString& commit)
    {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QApplication::sendEvent(widget, &event);
    }

    CodePage codePage;
    std::unique_ptr<QtHost> qtHost;
    std::unique_ptr<Host> onQt;
    QWidget window;
    GameViewWidget* widget;
};

TEST_F(ViewWidget, InputMethodCommitIsTypedAndPreeditNeverCounts)
{
    ShowFocused();
    InputMethod(QStringLiteral("zhong"), QString());
    EXPECT_EQ(widget->m_strPreedit, QStringLiteral("zhong"));
    EXPECT_EQ(doc->m_nGot, 0);
    EXPECT_EQ(doc->m_nLost, 0);
    // The candidate window keeps clear of the block and the preedit box over it.
    const QRect input = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_TRUE(input.contains(QRect(166, 200, 25, 30))) << input.x() << ", " << input.y();
    EXPECT_EQ(input.bottom(), 229);
    EXPECT_LT(input.top(), 200);

    InputMethod(QString(), QStringLiteral("中"));
    EXPECT_EQ(widget->m_strPreedit, QString());
    EXPECT_EQ(doc->m_nGot, 1);
    EXPECT_EQ(doc->m_nCurCol, 1);
    // The candidate window follows the current block.
    EXPECT_EQ(widget->inputMethodQuery(Qt::ImCursorRectangle).toRect(), QRect(191, 200, 25, 30));
    EXPECT_TRUE(widget->inputMethodQuery(Qt::ImEnabled).toBool());
}

// What the input method flushes as a commit because the keyboard leaves the
// view is not typed, however it leaves; the player's next commit is.
TEST_F(ViewWidget, UnfinishedTextFlushedAsTheKeyboardLeavesIsNotTyped)
{
    QWidget other;
    QMenu menu;
    menu.addAction(QStringLiteral("x"));
    QDialog dialog(&window);
    struct Way {
        const char* name;
        std::function<void()> leave, back;
    } ways[] = {
        {"another window",
         [&] {
             other.show();
             other.activateWindow();
             QApplication::setActiveWindow(&other);
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         },
         [&] { other.hide(); }},
        {"a menu", [&] { menu.popup(QPoint(0, 0)); }, [&] { menu.hide(); }},
        {"a modal dialog",
         [&] {
             dialog.setModal(true);
             dialog.show();
             // The preedit is gone before the dialog has the keyboard.
             EXPECT_EQ(widget->m_strPreedit, QString());
             dialog.activateWindow();
             QApplication::setActiveWindow(&dialog);
         },
         [&] { dialog.hide(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ShowFocused();
        InputMethod(QStringLiteral("guo"), QString());
        way.leave();
        QApplication::processEvents();
        InputMethod(QString(), QStringLiteral("guo"));
        EXPECT_EQ(widget->m_strPreedit, QString());
        EXPECT_EQ(doc->m_nLost, 0);
        EXPECT_EQ(doc->m_nGot, 0);
        way.back();
    }
    ShowFocused();
    InputMethod(QString(), QStringLiteral("中"));
    EXPECT_EQ(doc->m_nGot, 1);
}

TEST_F(ViewWidget, CandidateWindowIsToldWhenTheRowRises)
{
    QtHost& qtHost = DrawOnQt();
    doc->m_nRows = 1;
    doc->m_nStep = 10;
    ShowFocused();
    InputMethod(QStringLiteral("guo"), QString());
    widget->repaint();
    QApplication::processEvents();
    const int32_t top = doc->m_blocks[0].m_nTop;

    int told = 0;
    QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, widget,
                     [&told] { ++told; });
    // One step of the game: the row rises ten pixels and is drawn.
    view->PlayfieldStep(*qtHost.GetClientSurface());
    QApplication::processEvents();
    EXPECT_GE(told, 1);
    EXPECT_EQ(widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottom(), top - 10 + 29);
}

TEST_F(ViewWidget, PreeditIsDrawnOverTheRowAboveAndLeavesTheCurrentRowReadable)
{
    QtHost& qtHost = DrawOnQt();
    ShowFocused();
    qtHost.Invalidate(nullptr, true);
    widget->repaint();
    const QImage before = widget->grab().toImage();

    InputMethod(QStringLiteral("zhongguo"), QString());
    widget->repaint();
    QApplication::processEvents();
    const QImage shown = widget->grab().toImage();
    if (const char* dir = std::getenv("MARLUNE_SHOTS"))
        shown.save(QString::fromLocal8Bit(dir) + QStringLiteral("/preedit.png"));
    // Above the block at (166, 200), on white.
    EXPECT_EQ(shown.pixelColor(168, 173), QColor(Qt::white));
    // The current row, from its block to the right edge, is as it was.
    EXPECT_EQ(shown.copy(166, 200, 500, 30), before.copy(166, 200, 500, 30));
    // The game's own picture is untouched.
    EXPECT_EQ(qtHost.m_pCanvas->image.pixelColor(168, 173), before.pixelColor(168, 173));

    InputMethod(QString(), QString());
    widget->repaint();
    QApplication::processEvents();
    EXPECT_EQ(widget->grab().toImage(), before);
}

TEST_F(ViewWidget, KeysAreTypedAndTabStaysInTheGame)
{
    ShowFocused();
    // As xdotool's typing arrives: the character's code as the key, and its text.
    QKeyEvent chinese(QEvent::KeyPress, 0x4E2D, Qt::NoModifier, QStringLiteral("中"));
    QApplication::sendEvent(widget, &chinese);
    QTest::keyClick(widget, Qt::Key_A);
    EXPECT_EQ(doc->m_nGot, 2);
    QTest::keyClick(widget, Qt::Key_Tab);
    EXPECT_EQ(doc->m_nLost, -1);
    EXPECT_EQ(QApplication::focusWidget(), widget);
}

TEST_F(ViewWidget, DeleteSkipsWithoutTypingACharacter)
{
    ShowFocused();
    QTest::keyClick(widget, Qt::Key_Delete);
    EXPECT_EQ(doc->m_nSkips, 1);
    EXPECT_EQ(doc->m_nCurCol, 1);
    // Its DEL text reached nothing: the new current block is not mistyped.
    EXPECT_EQ(doc->m_blocks[kRowStride].m_nState, 0);
}

TEST_F(ViewWidget, AMenuOpeningDoesNotTakeTheGamesFocus)
{
    ShowFocused();
    ASSERT_EQ(view->m_bActive, 1);
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(widget, &popupOut);
    EXPECT_EQ(view->m_bActive, 1);
    QFocusEvent windowOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(widget, &windowOut);
    EXPECT_EQ(view->m_bActive, 0);
    QFocusEvent windowIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(widget, &windowIn);
    EXPECT_EQ(view->m_bActive, 1);
}

}  // namespace
