#pragma once
// The about box on Qt: a borderless modal dialog centred over its owner that
// paints through CAboutDlg on a backing image and forwards the mouse and the
// keys to it. Enter and Esc close it (as OK and Cancel), both with the
// dissolve; so do the close box and a close request of the window system.
#include <QCursor>
#include <QDialog>
#include <memory>

#include "shell/AboutDlg.h"
#include "platform/CodePage.h"

class QImageCanvas;

// Shows the box modally over `owner`; a running game goes on behind it.
void ShowAboutBox(QWidget* owner, CMarluneApp& app, Host& host);

class AboutBoxWidget : public QDialog {
public:
    AboutBoxWidget(QWidget* owner, CMarluneApp& app, Host& host);
    ~AboutBoxWidget() override;

    void accept() override;  // OK, after the dissolve
    void reject() override;  // Cancel, after the dissolve

    // How long the dissolve takes on screen; 0 draws it at once.
    int m_nDissolveMs = 300;

    CodePage m_codePage;
    CAboutDlg m_dlg;
    std::shared_ptr<QImageCanvas> m_pCanvas;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void EnsurePainted();
    void RunDissolve();
    void ShowPointer(PointerShape shape);

    // The pointing hand and the move arrow, loaded once with the box.
    QCursor m_curLink;
    QCursor m_curMove;
    bool m_bPainted = false;
    bool m_bClosing = false;
    // The manual drag, when the window system cannot move the box for us.
    bool m_bDragging = false;
    QPoint m_ptDragOffset;
};
