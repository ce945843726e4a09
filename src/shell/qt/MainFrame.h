#pragma once
// The main window: fixed size, caption "Zelvo打字", the menu bar, the
// accelerator keys and the view as its only child. Menu items and keys run
// their commands through the command route, which decides each time whether
// a command is enabled.
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <span>

#include "platform/Commands.h"

class GameViewWidget;
class QMenu;
class QMimeData;

// The local files among the addresses that a drag carries. The
// text/uri-list data is read itself: from another program's drag Qt may
// list the format at the drop while urls() comes back empty.
QStringList DroppedPaths(const QMimeData& data);

class CMainFrame : public QMainWindow, public CommandTarget {
public:
    explicit CMainFrame(GameViewWidget* view);

    GameViewWidget* m_pViewWidget;
    // View, document, frame, application.
    const CommandRoute* m_pRoute = nullptr;
    // Asked before the window closes (the document's close-time save);
    // false keeps the window open.
    std::function<bool()> m_canClose;
    // A file dropped on the window.
    std::function<void(const QString&)> m_onDropFile;

    // Sets the size from the client area and centres the window on its
    // screen; called each time a document has been opened into it.
    void ActivateFrame();
    void CentreOnScreen();
    // Shows or hides the File and developer popups.
    void ShowDeveloperMenu(bool show);
    // Opens dropped files one after the other, once the drop itself is over.
    void OnDropFiles(const QStringList& paths);
    // The menu bar takes the keys after Esc has closed a menu (letters pick
    // menus), and keeps the window's keyboard when that ends without a
    // widget to return to (the window was left meanwhile): wherever it holds
    // the keyboard with no menu chosen, the view gets it back, so that
    // letters reach the game and never open a menu.
    void ReturnKeyboardFromMenuBar();
    // Runs a command if the route finds it enabled right now.
    bool RunCommand(int32_t id);
    // Enables and checks the items of a popup by the route.
    void UpdateMenu(QMenu* menu);

    // The frame's own command table is empty.
    bool OnCommand(int32_t) override { return false; }
    bool OnUpdateCommand(int32_t, CommandState&) override { return false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QMenu* AddPopup(const struct PopupDef& popup);
    // A menu's items; a submenu's with its own.
    void AddItems(QMenu* menu, std::span<const struct MenuItemDef> items);
    QList<QMenu*> m_developerPopups;
    // The files of the drag under way, as read when it came in.
    QStringList m_dragPaths;
};
