// The view widget: what keys, input-method events and focus changes do to a
// running game.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>

#include "platform/CodePage.h"
#include "platform/qt/QImageSurface.h"
#include "platform/qt/QtHost.h"
#include "rig/HeadlessGame.h"
#include "shell/qt/GameViewWidget.h"

namespace {

class GameViewWidgetTest : public testing::Test, public HeadlessGame {
protected:
    GameViewWidgetTest()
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
    void ShowFocused()
    {
        window.show();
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
    QWidget window;
    GameViewWidget* widget;
};

TEST_F(GameViewWidgetTest, InputMethodCommitIsTypedAndPreeditNeverCounts)
{
    InputMethod(QStringLiteral("zhong"), QString());
    EXPECT_EQ(widget->m_strPreedit, QStringLiteral("zhong"));
    EXPECT_EQ(doc->m_nGot, 0);
    EXPECT_EQ(doc->m_nLost, 0);
    EXPECT_EQ(widget->inputMethodQuery(Qt::ImCursorRectangle).toRect(), QRect(166, 200, 25, 30));

    InputMethod(QString(), QStringLiteral("中"));
    EXPECT_EQ(widget->m_strPreedit, QString());
    EXPECT_EQ(doc->m_nGot, 1);
    EXPECT_EQ(doc->m_nCurCol, 1);
    // The candidate window follows the current block.
    EXPECT_EQ(widget->inputMethodQuery(Qt::ImCursorRectangle).toRect(), QRect(191, 200, 25, 30));
    EXPECT_TRUE(widget->inputMethodQuery(Qt::ImEnabled).toBool());
}

TEST_F(GameViewWidgetTest, PreeditIsDrawnBesideTheCurrentBlockOverThePicture)
{
    QtHost qtHost(widget, codePage);
    Host onQt{qtHost, qtHost, host, qtHost, qtHost, qtHost, qtHost};
    widget->m_pHost = &qtHost;
    view->m_pHost = &onQt;
    ShowFocused();
    qtHost.Invalidate(nullptr, true);
    widget->repaint();
    const QColor field = widget->grab().toImage().pixelColor(200, 210);

    InputMethod(QStringLiteral("zhong"), QString());
    widget->repaint();
    QApplication::processEvents();
    const QImage shown = widget->grab().toImage();
    if (const char* dir = std::getenv("MARLUNE_SHOTS"))
        shown.save(QString::fromLocal8Bit(dir) + QStringLiteral("/preedit.png"));
    // To the right of the block at (166, 200), on white.
    EXPECT_EQ(shown.pixelColor(200, 210), QColor(Qt::white));
    EXPECT_NE(shown.pixelColor(180, 215), QColor(Qt::white));
    // The game's own picture is untouched.
    EXPECT_EQ(qtHost.m_pCanvas->image.pixelColor(200, 210), field);

    InputMethod(QString(), QString());
    widget->repaint();
    QApplication::processEvents();
    EXPECT_EQ(widget->grab().toImage().pixelColor(200, 210), field);
    view->m_pHost = &host;
}

TEST_F(GameViewWidgetTest, KeysAreTypedAndTabStaysInTheGame)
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

TEST_F(GameViewWidgetTest, DeleteSkipsWithoutTypingACharacter)
{
    ShowFocused();
    QTest::keyClick(widget, Qt::Key_Delete);
    EXPECT_EQ(doc->m_nSkips, 1);
    EXPECT_EQ(doc->m_nCurCol, 1);
    // Its DEL text reached nothing: the new current block is not mistyped.
    EXPECT_EQ(doc->m_blocks[kRowStride].m_nState, 0);
}

TEST_F(GameViewWidgetTest, AMenuOpeningDoesNotTakeTheGamesFocus)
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
