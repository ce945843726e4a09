#include "platform/qt/QtHost.h"

#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QStringList>
#include <QTimerEvent>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ForwardingSurface.h"
#include "platform/ResourceIds.h"
#include "platform/Surface.h"
#include "platform/qt/OwnCaption.h"
#include "platform/qt/QImageSurface.h"
#include "platform/qt/ResourceImages.h"

QString ToQtFileFilter(const std::string& filter)
{
    const QStringList parts = QString::fromUtf8(filter).split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        if (name.isEmpty())
            break;  // the "||" that ends the list
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        const QString own = u'(' + patterns + u')';
        entries << (name.endsWith(own) ? name : name + u' ' + own);
    }
    return entries.join(QStringLiteral(";;"));
}

namespace {

// A message box; a Yes/No question has no way out but its two answers, so
// Esc does nothing on it (Qt would take it for No).
class GameMessageBox : public QMessageBox {
public:
    GameMessageBox(QWidget* parent, bool question) : QMessageBox(parent), m_bQuestion(question) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_bQuestion && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    bool m_bQuestion;
};

// A surface on the client area's backing image that gathers the parts of
// the client area it touched, so that only those are blitted to the screen
// when it is dropped. A tick draws the clock on the left and a block on the
// right: as separate rectangles they are a fraction of the whole window.
class ClientSurface : public ForwardingSurface {
public:
    ClientSurface(std::unique_ptr<QImageSurface> inner, std::function<void(const QRegion&)> done)
        : ForwardingSurface(std::move(inner)), m_done(std::move(done))
    {
    }
    ~ClientSurface() override
    {
        if (!m_done || m_nTouched == 0)
            return;
        QRegion touched;
        for (size_t i = 0; i < m_nTouched; ++i)
            touched += ToQRect(m_touched[i]);
        m_done(touched);
    }

    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        ForwardingSurface::Rectangle(left, top, right, bottom);
        Touch(Rect{left, top, right, bottom});
    }
    void PatBlt(const Rect& rect) override
    {
        ForwardingSurface::PatBlt(rect);
        Touch(rect);
    }
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        ForwardingSurface::Line(x1, y1, x2, y2);
        Touch(Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1});
    }
    void SetPixel(int32_t x, int32_t y, Colour colour) override
    {
        ForwardingSurface::SetPixel(x, y, colour);
        Touch(Rect{x, y, x + 1, y + 1});
    }
    Rect TextOut(int32_t x, int32_t y, std::string_view text) override
    {
        const Rect ink = ForwardingSurface::TextOut(x, y, text);
        Touch(ink);
        return ink;
    }
    void BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Surface& source) override
    {
        ForwardingSurface::BitBlt(x, y, w, h, source);
        Touch(Rect{x, y, x + w, y + h});
    }
    void DrawIcon(int32_t x, int32_t y, const Surface& icon) override
    {
        ForwardingSurface::DrawIcon(x, y, icon);
        const Rect size = icon.GetClientRect();
        Touch(Rect{x, y, x + size.Width(), y + size.Height()});
    }
    void ShiftCells(std::span<const Span> columns, std::span<const Span> rows, int32_t dy) override
    {
        ForwardingSurface::ShiftCells(columns, rows, dy);
        // The cells' bounds: one rectangle for the whole move.
        const Span across = Bounds(columns), down = Bounds(rows);
        Touch(Rect{across.begin, down.begin, across.end, down.end});
    }

private:
    void Touch(const Rect& r)
    {
        const Rect visible = Intersect(r, GetClipBox());
        if (visible.IsEmpty())
            return;
        // Into the rectangle it grows least (one it overlaps or touches
        // does not grow beyond their union), or a new one while there is
        // room: a full redraw's hundreds of calls end up as one rectangle,
        // a tick's clock and block as two.
        size_t best = m_nTouched;
        int64_t bestGrowth = 0;
        for (size_t i = 0; i < m_nTouched; ++i) {
            const Rect joined = Union(m_touched[i], visible);
            const int64_t growth = Area(joined) - Area(m_touched[i]) - Area(visible);
            const bool meets = !Intersect(Inflated(m_touched[i]), visible).IsEmpty();
            if (meets || m_nTouched == m_touched.size()) {
                if (best == m_nTouched || growth < bestGrowth) {
                    best = i;
                    bestGrowth = growth;
                }
            }
        }
        if (best == m_nTouched)
            m_touched[m_nTouched++] = visible;
        else
            m_touched[best] = Union(m_touched[best], visible);
    }
    static Span Bounds(std::span<const Span> spans)
    {
        Span bounds{};
        for (const Span& s : spans)
            if (s.begin < s.end)
                bounds =
                    bounds.begin < bounds.end ? Span{std::min(bounds.begin, s.begin), std::max(bounds.end, s.end)} : s;
        return bounds;
    }
    static int64_t Area(const Rect& r) { return int64_t{r.Width()} * r.Height(); }
    static Rect Inflated(const Rect& r) { return Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}; }

    // The touched parts as a few rectangles; a region union per drawing
    // call cost more than the drawing.
    std::array<Rect, 4> m_touched{};
    size_t m_nTouched = 0;
    std::function<void(const QRegion&)> m_done;
};

}  // namespace

