#pragma once
// The document: every piece of state of the program. The view reads and
// writes these fields directly.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "history/GameRecord.h"
#include "learning/FeatureSettings.h"
#include "learning/HintTable.h"
#include "learning/PracticeStore.h"
#include "platform/Commands.h"
#include "platform/FileSystem.h"
#include "platform/Surface.h"
#include "platform/ZeroedAllocator.h"
#include "records/QXCharBlock.h"
#include "records/QXTimer.h"
#include "records/QXUserInfo.h"

class Archive;
class CMarluneApp;
class CodePage;
struct Host;

constexpr int32_t kBlockCount = 360;      // 20 columns of 18 rows
constexpr int32_t kRowStride = 18;        // index = column x 18 + row
constexpr int32_t kScoreEntries = 40;     // two groups of 20
constexpr int32_t kStoreBytes = 1000000;  // the character store
// The date every save record and character data file carries after its tag.
constexpr int32_t kDateStamp = 20070110;
// The save file's name in the user's directory.
constexpr const char* kSaveFile = "ml17.sav";
// The shipped character data files in the data directory, in the order they
// fill the store; the Chinese group needs both.
constexpr const char* kDataFileNames[] = {"mlchs.dat", "mlchs16.dat"};

// A file whose values would take the document outside its arrays or into an
// endless loop; reported like a file that ends too early.
class DamagedFile : public std::runtime_error {
public:
    DamagedFile() : std::runtime_error("damaged file") {}
};

// What a file holds, told by its tag as the document's reader tells it.
enum class FileKind { Missing, Unreadable, Empty, SaveRecord, CharData, ScoreTable, Unknown };

class CMarluneDoc : public CommandTarget {
public:
    // The host's clock dates the free high-score entries.
    CMarluneDoc(CMarluneApp* app, Host& host);

    CMarluneApp* m_pApp;

    // Game state, in declaration order.
    int32_t m_nReserved = 0;
    int32_t m_bSimpleMode = 0;
    int32_t m_nGroup = 0;
    int32_t m_nPickedLevel = 0;
    int32_t m_nTypeLevel = 0;
    int32_t m_nInterval = 1;
    int32_t m_nStep = 0;
    int32_t m_nLap = 0;
    int32_t m_nSkips = 0;
    int32_t m_nGotPerMinute = 0;
    int32_t m_nLostPerMinute = 0;
    int32_t m_nTimerId = 0;
    int32_t m_bRunning = 0;
    int32_t m_bCountdown = 0;
    int32_t m_bGameOver = 0;
    int32_t m_bFrozen = 0;
    int32_t m_bPaused = 0;
    int32_t m_bRedrawAll = 0;
    int32_t m_bShowScores = 0;
    int32_t m_nSeqTick = 0;
    int32_t m_nInitialInterval = 5;
    int32_t m_nColumns = 20;
    int32_t m_nRows = 18;
    int32_t m_nHeadRow = 0;
    int32_t m_nCurRow = 0;
    int32_t m_nCurCol = 0;
    int32_t m_nScore = 0;
    int32_t m_nGot = 0;
    int32_t m_nLost = 0;

    QXTimer m_clock;
    std::array<QXCharBlock, kBlockCount> m_blocks{};

    // Where the character data files are read (beside the executable) and
    // where the save file and the developer marker live (beside the
    // executable too, unless the shell points it at the user's data
    // directory). Both without a trailing separator.
    std::string m_strDataDir;
    std::string m_strUserDir;
    std::string m_strSavePath;  // where the close-time save goes
    // The settings of the game's own features, read by the start-up load
    // from m_strSettingsPath and written there whole when a choice changes
    // (SaveFeatureSettings). An empty path keeps them in memory only, as
    // the tests and tools do.
    FeatureSettings m_features;
    std::string m_strSettingsPath;
    // The hint table beside the program (m_strDataDir), read whole the first
    // time it is needed (Hints). m_nHintTable: 0 there but not read yet, 1
    // read, -1 missing or damaged, which greys the hint menu items; the
    // player is told why once (m_bHintTableTold).
    HintTable m_hintTable;
    int32_t m_nHintTable = 0;
    int32_t m_bHintTableTold = 0;
    int32_t m_nScoresPerGroup = 20;
    std::array<QXUserInfo, kScoreEntries> m_scores{};
    FontDescription m_logFont;  // height 20, default character set
    int32_t m_nCharOffsetX = 0;
    int32_t m_nCharOffsetY = 0;
    int32_t m_nSavedVersion = 0;
    int32_t m_nExportMode = 0;  // 0 save record, 1 data file, -1 plain text

    // The character store, all zeros beyond its last byte; its pages take
    // memory only once characters are written to them.
    std::vector<uint8_t, ZeroedAllocator<uint8_t>> m_chars =
        std::vector<uint8_t, ZeroedAllocator<uint8_t>>(kStoreBytes);
    int32_t m_nLastByte = -1;
    uint8_t m_byDataMul;
    // The character data files the start-up found sound, read only once the
    // store is first needed; their bytes already count in m_nLastByte.
    std::vector<std::string> m_pendingDataFiles;
    int32_t m_nPendingBytes = 0;
    // The shipped texts' store, its bytes to m_nLastByte, kept here while a
    // practice source's store stands in m_chars (m_bPracticeStore); empty
    // otherwise.
    std::vector<uint8_t> m_textsStore;
    bool m_bPracticeStore = false;

