// The document's files: the serializer with its dispatch by tag, the save
// record, open and save, the start-up load, and the File commands.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <memory>

#include "document/MarluneDoc.h"
#include "platform/Archive.h"
#include "platform/Host.h"
#include "platform/ReplacingFileStream.h"
#include "app/MarluneApp.h"

namespace {

// The kind tags, as the four bytes at the start of a file.
constexpr char kTagSaveRecord[4] = {'M', 'L', 'A', 'S'};
constexpr char kTagCharData[4] = {'M', 'L', 'C', 'H'};
constexpr char kTagScoreTable[4] = {'M', 'L', 'M', 'L'};

constexpr const char* kSignature = "ZOMA BRIVETT";
constexpr int32_t kMaxColumns = 20;

// The game-state fields stored after the lifetime counters, in file order.
constexpr int32_t CMarluneDoc::* kStoredState[] = {
    &CMarluneDoc::m_bRunning,       &CMarluneDoc::m_bCountdown,     &CMarluneDoc::m_bGameOver,
    &CMarluneDoc::m_nPickedLevel,   &CMarluneDoc::m_nTypeLevel,     &CMarluneDoc::m_nInterval,
    &CMarluneDoc::m_nStep,          &CMarluneDoc::m_nLap,           &CMarluneDoc::m_nSkips,
    &CMarluneDoc::m_nGotPerMinute,  &CMarluneDoc::m_nLostPerMinute, &CMarluneDoc::m_nTimerId,
    &CMarluneDoc::m_bFrozen,        &CMarluneDoc::m_bPaused,        &CMarluneDoc::m_bRedrawAll,
    &CMarluneDoc::m_bShowScores,    &CMarluneDoc::m_nSeqTick,       &CMarluneDoc::m_nInitialInterval,
    &CMarluneDoc::m_nColumns,       &CMarluneDoc::m_nRows,          &CMarluneDoc::m_nHeadRow,
    &CMarluneDoc::m_nCurRow,        &CMarluneDoc::m_nCurCol,        &CMarluneDoc::m_nScore,
    &CMarluneDoc::m_nGot,           &CMarluneDoc::m_nLost,
};

bool TagIs(const uint8_t* tag, const char (&expected)[4])
{
    return std::memcmp(tag, expected, 4) == 0;
}

// A stored value the document can take: the grid must fit the block array
// and the positions must lie inside it (the fields are read in this order,
// so the grid's size is already the new one), the intervals must let the
// rows move (the scroll divides by them, and a new lap or a new game copies
// the initial one into the interval), and the group must name one half of
// the high-score table.
bool StoredValueFits(const CMarluneDoc& doc, int32_t CMarluneDoc::* field, int32_t v)
{
    if (field == &CMarluneDoc::m_nColumns)
        return v >= 1 && v <= kMaxColumns;
    if (field == &CMarluneDoc::m_nRows)
        return v >= 1 && v <= kRowStride;
    if (field == &CMarluneDoc::m_nHeadRow || field == &CMarluneDoc::m_nCurRow)
        return v >= 0 && v < doc.m_nRows;
    if (field == &CMarluneDoc::m_nCurCol)
        return v >= 0 && v < doc.m_nColumns;
    if (field == &CMarluneDoc::m_nInterval || field == &CMarluneDoc::m_nInitialInterval)
        return v >= 1;
    if (field == &CMarluneDoc::m_nGroup)
        return v == 0 || v == 1;
    return true;
}

// Reads one field, refusing a value that does not fit; the fields read
// before it keep their new values.
void LoadField(Archive& ar, CMarluneDoc& doc, int32_t CMarluneDoc::* field)
{
    int32_t v = ar.ReadI32();
    if (!StoredValueFits(doc, field, v))
        throw DamagedFile();
    doc.*field = v;
}

class WaitPointer {
public:
    explicit WaitPointer(ClientWindow& client) : m_client(client) { m_client.SetPointer(PointerShape::Wait); }
    ~WaitPointer() { m_client.SetPointer(PointerShape::Arrow); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    ClientWindow& m_client;
};

}  // namespace

void CMarluneDoc::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        if (m_nExportMode == 1 || m_nExportMode == -1) {
            WriteCharStore(ar, m_nExportMode);
            return;
        }
        ar.WriteBytes(reinterpret_cast<const uint8_t*>(kTagSaveRecord), 4);
        SerializeSaveRecord(ar);
        return;
    }
    uint8_t tag[4];
    ar.ReadBytes(tag, 4);
    if (TagIs(tag, kTagScoreTable))
        return;
    if (TagIs(tag, kTagCharData)) {
        ReadDataFile(ar);
        return;
    }
    if (!TagIs(tag, kTagSaveRecord)) {
        ShowMessage("存档文件错误！");
        return;
    }
    SerializeSaveRecord(ar);
}