QtHost::QtHost(QWidget* client, const CodePage& codePage) : m_pClient(client), m_codePage(codePage)
{
    m_pClient->installEventFilter(this);
}

QtHost::~QtHost() = default;

int32_t QtHost::SetTimer(int32_t id, int32_t periodMs)
{
    m_timers[id].start(periodMs, Qt::PreciseTimer, this);
    return id;
}

bool QtHost::KillTimer(int32_t id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end() || !it->second.isActive())
        return false;
    it->second.stop();
    return true;
}

void QtHost::timerEvent(QTimerEvent* event)
{
    for (auto& [id, timer] : m_timers) {
        if (timer.timerId() == event->timerId()) {
            if (m_onTimer)
                m_onTimer(id);
            return;
        }
    }
    QObject::timerEvent(event);
}

MessageAnswer QtHost::MessageBox(const std::string& text, MessageButtons buttons, MessageIcon icon)
{
    QWidget* window = m_pClient->window();
    GameMessageBox box(window && window->isVisible() ? window : nullptr, buttons == MessageButtons::YesNo);
    box.setWindowTitle(QStringLiteral("Marlune"));
    box.setText(QString::fromUtf8(text));
    // An address in a box can be copied out of it.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    switch (icon) {
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    }
    if (m_bOwnCaptions)
        GiveOwnCaption(box, CaptionButtons::Close);
    // The nested event loop of exec() keeps the timers ticking behind the box.
    const int answer = box.exec();
    ReturnKeyboard(m_pClient);
    switch (answer) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default:
        // Closed without a button (the program is ending, say): the answer
        // that changes least.
        return buttons == MessageButtons::YesNo         ? MessageAnswer::No
               : buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel
                                                        : MessageAnswer::Ok;
    }
}

void QtHost::OpenAddress(const std::string& address)
{
    const QUrl url(QString::fromUtf8(address), QUrl::StrictMode);
    if (url.isValid() && QDesktopServices::openUrl(url))
        return;
    // Nothing on this desktop opens it: the player can still copy it.
    MessageBox(kNoHandlerText + address, MessageButtons::Ok, MessageIcon::Warning);
}

namespace {

// Qt's raster engine hands a blend of 96 lines or more to its worker
// threads, in pieces of 64 lines: for a plain copy of the window's image the
// hand-over and the wake-ups cost far more than the copy (a quarter of the
// program's time at one tick per row, measured). Copies of at most this many
// device lines stay on the calling thread.
constexpr int kBandLines = 64;

// Draws the part `r` (logical coordinates) of `image` (at `ratio` device
// pixels per logical one) at the same place, a band of lines at a time.
void CopyInBands(QPainter& painter, const QRect& r, const QImage& image, int ratio)
{
    const int bandHeight = std::max(1, kBandLines / ratio);
    for (int top = r.top(); top <= r.bottom(); top += bandHeight) {
        const QRect band(r.left(), top, r.width(), std::min(bandHeight, r.bottom() + 1 - top));
        painter.drawImage(QRectF(band), image,
                          QRectF(band.x() * ratio, band.y() * ratio, band.width() * ratio, band.height() * ratio));
    }
}

}  // namespace

void ReturnKeyboard(QWidget* client)
{
    QWidget* main = client->window();
    QWidget* next = QApplication::activeModalWidget();
    if (!next)
        next = main;
    if (!next->isVisible())
        return;
    next->activateWindow();
    if (next == main)
        client->setFocus(Qt::ActiveWindowFocusReason);
}

void QtHost::Invalidate(const Rect* rect, bool erase)
{
    const Rect whole{0, 0, m_pClient->width(), m_pClient->height()};
    const Rect r = rect ? Intersect(*rect, whole) : whole;
    if (r.IsEmpty())
        return;
    m_bErase = m_bErase || erase;
    m_rcInvalid = Union(m_rcInvalid, r);
    m_bInvalid = true;
    m_pClient->update(ToQRect(r));
}