    // The services the document reports through (never null), and the code
    // page it converts names with (set by whoever creates it).
    Host* m_pHost;
    const CodePage* m_pCodePage = nullptr;
    // The way to the disk for every file the document reads or writes.
    FileSystem m_files;
    // Set when the save file did not load at start-up and could not be kept
    // aside either: the reason, and the save then refuses to replace it.
    int32_t m_nSaveAsideError = 0;
    // Whether the save record being written counts as a save (the lifetime
    // save count counts the saves that the closes make, not the others).
    bool m_bCountedSave = true;

    // Character store.
    void AppendChar(uint8_t lead, uint8_t trail);
    void ReadDataFile(Archive& ar);
    void WriteCharStore(Archive& ar, int32_t mode);
    // Reads the data files the start-up left for later, once; silent, as the
    // start-up found them sound (one changed since gives what it still holds).
    void LoadCharStore();
    // Appends the GB2312 hanzi of a GBK or GB18030 text file in their order,
    // stepping over its other characters whole; false when it cannot be read.
    bool ImportText(const std::string& path);
    // The same over bytes already in memory.
    void ImportTextBytes(std::string_view bytes);
    // The start-up check: true when the store holds both data files;
    // otherwise says which is missing and turns to the English group.
    bool CheckStore();

    // Practice sources.
    // What a game of the Chinese group on `source` would draw from: the
    // store's characters, or why it cannot be had. `totals` are the
    // history's totals per character of the group (for 易错字); the own
    // text is m_features.ownTextPath, the common words lie in m_strDataDir.
    PracticeText MakePracticeText(TextSource source, const std::vector<CharCount>& totals, uint32_t seed);
    // The shipped texts' characters, wherever they are kept just now.
    std::string_view TextsStore();
    // Puts a practice store in the place of the store (keeping the texts'
    // aside), or the texts' store back.
    void UsePracticeStore(const std::string& store);
    void UseTextsStore();

    // Files.
    void Serialize(Archive& ar);
    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    // Writes the file as Serialize stores it, showing nothing; false with
    // the reason (an errno value) in `error`, the previous file untouched.
    bool WriteDocument(const std::string& path, int& error);
    // Writes the save file as the close-time save does, showing nothing and
    // without counting a save: what a game's end settled is kept on disk at
    // once, so that a crash after it loses neither the high-score table nor
    // the counters. False with the reason (an errno value) in `error`.
    bool SaveUncounted(int& error);
    bool SaveModified();
    void LoadStartupFiles();
    // Reads m_features from the settings file (the defaults when it is
    // missing or damaged; nothing is asked).
    void LoadFeatureSettings();
    // Writes m_features to the settings file, replacing a damaged one; a
    // failure leaves the previous file and is told on the error output
    // only, as the choice itself holds for this run.
    bool SaveFeatureSettings();
    // The start-up look for the hint table: whether the file is there, not
    // reading it.
    void CheckHintTable();
    // The hint table, read on the first call; nullptr when it is missing or
    // damaged.
    const HintTable* Hints();
    // Whether the settings ask for a hint of any kind.
    bool HintsWanted() const;
    // Tells the player, the first time only, that the hint table is missing
    // or damaged.
    void TellHintTableUnusable();
    // A character data file at start-up: one whose header shows a sound file
    // that the store takes whole is only noted, its bytes counted; any other
    // is read at once, with the messages its reading gives.
    void OpenDataFile(const std::string& path);
    // Every shipped character data file of the data directory, in order, as
    // OpenDataFile takes it.
    void OpenDataFiles();
    // The kind of the file at `path`; for Missing and Unreadable `error`
    // gets the reason.
    FileKind KindOfFile(const std::string& path, int* error = nullptr) const;
    // Keeps the bytes of a save file that did not load beside it, so that
    // the next save does not lose them.
    void KeepUnloadedSaveAside();
    // The save record ("MLAS") without its tag, in either direction.
    void SerializeSaveRecord(Archive& ar);
    // Shows a single-OK warning box through the host.
    void ShowMessage(const std::string& text);
    void OnFileSaveAs();

    // High-score table.
    int32_t FindScoreSlot(const std::string& name, int32_t score);
    int32_t SortScores();
    void SwapScores(QXUserInfo& a, QXUserInfo& b);

    // Commands.
    void OnFileOpen();
    void OnFileSave();
    void OnOrganizeResources();
    void OnExportPhrases();
    void OnUpdateDeveloperCommand(CommandState& state);
    bool OnCommand(int32_t id) override;
    bool OnUpdateCommand(int32_t id, CommandState& state) override;
};

// The directory of the running executable, without a trailing separator.
std::string GetProgramDir();
// Makes the program's directory the current one (when it is known), so that
// the file dialogs start there.
void EnterProgramDir();
// The export form a file name asks for: 1 (character data file) when its
// extension is exactly "dat", -1 (plain text) otherwise.
int32_t ExportModeForPath(const std::string& path);
// True when a file of that path exists and can be opened.
bool FileExists(const std::string& path);
