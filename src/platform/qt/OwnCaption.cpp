/*
 * Puts a caption bar and a thin border into a window as two child widgets, once the desktop is
 * found to draw no decorations. GiveOwnCaption makes the window frameless, makes room for both and
 * then creates the bar, which creates the border. From then on the bar follows the window through
 * an event filter: size, title, icon and activation changes reach it there. Painting and pointer
 * handling share the same rectangle methods, so a button is hit exactly where it is drawn.
 */
#include "platform/qt/OwnCaption.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <cstring>
#include <wayland-client.h>

namespace {

constexpr int kIconSize = 16;
constexpr int kButtonSize = 18;
constexpr int kButtonSpacing = 5;
constexpr int kSideMargin = 6;

// Whether the compositor offers server-side decorations (the xdg-decoration
// protocol), which Qt then asks for; without them Qt draws its own.
bool CompositorDecorates()
{
    // A short connection of its own, named by the environment and closed again before returning.
    wl_display* display = wl_display_connect(nullptr);
    // A connection handed down to Qt cannot be opened twice: unknown, and
    // our caption is never one too many (a frameless window asks for none).
    if (!display)
        return false;
    bool offered = false;
    // Static because the registry keeps a pointer to the listener; `data` is the address of
    // `offered`.
    static const wl_registry_listener listener = {
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    // The round trip returns once the compositor has answered everything sent before it, so all
    // globals it offers have passed through the listener by then. Without it `offered` would still
    // be false.
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered;
}

// A thin line round the window, which a frameless window lacks; it lets
// the pointer through.
class Border : public QWidget {
public:
    explicit Border(QWidget& window) : QWidget(&window) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        // A one-pixel outline reaches one pixel beyond its rectangle's width and height, hence the
        // -1: in a window 200 wide it covers columns 0 to 199.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

bool WindowsNeedOwnCaptions()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    // The variable is tested first, so no connection is opened when it already decides.
    return qEnvironmentVariableIntValue("QT_WAYLAND_DISABLE_WINDOWDECORATION") != 0 || !CompositorDecorates();
}

void GiveOwnCaption(QWidget& window, CaptionButtons buttons)
{
    // Only the window's type stays: Qt drops the frameless hint beside a
    // minimise button's.
    window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    const QMargins added(kCaptionBorder, kCaptionBorder + kCaptionHeight, kCaptionBorder, kCaptionBorder);
    if (window.layout()) {
        window.setContentsMargins(window.contentsMargins() + added);
    } else {
        for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(child->pos() + QPoint(added.left(), added.top()));
        // Equal limits mean a fixed size. With margins of 1, 27, 1 and 1, a window of 200 x 100
        // becomes 202 x 128.
        if (window.minimumSize() == window.maximumSize())
            window.setFixedSize(window.minimumSize().grownBy(added));
    }
    // Created last, or the loop above would move the bar along with the window's own children. The
    // window owns it as its parent.
    new CaptionBar(window, buttons);
}

CaptionBar* OwnCaptionOf(const QWidget& window)
{
    // Direct children only, so the caption of a dialog parented to this window is not taken for
    // the window's own.
    return window.findChild<CaptionBar*>(QString(), Qt::FindDirectChildrenOnly);
}

CaptionBar::CaptionBar(QWidget& window, CaptionButtons buttons)
    : QWidget(&window), m_window(window), m_buttons(buttons), m_pBorder(new Border(window))
{
    window.installEventFilter(this);
    setGeometry(kCaptionBorder, kCaptionBorder, window.width() - 2 * kCaptionBorder, kCaptionHeight);
    m_pBorder->setGeometry(window.rect());
}

QRect CaptionBar::CloseRect() const
{
    // In a bar 198 wide and 26 high the button starts at x = 174, y = 4.
    return QRect(width() - kSideMargin - kButtonSize, (height() - kButtonSize) / 2, kButtonSize, kButtonSize);
}

QRect CaptionBar::MinimiseRect() const
{
    if (m_buttons != CaptionButtons::MinimiseAndClose)
        return QRect();
    return CloseRect().translated(-kButtonSize - kButtonSpacing, 0);
}

QRect CaptionBar::IconRect() const { return QRect(kSideMargin, (height() - kIconSize) / 2, kIconSize, kIconSize); }

QRect CaptionBar::TitleRect() const
{
    // QRect::right() is the last column inside, so the + 1 gives the first one past the icon: 6 +
    // 16 + 5 = 27.
    const int left = IconRect().right() + 1 + kButtonSpacing;
    const QRect buttons = MinimiseRect().isNull() ? CloseRect() : MinimiseRect();
    return QRect(left, 0, buttons.left() - kButtonSpacing - left, height());
}

int CaptionBar::TitleWidth() const { return fontMetrics().horizontalAdvance(m_window.windowTitle()); }

void CaptionBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QColor ink =
        palette().color(m_window.isActiveWindow() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    m_window.windowIcon().paint(&painter, IconRect());
    painter.setPen(ink);
    // Centred where it has room, between the icon and the buttons.
    const QRect title = TitleRect();
    const QString text = fontMetrics().elidedText(m_window.windowTitle(), Qt::ElideRight, title.width());
    painter.drawText(title, Qt::AlignCenter, text);

    QPen pen(ink, 2);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing);
    // Floating-point rectangles, as their right and bottom are the true edges and keep the cross
    // symmetric.
    const QRectF cross = QRectF(CloseRect()).adjusted(5, 5, -5, -5);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.bottomLeft(), cross.topRight());
    if (!MinimiseRect().isNull()) {
        const QRectF line = QRectF(MinimiseRect()).adjusted(5, 5, -5, -5);
        painter.drawLine(line.bottomLeft(), line.bottomRight());
    }
}

CaptionBar::Part CaptionBar::PartAt(QPoint point) const
{
    if (CloseRect().contains(point))
        return Part::Close;
    // Without a minimise button this rectangle is null and contains no point.
    if (MinimiseRect().contains(point))
        return Part::Minimise;
    return Part::None;
}

void CaptionBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = PartAt(event->position().toPoint());
    // The compositor carries out the move, since a Wayland client cannot place its own window. The
    // handle is null until the native window exists.
    if (m_pressed == Part::None && m_window.windowHandle())
        m_window.windowHandle()->startSystemMove();
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* event)
{
    // A button acts on release, and only when the pointer is still on the one pressed; sliding off
    // it cancels.
    const Part pressed = m_pressed;
    m_pressed = Part::None;
    if (event->button() != Qt::LeftButton || pressed == Part::None || PartAt(event->position().toPoint()) != pressed)
        return;
    if (pressed == Part::Close)
        m_window.close();
    else
        m_window.showMinimized();
}

// Only watches: the event is passed on, so the window still handles it.
bool CaptionBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(kCaptionBorder, kCaptionBorder, m_window.width() - 2 * kCaptionBorder, kCaptionHeight);
            m_pBorder->setGeometry(m_window.rect());
            break;
        case QEvent::Show:
            // Above what the window made of its own since.
            m_pBorder->raise();
            // Raised after the border, so the bar ends on top.
            raise();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange: update(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