bool QtHost::MatchBacking()
{
    const int ratio = std::max(1, int(std::ceil(m_pClient->devicePixelRatioF())));
    if (m_pCanvas && m_pCanvas->Dpr() == ratio && m_pCanvas->image.size() == m_pClient->size() * ratio)
        return false;
    m_pCanvas = std::make_shared<QImageCanvas>(m_pClient->size(), ratio);
    return true;
}

std::unique_ptr<Surface> QtHost::GetClientSurface()
{
    if (MatchBacking())
        Invalidate(nullptr, true);
    QWidget* client = m_pClient;
    return std::make_unique<ClientSurface>(std::make_unique<QImageSurface>(m_pCanvas, m_codePage),
                                           [client](const QRegion& r) { client->update(r); });
}

void QtHost::Paint(const QRegion& exposed, const std::function<bool(Surface&)>& erase,
                   const std::function<void(Surface&)>& paint)
{
    // A new screen ratio or size: everything has to be drawn again.
    if (MatchBacking())
        Invalidate(nullptr, true);
    if (m_bInvalid) {
        // Taken before the callbacks run, so that what they invalidate is
        // painted the next time.
        const Rect clip = m_rcInvalid;
        const bool bErase = m_bErase;
        m_bInvalid = m_bErase = false;
        m_rcInvalid = Rect{};
        QImageSurface surface(m_pCanvas, m_codePage);
        surface.LimitTo(clip);
        if (bErase)
            erase(surface);
        paint(surface);
        // Blit later what this paint event does not cover.
        const QRegion rest = QRegion(ToQRect(clip)) - exposed;
        if (!rest.isEmpty())
            m_pClient->update(rest);
    }
    QPainter painter(m_pClient);
    for (const QRect& r : exposed)
        CopyInBands(painter, r, m_pCanvas->image, m_pCanvas->Dpr());
}

std::unique_ptr<Surface> QtHost::LoadImage(int32_t resourceId) { return LoadResourceSurface(resourceId, m_codePage); }

std::optional<std::string> QtHost::AskName() { return std::nullopt; }

void QtHost::SetPointer(PointerShape shape)
{
    // The view sets the pointer on every move; only a change reaches Qt.
    if (m_bPointerSet && shape == m_lastPointer)
        return;
    m_bPointerSet = true;
    m_lastPointer = shape;
    switch (shape) {
    case PointerShape::Arrow: m_pClient->setCursor(Qt::ArrowCursor); break;
    case PointerShape::Wait: m_pClient->setCursor(Qt::WaitCursor); break;
    case PointerShape::Link: m_pClient->setCursor(Cursor(kImageLinkPointer, Qt::PointingHandCursor)); break;
    case PointerShape::Move: m_pClient->setCursor(Cursor(kImageMovePointer, Qt::SizeAllCursor)); break;
    }
}

QCursor QtHost::Cursor(int32_t resourceId, Qt::CursorShape fallback)
{
    auto it = m_cursors.find(resourceId);
    if (it == m_cursors.end())
        it = m_cursors.emplace(resourceId, LoadResourceCursor(resourceId, fallback)).first;
    return it->second;
}

void QtHost::BeginWindowDrag()
{
    QWidget* window = m_pClient->window();
    QWindow* handle = window->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    // No window manager to move the window: follow the pointer ourselves
    // until the button is released.
    // From where the button went down: the pointer may have moved on since.
    m_bDragging = true;
    m_ptDragPointer = m_ptPress;
    m_ptDragWindow = window->pos();
}

bool QtHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pClient && event->type() == QEvent::MouseButtonPress)
        m_ptPress = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    if (m_bDragging && watched == m_pClient) {
        if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            m_pClient->window()->move(m_ptDragWindow + mouse->globalPosition().toPoint() - m_ptDragPointer);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease)
            m_bDragging = false;
    }
    return QObject::eventFilter(watched, event);
}

int64_t QtHost::Now() { return QDateTime::currentSecsSinceEpoch(); }

std::optional<std::string> QtHost::AskOpenFileName(const std::string& filter)
{
    const QString path = QFileDialog::getOpenFileName(m_pClient->window(), QString(), QString(), ToQtFileFilter(filter));
    ReturnKeyboard(m_pClient);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtHost::AskSaveFileName(const std::string& filter, const std::string& defaultExtension,
                                                   const std::string& suggestedName)
{
    QFileDialog dialog(m_pClient->window());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(ToQtFileFilter(filter));
    dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
    if (!suggestedName.empty())
        dialog.selectFile(QString::fromStdString(suggestedName));
    const int result = dialog.exec();
    ReturnKeyboard(m_pClient);
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}
