#pragma once
// The host services on Qt for one client widget: timers, message boxes and
// file dialogs, the client area's backing image with its pending repaint,
// cursors, the window drag, addresses, the clock and images. The sound cues
// are QtSoundCues'; the name dialog is the shell's (it overrides AskName).
// Its members are defined by job: QtHost.cpp (timers, clock, images,
// addresses), QtDialogs.cpp, QtClientArea.cpp (the backing image, through
// ClientSurface) and QtPointer.cpp (pointers and the window drag).
//
// The client area is drawn into a persistent backing image. Drawing outside
// a repaint goes straight into it and the touched part is blitted; a repaint
// requested through Invalidate runs the erase and paint callbacks on the
// image (clipped to the invalid rectangle) the next time the widget paints.
// An expose by the window system only blits, so the game's paint handler
// runs exactly when the game asked for it.
#include <QBasicTimer>
#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <map>

#include "platform/Host.h"

class CodePage;
class QImageCanvas;
class QWidget;

// The "name|pattern|name|pattern||" filter list in Qt's "name (patterns);;..."
// form. A name that already ends with its own patterns in parentheses is kept
// as it is; otherwise the patterns are added, so the filter still matches
// exactly what the list says.
QString ToQtFileFilter(const std::string& filter);

// Hands the keyboard back once a dialog has closed: to a dialog still open
// under it, or else to the main window with the keyboard focus on `client`
// (the view). Without a window manager nothing else would.
void ReturnKeyboard(QWidget* client);

// Shown, followed by the address, when no program on the desktop opens it.
constexpr const char* kNoHandlerText = "没有可以打开这个地址的程序。请复制下面的地址，自己在浏览器或邮件程序中打开：\n";

// Our rectangle (right and bottom excluded) as Qt's.
inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

class QtHost : public QObject,
               public Timers,
               public Dialogs,
               public ClientWindow,
               public Desktop,
               public Clock,
               public ImageSource {
public:
    // `client` is the widget the view draws on; its window owns the dialogs.
    QtHost(QWidget* client, const CodePage& codePage);
    ~QtHost() override;

    // Called with the timer's id whenever a timer fires.
    std::function<void(int32_t)> m_onTimer;
    // Whether the message boxes (and the shell's dialogs) draw their own
    // caption, as where the desktop draws none (OwnCaption.h).
    bool m_bOwnCaptions = false;

    int32_t SetTimer(int32_t id, int32_t periodMs) override;
    bool KillTimer(int32_t id) override;
    MessageAnswer MessageBox(const std::string& text, MessageButtons buttons, MessageIcon icon) override;
    void OpenAddress(const std::string& address) override;
    void Invalidate(const Rect* rect, bool erase) override;
    std::unique_ptr<Surface> GetClientSurface() override;
    std::unique_ptr<Surface> LoadImage(int32_t resourceId) override;
    // The platform has no name dialog of its own and answers Cancel; the
    // shell's host shows the game's.
    std::optional<std::string> AskName() override;
    void SetPointer(PointerShape shape) override;
    void BeginWindowDrag() override;
    int64_t Now() override;
    std::optional<std::string> AskOpenFileName(const std::string& filter) override;
    std::optional<std::string> AskSaveFileName(const std::string& filter, const std::string& defaultExtension,
                                               const std::string& suggestedName) override;

    // Called from the client widget's paint event: runs the pending erase and
    // paint on the backing image, then blits `exposed` (client pixels).
    void Paint(const QRegion& exposed, const std::function<bool(Surface&)>& erase,
               const std::function<void(Surface&)>& paint);
    bool HasPendingPaint() const { return m_bInvalid; }

    QWidget* m_pClient;
    const CodePage& m_codePage;

    // The client area's backing image, in device pixels at the screen's
    // ratio; it keeps its painter and fonts from one handler to the next.
    std::shared_ptr<QImageCanvas> m_pCanvas;

    // The pending repaint: the union of the invalidated rectangles.
    bool m_bInvalid = false;
    bool m_bErase = false;
    Rect m_rcInvalid{};

    std::map<int32_t, QBasicTimer> m_timers;

    // The manual window drag, for window systems that cannot move a window
    // for us: the pointer (where the button went down) and window positions
    // when it began.
    QPoint m_ptPress;
    bool m_bDragging = false;
    QPoint m_ptDragPointer;
    QPoint m_ptDragWindow;

protected:
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the backing image again when the client's size or the
    // screen's ratio changed; returns whether it did.
    bool MatchBacking();
    // The pointer of a resource number, loaded once.
    QCursor Cursor(int32_t resourceId, Qt::CursorShape fallback);
    std::map<int32_t, QCursor> m_cursors;
    bool m_bPointerSet = false;
    PointerShape m_lastPointer = PointerShape::Arrow;
};
