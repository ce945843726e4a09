/*
 * Puts the about box on screen by letting CAboutDlg draw on a backing image, which paint events
 * then copy to the window. The mouse handlers first make sure that the box has been painted once,
 * because that paint sets the hot areas CAboutDlg tests. Closing goes through accept or reject,
 * which run the dissolve on the same image before the dialog ends.
 */
#include "shell/qt/AboutBoxWidget.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWindow>

#include "platform/ResourceIds.h"
#include "platform/qt/QImageSurface.h"
#include "platform/qt/ResourceImages.h"

AboutBoxWidget::AboutBoxWidget(QWidget* owner, CMarluneApp& app, Host& host)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_dlg(app, host, m_codePage),
      m_curLink(LoadResourceCursor(kImageLinkPointer, Qt::PointingHandCursor)),
      m_curMove(LoadResourceCursor(kImageMovePointer, Qt::SizeAllCursor))
{
    // With the default 8 x 15 cell this is 254 x 249 pixels: 127 * 8 / 4, and 133 * 15 / 8 rounded
    // down.
    const Size size = AboutBoxSize();
    setFixedSize(size.cx, size.cy);
    // Without tracking, Qt reports moves only while a button is held, and the links would not
    // light up on hover.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A fractional ratio is cut to a whole number: 1.5 gives a canvas of ratio 1.
    const int dpr = std::max(1, int(devicePixelRatio()));
    m_pCanvas = std::make_shared<QImageCanvas>(QSize(size.cx, size.cy), dpr);
    m_dlg.m_setPointer = [this](PointerShape shape) { ShowPointer(shape); };
    ShowPointer(PointerShape::Move);
    if (owner) {
        const QRect frame = owner->window()->frameGeometry();
        move(frame.center() - QPoint(size.cx / 2, size.cy / 2));
    }
}

AboutBoxWidget::~AboutBoxWidget() = default;

void AboutBoxWidget::ShowPointer(PointerShape shape)
{
    switch (shape) {
    case PointerShape::Link: setCursor(m_curLink); break;
    case PointerShape::Move: setCursor(m_curMove); break;
    case PointerShape::Wait: setCursor(Qt::WaitCursor); break;
    case PointerShape::Arrow: setCursor(Qt::ArrowCursor); break;
    }
}

void AboutBoxWidget::EnsurePainted()
{
    if (m_bPainted)
        return;
    // The full paint runs once: the hover highlight and the dissolved pixels live only in the
    // canvas, and another full paint would draw over them.
    m_bPainted = true;
    QImageSurface surface(m_pCanvas, m_codePage);
    m_dlg.OnPaint(surface);
}

void AboutBoxWidget::paintEvent(QPaintEvent*)
{
    EnsurePainted();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_pCanvas->image);
}

void AboutBoxWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging) {
        move(event->globalPosition().toPoint() - m_ptDragOffset);
        return;
    }
    EnsurePainted();
    QImageSurface surface(m_pCanvas, m_codePage);
    const QPoint p = event->position().toPoint();
    m_dlg.OnMouseMove(surface, Point{p.x(), p.y()});
    update();
}

void AboutBoxWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    EnsurePainted();
    const QPoint p = event->position().toPoint();
    switch (m_dlg.OnLButtonDown(Point{p.x(), p.y()})) {
    case AboutPress::OpenedLink: break;
    case AboutPress::Close: reject(); break;
    case AboutPress::Drag:
        if (windowHandle() && windowHandle()->startSystemMove())
            break;
        m_bDragging = true;
        // Keeps the grabbed point under the pointer: a press at (310, 220) on a box at (300, 200)
        // stores (10, 20), which each move subtracts again.
        m_ptDragOffset = event->globalPosition().toPoint() - pos();
        break;
    }
}

void AboutBoxWidget::mouseReleaseEvent(QMouseEvent*) { m_bDragging = false; }

void AboutBoxWidget::keyPressEvent(QKeyEvent* event)
{
    // Without buttons Qt's dialog does nothing for Enter; it acts as OK.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->modifiers()) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc: reject
}

void AboutBoxWidget::RunDissolve()
{
    EnsurePainted();
    QImageSurface surface(m_pCanvas, m_codePage);
    // Show the pixels as they come, spread over m_nDissolveMs, as one
    // synchronous animation (the box closes right after it).
    constexpr int kSteps = 20;
    QElapsedTimer clock;
    clock.start();
    int step = 0;
    m_dlg.Dissolve(surface, [&] {
        ++step;
        // Draws at once; update() would wait for the event loop, which this animation holds up.
        repaint();
        // At 300 ms, step 1 is due at 15 ms and step 20 at 300 ms. Only the time left is slept, so
        // slow drawing does not add to the total.
        const qint64 due = qint64(m_nDissolveMs) * step / kSteps;
        if (clock.elapsed() < due)
            QThread::msleep(static_cast<unsigned long>(due - clock.elapsed()));
    }, CAboutDlg::kDissolvePixels / kSteps);
}

void AboutBoxWidget::accept()
{
    if (!m_bClosing) {
        // Set before the dissolve, so that a further accept or reject goes straight to closing.
        m_bClosing = true;
        RunDissolve();
    }
    QDialog::accept();
}

void AboutBoxWidget::reject()
{
    if (!m_bClosing) {
        m_bClosing = true;
        RunDissolve();
    }
    QDialog::reject();
}

void ShowAboutBox(QWidget* owner, CMarluneApp& app, Host& host)
{
    AboutBoxWidget box(owner, app, host);
    box.exec();
}
