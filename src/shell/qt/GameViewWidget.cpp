#include "shell/qt/GameViewWidget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "document/MarluneDoc.h"
#include "platform/qt/QtHost.h"
#include "game/MarluneView.h"
#include "shell/qt/KeyInput.h"

namespace {

// Qt moves its focus to an open menu, and to the menu bar while that takes
// the keys (after Esc closed a menu, letters pick menus until a second Esc):
// the player is still in the game's window, so neither is a loss of focus.
bool IsMenuFocus(Qt::FocusReason reason) { return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason; }
bool IsMenu(const QWidget* widget) { return qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget); }

QFont PreeditFont()
{
    QFont font(QStringLiteral("AR PL KaitiM GB"));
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
    if (m_pView && !event->commitString().isEmpty())
        TypeText(event->commitString());
    if (event->preeditString() != m_strPreedit) {
        m_strPreedit = event->preeditString();
        update(m_rcPreeditShown.united(PreeditRect()));
    }
    event->accept();
}

QRect GameViewWidget::CurrentBlockRect() const
{
    if (!m_pView)
        return QRect(166, 4, 25, 30);
    const CMarluneDoc& doc = *m_pView->m_pDoc;
    const int index = doc.m_nCurCol * kRowStride + doc.m_nCurRow;
    const Rect field = m_pView->m_rcPlayfield.IsEmpty() ? Rect{166, 4, 666, 512} : m_pView->m_rcPlayfield;
    QRect block(field.left, field.top, 25, 30);
    if (index >= 0 && index < kBlockCount) {
        const QXCharBlock& b = doc.m_blocks[index];
        if (b.m_nWidth > 0 && b.m_nHeight > 0)
            block = QRect(b.m_nLeft, b.m_nTop, b.m_nWidth, b.m_nHeight);
    }
    // A block still below (or above) the playfield: keep the place in view.
    const QRect area(field.left, field.top, field.Width(), field.Height());
    block.moveTop(std::clamp(block.top(), area.top(), area.bottom() - block.height()));
    return block;
}

QRect GameViewWidget::PreeditRect() const
{
    if (m_strPreedit.isEmpty())
        return QRect();
    const QFontMetrics metrics(PreeditFont());
    const QRect block = CurrentBlockRect();
    QRect r(0, block.top(), metrics.horizontalAdvance(m_strPreedit) + 6, std::max(block.height(), metrics.height() + 4));
    // Beside the block: to its right, or to its left near the right edge.
    if (block.right() + 3 + r.width() <= width())
        r.moveLeft(block.right() + 3);
    else
        r.moveRight(block.left() - 3);
    return r;
}

QVariant GameViewWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return CurrentBlockRect();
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
}

bool GameViewWidget::focusNextPrevChild(bool) { return false; }
