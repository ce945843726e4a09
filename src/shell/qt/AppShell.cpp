#include "shell/qt/AppShell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "BuildSettings.h"
#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "game/MarluneView.h"
#include "history/GameHistory.h"
#include "platform/FileSystem.h"
#include "platform/ProgramPlaces.h"
#include "platform/ResourceIds.h"
#include "platform/qt/OwnCaption.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtSoundCues.h"
#include "platform/qt/ResourceImages.h"
#include "platform/qt/ToolkitFont.h"
#include "shell/qt/AboutBoxWidget.h"
#include "shell/qt/DisplayLoss.h"
#include "shell/qt/GameViewWidget.h"
#include "shell/qt/MainFrame.h"
#include "shell/qt/NameDlg.h"

namespace {

// Shown by a second copy started on the save file of a running one; it then
// ends without touching the save.
constexpr const char* kAlreadyRunning = "Zelvo打字已经在运行，请使用已经打开的窗口。";

// The Qt host with the game's own name dialog, placed over the main window.
class ShellHost final : public QtHost {
public:
    ShellHost(QWidget* client, const CodePage& codePage) : QtHost(client, codePage) {}

    std::optional<std::string> AskName() override
    {
        CNameDlg dialog(m_codePage, *this, m_pClient->window());
        if (m_bOwnCaptions)
            GiveOwnCaption(dialog, CaptionButtons::Close);
        const int result = dialog.DoModal();
        ReturnKeyboard(m_pClient);
        if (result != 1)
            return std::nullopt;
        return dialog.m_strName;
    }
};

// A file of the program's own beside it (its modules).
QString ProgramFilePath(const char* name)
{
    return QFile::decodeName(QByteArray::fromStdString(GetProgramDir() + "/" + name));
}

}  // namespace

void SetUpApplication(QTranslator& translator)
{
    QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    // The window's app id on Wayland, by which the desktop finds the entry
    // (and its icon and name) of the running game.
    QGuiApplication::setDesktopFileName(QStringLiteral(MARLUNE_APP_ID));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(LoadResourceImage(kImageProgramIcon))));
    QApplication::setFont(ToolkitFont(QApplication::font()));
    if (translator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
}

AppShell::AppShell(CMarluneApp& app) : m_app(app), m_statsModule(ProgramFilePath(MARLUNE_STATS_MODULE))
{
    m_pViewWidget = new GameViewWidget(m_codePage);
    m_pFrame = std::make_unique<CMainFrame>(m_pViewWidget);
    m_pQtHost = std::make_unique<ShellHost>(m_pViewWidget, m_codePage);
    // Where the desktop draws no captions, the windows draw their own.
    m_pQtHost->m_bOwnCaptions = WindowsNeedOwnCaptions();
    if (m_pQtHost->m_bOwnCaptions)
        GiveOwnCaption(*m_pFrame, CaptionButtons::MinimiseAndClose);
    // The sound module is loaded when the first cue plays, not before.
    m_pCues = std::make_unique<QtSoundCues>(ProgramFilePath(MARLUNE_SOUND_MODULE));
    QtHost& qt = *m_pQtHost;
    m_pHost = std::make_unique<Host>(Host{qt, qt, *m_pCues, qt, qt, qt, qt});

    m_pDoc = std::make_unique<CMarluneDoc>(&m_app, *m_pHost);
    m_pDoc->m_pCodePage = &m_codePage;
    const ProgramPlaces places = FindProgramPlaces(GetProgramDir());
    m_pDoc->m_strDataDir = places.dataDir;
    m_pDoc->m_strUserDir = places.userDir;
    m_pDoc->m_strSavePath = places.userDir + "/" + kSaveFile;
    m_pDoc->m_strSettingsPath = places.configDir + "/" + kFeatureSettingsFile;
    m_pHistory = std::make_unique<GameHistory>(places.userDir + "/" + kHistoryFile);

    m_pView = std::make_unique<CMarluneView>(m_pDoc.get(), &m_app, m_pHost.get());
    m_pView->m_pHistory = m_pHistory.get();
    m_pViewWidget->m_pView = m_pView.get();
    m_pViewWidget->m_pHost = m_pQtHost.get();

    CMarluneView* view = m_pView.get();
    m_pQtHost->m_onTimer = [view](int32_t id) { view->OnTimer(id); };

    m_pRoute = std::make_unique<CommandRoute>(
        std::initializer_list<CommandTarget*>{m_pView.get(), m_pDoc.get(), m_pFrame.get(), this});
    m_pFrame->m_pRoute = m_pRoute.get();
    m_pFrame->m_canClose = [this] { return SaveModified(); };
    m_pFrame->m_onDropFile = [this](const QString& path) { OpenDocumentFile(path); };

    // The end of the desktop session: save before the session manager ends
    // the program, and again on the way out if the window never closed.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        if (!m_bClosed)
            SaveWithoutAsking();
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (!m_bClosed && SaveWithoutAsking())
            m_bClosed = true;
    });
    // The session's end then comes as a Quit event, which ends every event
    // loop, a dialog's too (see eventFilter).
    qApp->installEventFilter(this);
}

