// The host's pointer on Qt: the pointer shapes over the client area and the
// window drag (the window system's, or our own when there is none).
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/ResourceIds.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/ResourceImages.h"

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
