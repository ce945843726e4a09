#include "shell/qt/DisplayLoss.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <xcb/xcb.h>

namespace {

// How long Qt's thread is held back while the GUI thread saves; the GUI
// thread ends the process long before that.
constexpr unsigned long kSaveWaitSeconds = 20;

// Qt's message handler takes no data of its own: the watch lives here, set
// once at start-up.
std::function<void()> s_onLost;
QtMessageHandler s_previousHandler = nullptr;
std::atomic<bool> s_watching{false};
std::atomic<bool> s_handedOver{false};
bool s_ran = false;  // on the GUI thread only

// Qt's Wayland plug-in says so in a line of its own before it ends the
// process ("... broke. Did the Wayland compositor die?", "... experienced a
// fatal error"); on X11 the connection itself tells.
bool IsConnectionLost(const QString& message)
{
    if (message.startsWith(QLatin1String("The Wayland connection ")))
        return true;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->connection() && xcb_connection_has_error(x11->connection()) != 0;
}

void RunOnLost()
{
    if (s_ran || !s_onLost)
        return;
    s_ran = true;
    s_onLost();
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (s_previousHandler)
        s_previousHandler(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg || !qGuiApp || !IsConnectionLost(message))
        return;
    // Qt ends the process as soon as this returns.
    if (QThread::currentThread() == qGuiApp->thread()) {
        RunOnLost();
        return;
    }
    if (!s_watching)
        return;
    if (!s_handedOver.exchange(true))
        QMetaObject::invokeMethod(qGuiApp, &RunOnLost, Qt::QueuedConnection);
    QThread::sleep(kSaveWaitSeconds);
}

}  // namespace

void WatchDisplayConnection(std::function<void()> onLost)
{
    s_onLost = std::move(onLost);
    s_watching = bool(s_onLost);
    // Installed once: a second watch only changes what is run.
    static const bool installed = [] {
        s_previousHandler = qInstallMessageHandler(OnMessage);
        return true;
    }();
    (void)installed;
}
