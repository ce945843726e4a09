// The host on Qt: timers, message boxes, the backing image and its repaint.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/CodePage.h"
#include "platform/Surface.h"
#include "platform/qt/QtHost.h"

namespace {

// A client widget whose paint event goes through the host, counting the
// erase and paint calls and filling with `colour`.
class ProbeWidget : public QWidget {
public:
    ProbeWidget()
    {
        resize(670, 516);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QtHost* host = nullptr;
    int erases = 0;
    int paints = 0;
    Rect eraseClip{};
    Colour colour = RGB(255, 0, 0);
    QRegion exposed;  // of the last paint event

protected:
    void paintEvent(QPaintEvent* event) override
    {
        exposed = event->region();
        host->Paint(
            event->region(),
            [this](Surface& s) {
                ++erases;
                eraseClip = s.GetClipBox();
                return true;
            },
            [this](Surface& s) {
                ++paints;
                s.SelectPen(Pen::Null());
                s.SelectBrush(Brush::Solid(colour));
                s.Rectangle(0, 0, 671, 517);
            });
    }
};

class HostOnQt : public testing::Test {
protected:
    HostOnQt() : host(&widget, codePage) { widget.host = &host; }
    QColor Pixel(int x, int y) { return widget.grab().toImage().pixelColor(x, y); }
    // Shows the widget; its first paint draws everything once.
    void Show()
    {
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        QApplication::processEvents();
        EXPECT_EQ(widget.paints, 1);
        widget.erases = widget.paints = 0;
    }

    CodePage codePage;
    ProbeWidget widget;
    QtHost host;
};

TEST_F(HostOnQt, TimersTickWithTheirIdsUntilKilled)
{
    std::vector<int32_t> ticks;
    host.m_onTimer = [&ticks](int32_t id) { ticks.push_back(id); };
    auto count = [&ticks](int32_t id) { return std::count(ticks.begin(), ticks.end(), id); };
    EXPECT_EQ(host.SetTimer(1, 10), 1);
    EXPECT_EQ(host.SetTimer(2, 25), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(1) >= 3 && count(2) >= 1; }, 5000));
    EXPECT_TRUE(host.KillTimer(1));
    EXPECT_FALSE(host.KillTimer(1));
    EXPECT_FALSE(host.KillTimer(7));
    ticks.clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(2) >= 2; }, 5000));
    EXPECT_EQ(count(1), 0);
}

TEST_F(HostOnQt, MessageBoxHasTheCaptionIconAndButtonsAndTimersGoOnBehindIt)
{
    int ticks = 0;
    host.m_onTimer = [&ticks](int32_t) { ++ticks; };
    host.SetTimer(1, 5);
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // Looks at the box once it is open, and answers it once the timer has
    // ticked a few times behind it (or after five seconds).
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || (ticks < 3 && waited.elapsed() < 5000))
            return;
        title = box->windowTitle();
        icon = box->icon();
        buttons = int(box->buttons().size());
        box->button(QMessageBox::No)->click();
    });
    poll.start(10);
    ticks = 0;
    EXPECT_EQ(host.MessageBox("程序第一次运行", MessageButtons::YesNo, MessageIcon::Warning), MessageAnswer::No);
    EXPECT_EQ(title, QStringLiteral("Marlune"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, 2);
    EXPECT_GE(ticks, 3);
}

