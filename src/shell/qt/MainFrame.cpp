#include "shell/qt/MainFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "shell/qt/GameViewWidget.h"
#include "shell/qt/Menus.h"

CMainFrame::CMainFrame(GameViewWidget* view) : m_pViewWidget(view)
{
    // Caption with system menu, minimise and close; no maximise, no sizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Zelvo打字"));
    setCentralWidget(view);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setAcceptDrops(true);

    menuBar()->installEventFilter(this);
    for (const PopupDef& popup : kMainMenu)
        AddPopup(popup);
    for (const PopupDef& popup : kDeveloperMenu)
        m_developerPopups << AddPopup(popup);
    ShowDeveloperMenu(false);

    // The keys are always live so that a disabled command swallows its key
    // instead of letting it through to the view.
    for (const AcceleratorDef& accel : kAccelerators) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(accel.key));
        action->setShortcutContext(Qt::WindowShortcut);
        const int32_t id = accel.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        addAction(action);
    }
}

QMenu* CMainFrame::AddPopup(const PopupDef& popup)
{
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
    AddItems(menu, popup.items);
    return menu;
}

void CMainFrame::AddItems(QMenu* menu, std::span<const MenuItemDef> items)
{
    QActionGroup* choice = nullptr;
    for (const MenuItemDef& item : items) {
        if (item.id == 0 && !item.submenu.empty()) {
            AddItems(menu->addMenu(QString::fromUtf8(item.caption)), item.submenu);
            continue;
        }
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        // QMenu shows the text after the tab as the key column.
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setData(item.id);
        if (item.radio) {
            if (!choice)
                choice = new QActionGroup(menu);
            choice->addAction(action);
        }
        const int32_t id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    // The tips say why an item is greyed.
    menu->setToolTipsVisible(true);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
}

void CMainFrame::UpdateMenu(QMenu* menu)
{
    if (!m_pRoute)
        return;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu())
            continue;  // a submenu updates its items when it opens
        const CommandState state = m_pRoute->Query(action->data().toInt());
        action->setEnabled(state.enabled);
        // A radio item stays checkable, so that it shows as one of a choice.
        action->setCheckable(state.checked || action->actionGroup());
        action->setChecked(state.checked);
        // A menu shows only a tip given: none over an item without one.
        const QString tip = QString::fromStdString(state.tip);
        action->setToolTip(tip);
        action->setStatusTip(tip);
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Checked once the menu bar has handled the key or the focus change.
    if (watched == menuBar() && (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut))
        QTimer::singleShot(0, this, [this] { ReturnKeyboardFromMenuBar(); });
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::ReturnKeyboardFromMenuBar()
{
    QMenuBar* bar = menuBar();
    if (focusWidget() == bar && !bar->activeAction() && !QApplication::activePopupWidget())
        m_pViewWidget->setFocus(Qt::MenuBarFocusReason);
}

bool CMainFrame::RunCommand(int32_t id) { return m_pRoute && m_pRoute->Run(id); }

void CMainFrame::ShowDeveloperMenu(bool show)
{
    for (QMenu* menu : m_developerPopups)
        menu->menuAction()->setVisible(show);
}

void CMainFrame::ActivateFrame()
{
    adjustSize();
    CentreOnScreen();
}

void CMainFrame::CentreOnScreen()
{
    const QScreen* where = screen();
    if (!where)
        return;
    const QRect area = where->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_canClose && !m_canClose())
        event->ignore();
    else
        event->accept();
}

QStringList DroppedPaths(const QMimeData& data)
{
    const QString uriList = QStringLiteral("text/uri-list");
    QList<QUrl> urls;
    // One address a line, lines ending in CR LF, comments starting with #.
    for (const QByteArray& line : data.data(uriList).split('\n')) {
        const QByteArray entry = line.trimmed();
        if (!entry.isEmpty() && !entry.startsWith('#'))
            urls << QUrl::fromEncoded(entry);
    }
    if (urls.isEmpty())
        urls = data.urls();
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData& data = *event->mimeData();
    const QString uriList = QStringLiteral("text/uri-list");
    m_dragPaths = DroppedPaths(data);
    // Some drag sources hand out the list only at the drop.
    if (!m_dragPaths.isEmpty() || (data.hasFormat(uriList) && data.data(uriList).isEmpty()))
        event->acceptProposedAction();
}

void CMainFrame::dragLeaveEvent(QDragLeaveEvent*) { m_dragPaths.clear(); }

void CMainFrame::dropEvent(QDropEvent* event)
{
    // Others (Qt's own drags from another program) no longer hand it out
    // there: the paths read when the drag came in stand for it then.
    QStringList paths = DroppedPaths(*event->mimeData());
    if (paths.isEmpty())
        paths = m_dragPaths;
    m_dragPaths.clear();
    if (paths.isEmpty())
        return;
    OnDropFiles(paths);
    event->acceptProposedAction();
}

void CMainFrame::OnDropFiles(const QStringList& paths)
{
    // Opened once the drop has been answered: opening may ask questions,
    // and the program that dragged should not wait for them.
    QTimer::singleShot(0, this, [this, paths] {
        for (const QString& path : paths)
            if (m_onDropFile)
                m_onDropFile(path);
    });
}
