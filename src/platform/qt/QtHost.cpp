// The host services on Qt: timers, the clock, images and addresses. Its
// dialogs are in QtDialogs.cpp, its client area in QtClientArea.cpp, its
// pointer and the window drag in QtPointer.cpp.
#include "platform/qt/QtHost.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QTimerEvent>
#include <QUrl>
#include <QWidget>

#include "platform/Surface.h"
#include "platform/qt/ResourceImages.h"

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

void QtHost::OpenAddress(const std::string& address)
{
    const QUrl url(QString::fromUtf8(address), QUrl::StrictMode);
    if (url.isValid() && QDesktopServices::openUrl(url))
        return;
    // Nothing on this desktop opens it: the player can still copy it.
    MessageBox(kNoHandlerText + address, MessageButtons::Ok, MessageIcon::Warning);
}

std::unique_ptr<Surface> QtHost::LoadImage(int32_t resourceId) { return LoadResourceSurface(resourceId, m_codePage); }

int64_t QtHost::Now() { return QDateTime::currentSecsSinceEpoch(); }
