#pragma once
// The application's window side: it creates the document, the main frame and
// the view, carries out the command line, opens dropped files, and runs the
// close-time save on every way out (Exit, the close button, a termination
// signal, the end of the desktop session, the loss of the display
// connection). It is also the application's command target: About, Exit and
// New.
#include <QObject>
#include <QStringList>
#include <memory>

#include "platform/CodePage.h"
#include "platform/Commands.h"
#include "platform/SingleCopyLock.h"
#include "platform/qt/ProgramModule.h"
#include "stats/qt/StatsModule.h"

class CMainFrame;
class GameHistory;
class CMarluneApp;
class CMarluneDoc;
class CMarluneView;
class GameViewWidget;
class QSocketNotifier;
class QTranslator;
class QtHost;
struct Host;
class QtSoundCues;

// The application object's name and icon, the toolkit's font, and Qt's own
// words (buttons, file dialogs) in Chinese through `translator`, whatever the
// locale.
void SetUpApplication(QTranslator& translator);

class AppShell : public QObject, public CommandTarget {
public:
    explicit AppShell(CMarluneApp& app);
    ~AppShell() override;

    // The start-up. `file` is the path named on the command line (empty:
    // none). False when the program must end at once: with m_bClosed set it
    // has said why, and m_nExitStatus is its exit status.
    bool InitInstance(const QString& file);

    // Saves the current state, then opens the file as the document; on
    // success the view is set up again and the frame centred again.
    bool OpenDocumentFile(const QString& path);
    enum class Asking { Allowed, No };
    // What every way out of the program keeps, whether the player can be
    // asked or not: the state in the save file (asking what to do when that
    // fails, if allowed), the counts of a game in progress and any game the
    // history could not take before. False when the save failed.
    bool KeepState(Asking asking);
    // The close-time save and check (the window's close, Open, New); false
    // keeps the window open.
    bool SaveModified();
    // The save where no question can be asked (a termination signal, the
    // end of the session, the display gone): when it fails the previous
    // file stays, and the reason goes to stderr and into the exit status.
    // False on failure.
    bool SaveWithoutAsking();
    // Ends the program without its window closing (a termination signal):
    // SaveAtTermination, then the event loops are left.
    void EndWithoutAsking();
    // Routes SIGTERM, SIGINT and SIGHUP into a normal close.
    void CatchTerminationSignals();
    // What every ending without a question keeps (a termination signal, the
    // loss of the display connection): the state is saved once, as
    // SaveWithoutAsking does, and nothing more is saved on the way out; a
    // dialog that the ending closes answers nothing.
    void SaveAtTermination();
    // The display connection is gone: the state is kept as at a termination
    // signal, and the process ends at once with the same status.
    void OnDisplayLost();

    bool OnCommand(int32_t id) override;
    bool OnUpdateCommand(int32_t id, CommandState& state) override;
    // Sees the application's Quit event (the end of the desktop session).
    bool eventFilter(QObject* watched, QEvent* event) override;

    CMarluneApp& m_app;
    CodePage m_codePage;
    GameViewWidget* m_pViewWidget;  // owned by the frame
    std::unique_ptr<CMainFrame> m_pFrame;
    // The services: every one but the cues is the Qt host's; m_pHost
    // bundles them for the view, the document and the about box.
    std::unique_ptr<QtHost> m_pQtHost;
    std::unique_ptr<QtSoundCues> m_pCues;
    std::unique_ptr<Host> m_pHost;
    std::unique_ptr<CMarluneDoc> m_pDoc;
    std::unique_ptr<CMarluneView> m_pView;
    std::unique_ptr<GameHistory> m_pHistory;
    std::unique_ptr<CommandRoute> m_pRoute;
    // Set once nothing more is to be saved on the way out: the state has
    // been saved, or this copy found another one running on its save file.
    bool m_bClosed = false;
    // What the program ends with: 1 once a save without asking has failed or
    // when another copy runs.
    int m_nExitStatus = 0;
    // Held from the start on, so that a second copy leaves the save alone.
    SingleCopyLock m_saveLock;
    // The statistics window's module, loaded when the window is first
    // opened and kept loaded from then on.
    ProgramModule m_statsModule;
    ShowStatsFunction m_pShowStats = nullptr;

private:
    // The view's initial update, then the frame's activation.
    void InitialUpdateFrame();
    void OnFileNew();
    // The statistics window over the history, for the current group; when
    // its module cannot be loaded the player is told so, and the game goes
    // on.
    void OnGameStats();
    // Loads the statistics window's module unless it is loaded; on failure
    // the reason, for the player.
    bool LoadStatsModule(std::string& problem);
    void OnTerminationSignal();
    // Takes the save file's lock; false (having told the player) when
    // another copy holds it.
    bool TakeSaveLock();

    QSocketNotifier* m_pSignalNotifier = nullptr;
};
