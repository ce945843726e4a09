// The application's window side: where its files go, opening a file into the
// running program, New and Exit, and what every way out of the program keeps.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <sqlite3.h>

#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "game/MarluneView.h"
#include "history/GameHistory.h"
#include "platform/ProgramPlaces.h"
#include "platform/recording/RecordingHost.h"
#include "shell/qt/AppShell.h"
#include "shell/qt/MainFrame.h"

namespace {

TEST(ProgramPlaces, ACopyOutsideAnInstallationKeepsEverythingBesideItself)
{
    QTemporaryDir dir;
    const std::string programDir = dir.path().toStdString();
    const ProgramPlaces places = FindProgramPlaces(programDir);
    EXPECT_EQ(places.dataDir, programDir);
    EXPECT_EQ(places.userDir, programDir);
    EXPECT_EQ(places.configDir, programDir);
}

TEST(ProgramPlaces, AnInstalledCopyKeepsItsSaveInTheUsersDataDirectory)
{
    // The user's data and configuration directories as Qt finds them for
    // the program, under a data home and a configuration home of the
    // test's own.
    QTemporaryDir home;
    QTemporaryDir configHome;
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    const QString savedName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    const QString userDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QCoreApplication::setApplicationName(savedName);

    QTemporaryDir dir;
    QFile marker(dir.filePath(kInstalledMarker));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const ProgramPlaces places = FindProgramPlaces(dir.path().toStdString());
    EXPECT_EQ(places.dataDir, dir.path().toStdString());
    EXPECT_EQ(places.userDir, userDir.toStdString());
    EXPECT_TRUE(QDir(userDir).exists());
    EXPECT_EQ(places.configDir, configDir.toStdString());
    EXPECT_TRUE(QDir(configDir).exists());

    // Without a data home, the one under the home directory.
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserDataDir(), QDir::homePath().toStdString() + "/.local/share/" + kApplicationName);
    qputenv("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(UserDataDir(), QDir::homePath().toStdString() + "/.local/share/" + kApplicationName);
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserConfigDir(), QDir::homePath().toStdString() + "/.config/" + kApplicationName);
    for (const auto& [name, saved] : {
             std::pair{"XDG_DATA_HOME",   savedDataHome  },
             {"XDG_CONFIG_HOME", savedConfigHome}
    }) {
        if (saved.isNull())
            qunsetenv(name);
        else
            qputenv(name, saved);
    }
}

// An installed copy reads its data files from the directory its marker
// names: relative to the program's directory (as the install writes it, so
// that the installed tree works wherever it is unpacked) or absolute.
TEST(ProgramPlaces, AnInstalledCopyReadsItsDataFromTheDirectoryItsMarkerNames)
{
    QTemporaryDir home;
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QTemporaryDir root;
    const std::string rootDir = root.path().toStdString();
    const std::string programDir = rootDir + "/usr/lib/games/marlune";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(programDir)));
    const struct {
        const char* marker;
        std::string dataDir;
    } cases[] = {
        {"",                                                             programDir                          },
        {"This copy is installed.\ndata=../../../share/games/marlune\n", rootDir + "/usr/share/games/marlune"},
        {"data=/opt/marlune/data/",                                      "/opt/marlune/data"                 },
        {"data=\n",                                                      programDir                          },
        {"# data=elsewhere\ndata=share\n",                               programDir + "/share"               },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        QFile marker(QString::fromStdString(programDir + "/" + kInstalledMarker));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly | QIODevice::Truncate));
        marker.write(c.marker);
        marker.close();
        EXPECT_EQ(FindProgramPlaces(programDir).dataDir, c.dataDir);
    }
    if (savedDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedDataHome);
}

// A shell whose files all live in a temporary directory, with the start-up
// load done and nothing to ask.
class Shell : public testing::Test {
protected:
    Shell()
    {
        app.m_bDataLoaded = 1;
        app.m_nSaveCount = 1;
        const std::string dir = tmp.path().toStdString();
        shell.m_pDoc->m_strDataDir = shell.m_pDoc->m_strUserDir = dir;
        shell.m_pDoc->m_strSavePath = dir + "/ml17.sav";
        shell.m_pDoc->m_nSavedVersion = app.m_nVersion;
    }
    std::string Path(const char* name) const { return tmp.filePath(QString::fromLatin1(name)).toStdString(); }

    QTemporaryDir tmp;
    CMarluneApp app;
    AppShell shell{app};
};

TEST_F(Shell, OpeningAFileSavesFirstThenReadsItAndCentresTheWindowAgain)
{
    CMarluneDoc& doc = *shell.m_pDoc;
    doc.m_nScore = 77;
    ASSERT_TRUE(doc.OnSaveDocument(Path("other.ml")));
    doc.m_nScore = 5;
    shell.m_pFrame->move(0, 0);

    EXPECT_TRUE(shell.OpenDocumentFile(QString::fromStdString(Path("other.ml"))));
    EXPECT_EQ(doc.m_nScore, 77);
    const QPoint centred = shell.m_pFrame->pos();
    EXPECT_NE(centred, QPoint(0, 0));

    // What was there before went to the save file first.
    RecordingHost host;
    CMarluneDoc before(&app, host);
    ASSERT_TRUE(before.OnOpenDocument(doc.m_strSavePath));
    EXPECT_EQ(before.m_nScore, 5);

    // A file that cannot be opened changes nothing but the save.
    shell.m_pFrame->move(0, 0);
    EXPECT_FALSE(shell.OpenDocumentFile(QString::fromStdString(Path("missing.ml"))));
    EXPECT_EQ(doc.m_nScore, 77);
    EXPECT_EQ(shell.m_pFrame->pos(), QPoint(0, 0));
}