void CMarluneDoc::SerializeSaveRecord(Archive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteI32(kDateStamp);
        ar.WriteI32(m_pApp->m_nVersion);
        ar.WriteString(kSignature);
        ar.WriteI32(m_nGroup);
        ar.WriteI32(m_nReserved);
        ar.WriteI32(m_bSimpleMode);
        ar.WriteI32(++m_pApp->m_nSaveCount);
        ar.WriteI32(m_pApp->m_nGameCount);
        for (int k = 0; k < 3; ++k)
            ar.WriteI32(0);
        for (auto field : kStoredState)
            ar.WriteI32(this->*field);
    } else {
        ar.ReadI32();  // date stamp, not compared
        m_nSavedVersion = ar.ReadI32();
        ar.SkipString();  // signature: any text accepted, none of it held
        LoadField(ar, *this, &CMarluneDoc::m_nGroup);
        m_nReserved = ar.ReadI32();
        m_bSimpleMode = ar.ReadI32();
        m_pApp->m_nSaveCount = ar.ReadI32();
        m_pApp->m_nGameCount = ar.ReadI32();
        for (int k = 0; k < 3; ++k)
            ar.ReadI32();
        for (auto field : kStoredState)
            LoadField(ar, *this, field);
        // A running game comes back paused; a countdown is never resumed.
        if (m_bRunning == 0 || m_bCountdown != 0) {
            m_bRunning = 0;
            m_bCountdown = 0;
        }
        m_bPaused = 1;
        m_bShowScores = 0;
    }
    m_clock.Serialize(ar);
    for (int32_t g = 0; g < 2; ++g)
        for (int32_t i = 0; i < m_nScoresPerGroup; ++i)
            m_scores[g * 20 + i].Serialize(ar);
    for (int32_t row = 0; row < m_nRows; ++row)
        for (int32_t col = 0; col < m_nColumns; ++col)
            m_blocks[col * kRowStride + row].Serialize(ar);
}

bool CMarluneDoc::OnNewDocument()
{
    return true;
}

bool CMarluneDoc::OnOpenDocument(const std::string& path)
{
    if (!FileExists(path))
        return false;
    WaitPointer wait(m_pHost->client);
    std::unique_ptr<FileStream> file;
    try {
        file = std::make_unique<FileStream>(path, FileStream::Mode::Read);
    } catch (const std::exception&) {
        ShowMessage("无法打开文件 " + path + "。");
        return false;
    }
    if (file->Length() == 0)
        return true;  // an empty file is accepted and reads nothing
    try {
        Archive ar(*file, Archive::Direction::Load, m_pCodePage);
        Serialize(ar);
        return true;
    } catch (const std::exception&) {
        // A file that ends too early or holds values the document cannot
        // take; what was read before stays.
        ShowMessage("非预期的文件格式。");
        return false;
    }
}

bool CMarluneDoc::OnSaveDocument(const std::string& path)
{
    WaitPointer wait(m_pHost->client);
    try {
        ReplacingFileStream file(path);
        Archive ar(file, Archive::Direction::Store, m_pCodePage);
        Serialize(ar);
        file.Commit();
        return true;
    } catch (const std::exception&) {
        ShowMessage("无法保存文件 " + path + "。");
        return false;
    }
}

bool CMarluneDoc::SaveModified()
{
    // The state goes to the save file without asking. Nothing in the program
    // marks the document as changed, so there is never a question to ask
    // afterwards, and closing goes on whether or not the save succeeded (a
    // failed save has been reported and left the previous file in place).
    m_nExportMode = 0;
    OnSaveDocument(m_strSavePath);
    return true;
}

void CMarluneDoc::LoadStartupFiles()
{
    if (m_pApp->m_bDataLoaded)
        return;
    if (FileExists(m_strUserDir + "/user@example.com"))
        m_pApp->m_bDeveloperMode = 1;
    OnOpenDocument(m_strSavePath);
    OnOpenDocument(m_strDataDir + "/mlchs.dat");
    OnOpenDocument(m_strDataDir + "/mlchs16.dat");
    m_pApp->m_bDataLoaded = 1;
    CheckStore();
}

void CMarluneDoc::OnFileOpen()
{
    EnterProgramDir();
    auto path = m_pHost->dialogs.AskOpenFileName("Zelvo成绩表(*.ml)|*.*|所有文件(*.*)|*.*||");
    if (!path)
        return;
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The first six bytes, one at a time, over the start of the store; the
    // count of characters stays as it is.
    for (int i = 0; i < 6; ++i) {
        uint8_t byte;
        if (::read(fd, &byte, 1) != 1)
            break;
        m_chars[i] = byte;
    }
    ::close(fd);
}

void CMarluneDoc::OnFileSave()
{
    // Takes the command so that the standard Save never writes a file.
}

void CMarluneDoc::OnFileSaveAs()
{
    auto path = m_pHost->dialogs.AskSaveFileName("Zelvo成绩表 (*.ml)|*.ml|所有文件(*.*)|*.*||", "ml", "Zelvo.ml");
    if (!path)
        return;
    // A score-table file is always a save record, also right after an
    // export has left its form in m_nExportMode.
    m_nExportMode = 0;
    OnSaveDocument(*path);
}

std::string GetProgramDir()
{
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer))
        return "";
    std::string path(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

void EnterProgramDir()
{
    std::string dir = GetProgramDir();
    if (!dir.empty() && ::chdir(dir.c_str()) != 0) {
        // The dialog then simply starts elsewhere.
    }
}

bool FileExists(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st{};
    bool isFile = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return isFile;
}
