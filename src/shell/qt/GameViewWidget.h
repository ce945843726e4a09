#pragma once
// The widget the view draws in: it turns Qt's events into the view's calls
// (keys and input-method commits into OnChar codes, key presses into
// OnKeyDown, mouse, focus and paint) and does nothing else. The input
// method's unfinished text is drawn over the row above the current block on
// top of the picture; it never reaches the game, and neither does what the
// input method commits only because the keyboard is leaving the view.
#include <QRect>
#include <QString>
#include <QWidget>

#include "presentation/Layout.h"

class CMarluneDoc;
class CMarluneView;
class CodePage;
class QtHost;

class GameViewWidget : public QWidget {
public:
    static constexpr int kClientWidth = kClientSize.cx;
    static constexpr int kClientHeight = kClientSize.cy;

    GameViewWidget(const CodePage& codePage, QWidget* parent = nullptr);

    // Set once the view exists.
    CMarluneView* m_pView = nullptr;
    QtHost* m_pHost = nullptr;

    const CodePage& m_codePage;
    QString m_strPreedit;

    // Hands typed text to the view, code by code.
    void TypeText(const QString& text);
    // Throws away the input method's unfinished text: what it commits on the
    // way is not typed. Done before any dialog opens over the window.
    void DropPreedit();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void OnFocusChanged(QWidget* now);
    // The game's focus (the view's colours): changed only when it differs.
    void SetGameFocus(bool focus);
    // Whether a commit is the player's: the view has the keyboard (no dialog,
    // menu or other window took it) and no preedit is being dropped.
    bool TakesCommits() const;
    QRect PreeditRect() const;
    // What the input method is told to keep its candidate window clear of:
    // the current block and the preedit box.
    QRect InputRect() const;
    // Tells the input method when that place has moved since it last asked.
    void FollowCurrentBlock();

    QRect m_rcPreeditShown;
    QRect m_rcInputTold;
    bool m_bFocus = false;
    bool m_bDroppingPreedit = false;
};