TEST_F(Shell, NewSavesKeepsTheStateAndSetsUpTheViewAgain)
{
    auto visiblePopups = [this] {
        int n = 0;
        for (QAction* action : shell.m_pFrame->menuBar()->actions())
            n += action->isVisible();
        return n;
    };
    EXPECT_EQ(visiblePopups(), 3);
    shell.m_pDoc->m_nScore = 9;
    app.m_bDeveloperMode = 1;
    EXPECT_TRUE(shell.m_pRoute->Run(ID_FILE_NEW));
    EXPECT_EQ(shell.m_pDoc->m_nScore, 9);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(shell.m_pDoc->m_strSavePath)));
    // In developer mode the File and developer popups are there.
    EXPECT_EQ(visiblePopups(), 5);
}

TEST_F(Shell, ExitClosesTheWindowThroughTheSave)
{
    ASSERT_TRUE(shell.InitInstance(QString()));
    ASSERT_TRUE(shell.m_pFrame->isVisible());
    const int32_t saves = app.m_nSaveCount;
    EXPECT_TRUE(shell.m_pRoute->Run(ID_APP_EXIT));
    EXPECT_FALSE(shell.m_pFrame->isVisible());
    EXPECT_EQ(app.m_nSaveCount, saves + 1);
    EXPECT_TRUE(shell.m_bClosed);
}

// A shell with its history beside its save file, in a game that has been
// typed in: one character right, one wrong.
class ShellInGame : public Shell {
protected:
    ShellInGame()
    {
        shell.m_pHistory->m_strPath = Path(kHistoryFile);
        CMarluneDoc& doc = *shell.m_pDoc;
        shell.m_pView->OnGameStart();
        doc.m_bCountdown = 0;
        doc.m_bRunning = 1;
        for (const char* text : {"q", "w"})
            shell.m_pHistory->m_tally.CountRight(reinterpret_cast<const uint8_t*>(text));
    }
    // A number from the history file, as another reader finds it.
    int Count(const char* sql)
    {
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        int n = -1;
        if (sqlite3_open_v2(Path(kHistoryFile).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            n = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return n;
    }
    // The game state the save file holds.
    int32_t SavedGameOver()
    {
        RecordingHost host;
        CMarluneApp other;
        CMarluneDoc saved(&other, host);
        return saved.OnOpenDocument(shell.m_pDoc->m_strSavePath) ? saved.m_bGameOver : -1;
    }
};

// A close without a question (a signal, the session's end) keeps what the
// window's close keeps: the state, and the running game's characters.
TEST_F(ShellInGame, EveryWayOutKeepsTheRunningGamesCharacters)
{
    for (AppShell::Asking asking : {AppShell::Asking::No, AppShell::Asking::Allowed}) {
        shell.m_pHistory->m_db.Close();
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(QString::fromStdString(Path(kHistoryFile) + suffix));
        EXPECT_TRUE(shell.KeepState(asking));
        EXPECT_EQ(Count("SELECT count(*) FROM running_chars"), 2);
        EXPECT_EQ(Count("SELECT count(*) FROM games"), 0);
        EXPECT_EQ(SavedGameOver(), 0);
    }
}

// A termination signal while the name dialog is open after a lost game: the
// program saves the game-over state and ends; the dialog it closes records
// no game.
TEST_F(ShellInGame, ASignalDuringTheNameDialogSavesAndRecordsNoGame)
{
    CMarluneDoc& doc = *shell.m_pDoc;
    doc.m_bRunning = 0;
    doc.m_bGameOver = 1;
    shell.CatchTerminationSignals();
    QTimer::singleShot(300, [] { std::raise(SIGTERM); });
    shell.m_pView->OnGameEnd();
    EXPECT_TRUE(shell.m_bClosed);
    EXPECT_EQ(doc.m_bGameOver, 1);
    EXPECT_EQ(SavedGameOver(), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM games"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM running_chars"), 2);
}

// The end of the desktop session reaches the program as a Quit event once
// its data is committed; with the name dialog open it ends no game either.
TEST_F(ShellInGame, TheSessionsEndDuringTheNameDialogRecordsNoGame)
{
    CMarluneDoc& doc = *shell.m_pDoc;
    doc.m_bRunning = 0;
    doc.m_bGameOver = 1;
    QTimer::singleShot(300, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    // Should the Quit event not end the dialog, the test fails instead of
    // waiting for ever.
    QTimer::singleShot(5000, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    shell.m_pView->OnGameEnd();
    EXPECT_EQ(doc.m_bGameOver, 1);
    EXPECT_EQ(SavedGameOver(), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM games"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM running_chars"), 2);
}

TEST_F(Shell, TheRouteRunsViewDocumentFrameApplication)
{
    ASSERT_EQ(shell.m_pRoute->m_targets.size(), 4u);
    const std::vector<CommandTarget*> order{shell.m_pView.get(), shell.m_pDoc.get(), shell.m_pFrame.get(), &shell};
    EXPECT_EQ(shell.m_pRoute->m_targets, order);
    // Always enabled on the way: help, about, exit; the developer commands
    // only in developer mode.
    for (int32_t id : {ID_HELP_ONLINE, ID_APP_ABOUT, ID_APP_EXIT, ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE})
        EXPECT_TRUE(shell.m_pRoute->Query(id).enabled) << id;
    EXPECT_FALSE(shell.m_pRoute->Query(ID_DEV_EXPORT).enabled);
    app.m_bDeveloperMode = 1;
    EXPECT_TRUE(shell.m_pRoute->Query(ID_DEV_EXPORT).enabled);
}

}  // namespace
