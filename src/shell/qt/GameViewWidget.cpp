#include "shell/qt/GameViewWidget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "game/MarluneView.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtHost.h"
#include "shell/qt/KeyInput.h"

namespace {

// Qt moves its focus to an open menu, and to the menu bar while that takes
// the keys (after Esc closed a menu, letters pick menus until a second Esc):
// the player is still in the game's window, so neither is a loss of focus.
bool IsMenuFocus(Qt::FocusReason reason) { return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason; }
bool IsMenu(const QWidget* widget) { return qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget); }

QFont PreeditFont()
{
    QFont font(QString::fromLatin1(kBlockFamily));
    font.setPixelSize(20);
    return font;
}

}  // namespace

GameViewWidget::GameViewWidget(const CodePage& codePage, QWidget* parent) : QWidget(parent), m_codePage(codePage)
{
    setFixedSize(kClientWidth, kClientHeight);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Every pixel comes from the backing image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

void GameViewWidget::TypeText(const QString& text)
{
    for (uint32_t code : CharCodesForText(text, m_codePage))
        m_pView->OnChar(code);
}

void GameViewWidget::keyPressEvent(QKeyEvent* event)
{
    if (!m_pView)
        return;
    m_pView->OnKeyDown(KeyNumberForQtKey(event->key()));
    // Delete is a key, not a character (its text is DEL).
    if (event->key() != Qt::Key_Delete)
        TypeText(event->text());
}

void GameViewWidget::inputMethodEvent(QInputMethodEvent* event)
{
    if (m_pView && !event->commitString().isEmpty() && TakesCommits())
        TypeText(event->commitString());
    if (event->preeditString() != m_strPreedit) {
        m_strPreedit = event->preeditString();
        update(m_rcPreeditShown.united(PreeditRect()));
    }
    event->accept();
}

// The input method flushes its unfinished text as a commit when the focus
// moves: to the widget losing it once the focus has gone (a dialog, another
// window, the menu bar's keyboard mode), or while a menu holds the keyboard.
bool GameViewWidget::TakesCommits() const
{
    return !m_bDroppingPreedit && hasFocus() && !QApplication::activePopupWidget();
}

void GameViewWidget::DropPreedit()
{
    // Resetting flushes the unfinished text as a commit to the focus object;
    // only ours is reset, and its flush dropped.
    if (QGuiApplication::focusObject() == this) {
        m_bDroppingPreedit = true;
        QGuiApplication::inputMethod()->reset();
        m_bDroppingPreedit = false;
    }
    if (!m_strPreedit.isEmpty()) {
        m_strPreedit.clear();
        update(m_rcPreeditShown);
    }
}

void GameViewWidget::showEvent(QShowEvent*)
{
    // A modal dialog opening blocks the whole window: the preedit goes first.
    window()->installEventFilter(this);
}

bool GameViewWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::WindowBlocked)
        DropPreedit();
    return QWidget::eventFilter(watched, event);
}

QRect GameViewWidget::PreeditRect() const
{
    if (m_strPreedit.isEmpty() || !m_pView)
        return QRect();
    const QFontMetrics metrics(PreeditFont());
    const Size box{metrics.horizontalAdvance(m_strPreedit) + 6, metrics.height() + 4};
    return ToQRect(m_pView->PreeditRect(box, Rect{0, 0, width(), height()}));
}

QRect GameViewWidget::InputRect() const
{
    if (!m_pView)
        return QRect();
    return ToQRect(m_pView->CurrentBlockRect()).united(PreeditRect());
}

void GameViewWidget::FollowCurrentBlock()
{
    if (!hasFocus())
        return;
    const QRect place = InputRect();
    if (place == m_rcInputTold)
        return;
    m_rcInputTold = place;
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

QVariant GameViewWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return InputRect();
    case Qt::ImHints: return int(Qt::ImhNoPredictiveText);
    default: return QWidget::inputMethodQuery(query);
    }
}

void GameViewWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_pView && event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        m_pView->OnLButtonDown(Point{p.x(), p.y()});
    }
}

void GameViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pView) {
        const QPoint p = event->position().toPoint();
        m_pView->OnMouseMove(Point{p.x(), p.y()});
    }
}

void GameViewWidget::focusInEvent(QFocusEvent*) { SetGameFocus(true); }

// A menu taking Qt's focus leaves the game its own focus (and its colours).
void GameViewWidget::focusOutEvent(QFocusEvent* event)
{
    if (!IsMenuFocus(event->reason()))
        SetGameFocus(false);
}

// The keyboard going from a menu to anything but the view (another window,
// a dialog, no window of ours) is a loss of focus after all.
void GameViewWidget::OnFocusChanged(QWidget* now)
{
    if (now != this && !(now && IsMenu(now)))
        SetGameFocus(false);
}

void GameViewWidget::SetGameFocus(bool focus)
{
    if (!m_pView || m_bFocus == focus)
        return;
    m_bFocus = focus;
    if (focus)
        m_pView->OnSetFocus();
    else
        m_pView->OnKillFocus();
}

void GameViewWidget::paintEvent(QPaintEvent* event)
{
    if (!m_pHost)
        return;
    CMarluneView* view = m_pView;
    m_pHost->Paint(
        event->region(), [view](Surface& s) { return view->OnEraseBkgnd(s); }, [view](Surface& s) { view->OnPaint(s); });

    const QRect preedit = PreeditRect();
    if (preedit != m_rcPreeditShown) {
        // Make sure the old place is restored and the new one drawn whole.
        update(m_rcPreeditShown.united(preedit));
        m_rcPreeditShown = preedit;
    }
    if (!preedit.isNull()) {
        QPainter painter(this);
        painter.fillRect(preedit, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(preedit.adjusted(0, 0, -1, -1));
        painter.setFont(PreeditFont());
        painter.drawText(preedit.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, m_strPreedit);
    }
    // Every move or change of the current block is drawn: the candidate
    // window follows from here.
    FollowCurrentBlock();
}

bool GameViewWidget::focusNextPrevChild(bool) { return false; }