bool AppShell::eventFilter(QObject* watched, QEvent* event)
{
    // Kept as at a termination signal before Qt ends the loops, so that a
    // dialog the quit closes answers nothing.
    if (watched == qApp && event->type() == QEvent::Quit)
        SaveAtTermination();
    return QObject::eventFilter(watched, event);
}

AppShell::~AppShell()
{
    WatchDisplayConnection({});
    // The frame and its view widget go first, so that no widget event can
    // reach a view or host that is already gone.
    m_pFrame.reset();
}

bool AppShell::InitInstance(const QString& file)
{
    CatchTerminationSignals();
    WatchDisplayConnection([this] { OnDisplayLost(); });
    if (!TakeSaveLock())
        return false;
    if (file.isEmpty()) {
        m_pDoc->OnNewDocument();
    } else if (!m_pDoc->OnOpenDocument(QFile::encodeName(file).toStdString())) {
        return false;
    }
    InitialUpdateFrame();
    // Ended by a signal while a start-up question was open.
    if (m_bClosed)
        return false;
    m_pFrame->show();
    // The keys work at once, also where no window manager activates the
    // new window.
    ReturnKeyboard(m_pViewWidget);
    return true;
}

void AppShell::InitialUpdateFrame()
{
    m_pView->OnInitialUpdate();
    m_pFrame->ShowDeveloperMenu(m_app.m_bDeveloperMode != 0);
    m_pFrame->ActivateFrame();
}

bool AppShell::OpenDocumentFile(const QString& path)
{
    if (!SaveModified())
        return false;
    m_bClosed = false;
    if (!m_pDoc->OnOpenDocument(QFile::encodeName(path).toStdString()))
        return false;
    InitialUpdateFrame();
    return true;
}

bool AppShell::SaveModified()
{
    const bool ok = KeepState(Asking::Allowed);
    if (ok)
        m_bClosed = true;
    return ok;
}

bool AppShell::SaveWithoutAsking() { return KeepState(Asking::No); }

bool AppShell::KeepState(Asking asking)
{
    bool saved = true;
    if (asking == Asking::Allowed) {
        saved = m_pDoc->SaveModified();
    } else {
        m_pDoc->m_nExportMode = 0;
        int error = 0;
        saved = m_pDoc->WriteDocument(m_pDoc->m_strSavePath, error);
        if (!saved) {
            std::fprintf(stderr, "marlune: cannot save %s: %s; the previous file is left as it was\n",
                         m_pDoc->m_strSavePath.c_str(), DescribeFileError(error).c_str());
            m_nExitStatus = 1;
        }
    }
    // After the save file, which the history never holds up.
    m_pView->KeepHistoryInProgress();
    if (asking == Asking::Allowed)
        m_pView->ReportHistoryProblem();
    return saved;
}

void AppShell::EndWithoutAsking()
{
    SaveAtTermination();
    QCoreApplication::exit(m_nExitStatus);
}

