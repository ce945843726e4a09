#pragma once
// The widget the view draws in: it turns Qt's events into the view's calls
// (keys and input-method commits into OnChar codes, key presses into
// OnKeyDown, mouse, focus and paint) and does nothing else. The input
// method's unfinished text is drawn beside the current block on top of the
// picture; it never reaches the game.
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
    // The current block in client pixels (the playfield's corner when there
    // is none).
    QRect CurrentBlockRect() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void OnFocusChanged(QWidget* now);
    // The game's focus (the view's colours): changed only when it differs.
    void SetGameFocus(bool focus);
    QRect PreeditRect() const;
    QRect m_rcPreeditShown;
    bool m_bFocus = false;
};