TEST_F(HostOnQt, MessageBoxAnswersOkAndYes)
{
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(host.MessageBox("好的", MessageButtons::Ok, MessageIcon::Information), MessageAnswer::Ok);
    QTimer::singleShot(0, [] {
        qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(host.MessageBox("?", MessageButtons::YesNo, MessageIcon::Question), MessageAnswer::Yes);
}

TEST_F(HostOnQt, EscDoesNothingOnAYesNoQuestionAndClosesAnOkBox)
{
    // Presses Esc on the box, then notes whether it is still open and
    // answers it with its own button.
    bool stillOpen = false;
    auto pressEscThenAnswer = [&stillOpen](QMessageBox::StandardButton answer) {
        QTimer::singleShot(0, [&stillOpen, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Escape);
            QApplication::processEvents();
            stillOpen = QApplication::activeModalWidget() == box && box->isVisible();
            if (stillOpen)
                box->button(answer)->click();
        });
    };
    pressEscThenAnswer(QMessageBox::Yes);
    EXPECT_EQ(host.MessageBox("程序第一次运行，是否访问在线帮助文档？ ", MessageButtons::YesNo, MessageIcon::Warning),
              MessageAnswer::Yes);
    EXPECT_TRUE(stillOpen) << "Esc answered the question";

    pressEscThenAnswer(QMessageBox::Ok);
    EXPECT_EQ(host.MessageBox("好的", MessageButtons::Ok, MessageIcon::Warning), MessageAnswer::Ok);
    EXPECT_FALSE(stillOpen) << "Esc did not close the OK box";
}

TEST_F(HostOnQt, AnAddressNothingOpensIsShownToThePlayer)
{
    // The offscreen platform opens no address at all.
    QString shown;
    auto noteAndClose = [&shown] {
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
    };
    noteAndClose();
    host.OpenAddress("https://zelvo.test/help/");
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\nhttps://zelvo.test/help/"))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(kNoHandlerText))) << shown.toStdString();
}

TEST_F(HostOnQt, InvalidateRunsEraseAndPaintOnceOnTheInvalidArea)
{
    Show();
    host.Invalidate(nullptr, true);
    widget.repaint();
    EXPECT_EQ(widget.erases, 1);
    EXPECT_EQ(widget.paints, 1);
    EXPECT_EQ(Pixel(300, 300), QColor(255, 0, 0));

    // An expose alone only shows the picture again.
    widget.repaint();
    EXPECT_EQ(widget.paints, 1);

    // Without erase: paint only, and confined to the rectangle.
    widget.colour = RGB(0, 0, 255);
    const Rect part{10, 20, 30, 40};
    host.Invalidate(&part, false);
    widget.repaint();
    EXPECT_EQ(widget.erases, 1);
    EXPECT_EQ(widget.paints, 2);
    EXPECT_EQ(Pixel(10, 20), QColor(0, 0, 255));
    EXPECT_EQ(Pixel(29, 39), QColor(0, 0, 255));
    EXPECT_EQ(Pixel(30, 40), QColor(255, 0, 0));

    // Two requests before the paint make one paint on their union.
    const Rect a{0, 0, 10, 10}, b{100, 100, 110, 120};
    host.Invalidate(&a, true);
    host.Invalidate(&b, false);
    widget.repaint();
    EXPECT_EQ(widget.erases, 2);
    EXPECT_EQ(widget.paints, 3);
    EXPECT_EQ(widget.eraseClip, (Rect{0, 0, 110, 120}));
}

TEST_F(HostOnQt, DrawingOutsideARepaintReachesTheScreen)
{
    Show();
    {
        std::unique_ptr<Surface> surface = host.GetClientSurface();
        surface->SelectPen(Pen::Null());
        surface->SelectBrush(Brush::Solid(RGB(0, 255, 0)));
        surface->Rectangle(50, 60, 72, 82);
    }
    QApplication::processEvents();
    EXPECT_EQ(Pixel(50, 60), QColor(0, 255, 0));
    EXPECT_EQ(Pixel(70, 80), QColor(0, 255, 0));
    EXPECT_EQ(Pixel(71, 81), QColor(255, 0, 0));
    EXPECT_EQ(widget.paints, 0);
}

// A shift of cells is shown as one rectangle, its cells' bounds, beside
// what else the surface drew.
TEST_F(HostOnQt, AShiftReachesTheScreenAsTheBoundsOfItsCells)
{
    Show();
    {
        std::unique_ptr<Surface> surface = host.GetClientSurface();
        surface->SelectPen(Pen::Null());
        surface->SelectBrush(Brush::Solid(RGB(0, 0, 255)));
        surface->Rectangle(200, 110, 251, 131);  // blue at rows 110 to 129
    }
    QApplication::processEvents();
    const Span columns[] = {{200, 224}, {225, 249}};
    const Span rows[] = {{100, 129}, {130, 159}};
    {
        std::unique_ptr<Surface> surface = host.GetClientSurface();
        surface->ShiftCells(columns, rows, -10);
        surface->SelectBrush(Brush::Solid(RGB(0, 255, 0)));
        surface->Rectangle(10, 10, 21, 21);
    }
    QApplication::processEvents();
    EXPECT_EQ(widget.exposed, QRegion(QRect(200, 100, 49, 59)) + QRect(10, 10, 11, 11));
    EXPECT_EQ(Pixel(200, 100), QColor(0, 0, 255));  // from row 110
    EXPECT_EQ(Pixel(200, 119), QColor(0, 0, 255));  // from row 129
    EXPECT_EQ(Pixel(200, 120), QColor(255, 0, 0));  // from row 130
    EXPECT_EQ(Pixel(224, 105), QColor(255, 0, 0));  // between the columns: blue stays below
    EXPECT_EQ(Pixel(224, 115), QColor(0, 0, 255));
}

}  // namespace