bool AppShell::TakeSaveLock()
{
    // Beside the file the save path leads to, so two links to one save
    // share the lock.
    const std::string& save = m_pDoc->m_strSavePath;
    std::string target;
    if (!m_pDoc->m_files.FollowLinks(save, target))
        target = save;
    if (m_saveLock.Take(target + ".lock") != SingleCopyLock::Result::HeldByAnother)
        return true;
    m_pHost->dialogs.MessageBox(kAlreadyRunning, MessageButtons::Ok, MessageIcon::Warning);
    std::fprintf(stderr, "marlune: already running on %s\n", save.c_str());
    m_bClosed = true;
    m_nExitStatus = 1;
    return false;
}

void AppShell::OnFileNew()
{
    if (!SaveModified())
        return;
    m_bClosed = false;
    m_pDoc->OnNewDocument();
    InitialUpdateFrame();
}

bool AppShell::OnCommand(int32_t id)
{
    switch (id) {
    case ID_APP_ABOUT:
        ShowAboutBox(m_pFrame.get(), m_app, *m_pHost);
        ReturnKeyboard(m_pViewWidget);
        return true;
    case ID_APP_EXIT: m_pFrame->close(); return true;
    case ID_FILE_NEW: OnFileNew(); return true;
    case ID_GAME_STATS: OnGameStats(); return true;
    default: return false;
    }
}

void AppShell::OnGameStats()
{
    std::string problem;
    if (LoadStatsModule(problem))
        m_pShowStats(m_pHistory->m_strPath.c_str(), m_pDoc->m_strDataDir.c_str(), m_pDoc->m_nGroup, m_pFrame.get());
    else
        m_pHost->dialogs.MessageBox("无法打开成绩统计窗口：" + problem + "。游戏照常进行，成绩也照常记入历史。",
                                    MessageButtons::Ok, MessageIcon::Warning);
    ReturnKeyboard(m_pViewWidget);
}

bool AppShell::LoadStatsModule(std::string& problem)
{
    if (m_pShowStats)
        return true;
    m_pShowStats = reinterpret_cast<ShowStatsFunction>(m_statsModule.Entry(kShowStatsEntry));
    const std::string shown = "“" + m_statsModule.m_library.fileName().toStdString() + "”";
    switch (m_statsModule.m_problem) {
    case ProgramModule::Problem::None: break;
    case ProgramModule::Problem::Missing: problem = "找不到程序的组件" + shown; break;
    // The loader's reason names the file.
    case ProgramModule::Problem::NotLoadable:
        problem = "无法载入程序的组件（" + m_statsModule.m_strReason + "）";
        break;
    case ProgramModule::Problem::OtherVersion: problem = "程序的组件" + shown + "来自其他版本的程序"; break;
    }
    return m_pShowStats != nullptr;
}

bool AppShell::OnUpdateCommand(int32_t id, CommandState&)
{
    // Always enabled: the state stays as the route set it.
    return id == ID_APP_ABOUT || id == ID_APP_EXIT || id == ID_FILE_NEW;
}

namespace {

// The write end of the pipe the signal handler reports through. A signal
// handler can reach nothing else; it only writes the signal's number.
int s_signalPipe[2] = {-1, -1};

void OnSignal(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] ssize_t n = write(s_signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void AppShell::CatchTerminationSignals()
{
    if (m_pSignalNotifier || pipe2(s_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_pSignalNotifier = new QSocketNotifier(s_signalPipe[0], QSocketNotifier::Read, this);
    connect(m_pSignalNotifier, &QSocketNotifier::activated, this, [this] { OnTerminationSignal(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void AppShell::OnTerminationSignal()
{
    char bytes[16];
    while (read(s_signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    // No question can be asked now: the state is saved without one, and the
    // program then ends even if a dialog is open.
    EndWithoutAsking();
}

void AppShell::SaveAtTermination()
{
    // A dialog open now is closed by the ending: it answers nothing, and
    // the state is saved as it stands with the dialog open.
    m_pView->m_bEnding = true;
    if (m_bClosed)
        return;
    SaveWithoutAsking();
    m_bClosed = true;
}

void AppShell::OnDisplayLost()
{
    std::fputs("marlune: the connection to the display is lost; the game is saved and ends\n", stderr);
    SaveAtTermination();
    // Qt cannot go on without its display, nor tear its windows down: the
    // process ends here, as Qt would end it, but with the save's status.
    std::fflush(nullptr);
    _exit(m_nExitStatus);
}
