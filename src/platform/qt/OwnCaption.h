#pragma once
// The program's own caption for its fixed-size windows where the desktop
// draws none: on Wayland, a compositor without server-side decorations
// (GNOME's, Weston's) leaves the caption to the program, and Qt's own shows
// a maximize button on every window and clips the title to a narrow
// window's width. Our caption holds the window's icon, its whole title and
// the buttons the window has (minimise and close, or close alone); a press
// on it moves the window, as a press on a caption does.
#include <QWidget>

// Whether this program's windows need a caption of their own: on Wayland,
// when the compositor offers no server-side decorations (or Qt's are
// switched off). Asks the compositor once.
bool WindowsNeedOwnCaptions();

enum class CaptionButtons { Close, MinimiseAndClose };

// The caption's height, and its border's width round the window.
constexpr int kCaptionHeight = 26;
constexpr int kCaptionBorder = 1;

// Gives a top-level window that is not shown yet our caption and border:
// it becomes frameless, its contents move down and in by the caption and
// the border (through its layout's margins, or child by child where it has
// no layout), and a fixed size grows by them.
void GiveOwnCaption(QWidget& window, CaptionButtons buttons);

// The caption a window was given (nullptr: none).
class CaptionBar;
CaptionBar* OwnCaptionOf(const QWidget& window);

class CaptionBar : public QWidget {
    Q_OBJECT

public:
    CaptionBar(QWidget& window, CaptionButtons buttons);

    // Where the parts are drawn, in the bar's coordinates.
    QRect IconRect() const;
    QRect TitleRect() const;
    QRect CloseRect() const;
    QRect MinimiseRect() const;  // empty without a minimise button
    // The width the title takes in the caption's font.
    int TitleWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Part { None, Close, Minimise };
    Part PartAt(QPoint point) const;

    QWidget& m_window;
    CaptionButtons m_buttons;
    Part m_pressed = Part::None;
    QWidget* m_pBorder;
};
