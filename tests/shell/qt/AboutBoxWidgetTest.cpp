// The about box's Qt dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <functional>

#include "app/MarluneApp.h"
#include "game/Random.h"
#include "platform/ResourceIds.h"
#include "platform/recording/RecordingHost.h"
#include "platform/recording/qt/QtSurfaces.h"
#include "shell/AboutDlg.h"
#include "shell/qt/AboutBoxWidget.h"
#include "support/GeometryPrinters.h"

namespace {

// The Qt dialog: its keys and its close box end in the dissolve.
struct AboutBoxWindow : testing::Test {
    CMarluneApp app;
    RecordingHost host;
    QtSurfaces images{AboutBoxSize()};

    AboutBoxWindow() { images.Attach(host); }

    static void Press(QWidget& w, Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    }
    static void Click(QWidget& w, QPoint at)
    {
        const QPoint global = w.mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &release);
    }
};

TEST_F(AboutBoxWindow, EnterEscAndTheCloseBoxCloseWithTheDissolve)
{
    const struct {
        const char* name;
        std::function<void(AboutBoxWidget&)> act;
        int result;
    } cases[] = {
        {"Enter", [](AboutBoxWidget& w) { Press(w, Qt::Key_Return); }, QDialog::Accepted},
        {"Esc", [](AboutBoxWidget& w) { Press(w, Qt::Key_Escape); }, QDialog::Rejected},
        {"close box", [](AboutBoxWidget& w) { Click(w, QPoint(245, 8)); }, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AboutBoxWidget box(nullptr, app, host);
        box.m_nDissolveMs = 0;
        box.show();
        theRandom.Seed(7);
        host.cues.clear();
        c.act(box);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.result(), c.result);
        RandomGenerator expected{7};
        for (int i = 0; i < 200000; ++i)
            expected.Draw();
        EXPECT_EQ(theRandom.m_nState, expected.m_nState);
        EXPECT_EQ(host.cues, (std::vector<RecordingHost::CueCall>{
                                 {kCueLinkClick, CueMode::Yielding}
        }));
    }
}

TEST_F(AboutBoxWindow, AClickElsewhereKeepsTheBoxOpenAndALinkOpensTheAddress)
{
    AboutBoxWidget box(nullptr, app, host);
    box.show();
    Click(box, QPoint(120, 60));
    Click(box, QPoint(60, 217));
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(host.openedAddresses, std::vector<std::string>{app.m_strHomeUrl});
}

// The box is modal but its loop keeps dispatching timers, so a running game
// goes on behind it.
TEST_F(AboutBoxWindow, TimersKeepFiringWhileTheBoxIsOpen)
{
    AboutBoxWidget box(nullptr, app, host);
    box.m_nDissolveMs = 0;
    int ticks = 0;
    QTimer game;
    // The box closes itself from the third tick; if the ticks stopped while
    // it is open, the fallback closes it after ten seconds and the count
    // falls short.
    QObject::connect(&game, &QTimer::timeout, [&] {
        if (++ticks == 3)
            Press(box, Qt::Key_Escape);
    });
    game.start(10);
    QTimer::singleShot(10000, &box, [&] { Press(box, Qt::Key_Escape); });
    box.exec();
    EXPECT_GE(ticks, 3);
}

}  // namespace
