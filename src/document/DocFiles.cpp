// The document's files: the serializer with its dispatch by tag, the save
// record, open and save, the start-up load, and the File commands.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "document/MarluneDoc.h"
#include "platform/Archive.h"
#include "platform/Host.h"
#include "platform/ReplacingFileStream.h"
#include "platform/Saturate.h"
#include "app/MarluneApp.h"

namespace {

// The kind tags, as the four bytes at the start of a file.
constexpr char kTagSaveRecord[4] = {'M', 'L', 'A', 'S'};
constexpr char kTagCharData[4] = {'M', 'L', 'C', 'H'};
constexpr char kTagScoreTable[4] = {'M', 'L', 'M', 'L'};

constexpr const char* kSignature = "ZOMA BRIVETT";
constexpr int32_t kMaxColumns = 20;
// Asked when the close-time save has failed; Cancel keeps the program open.
constexpr const char* kAskToSave = "是否保存对 Zelvo 的更改？";

// "无法保存文件 PATH。" or the like, with the reason on a line of its own.
std::string FailureText(const char* what, const std::string& path, int error)
{
    return what + path + "。\n原因：" + FileErrorReason(error);
}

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

// The bytes a character data file adds to the store when its header is
// sound and the file holds every word the header counts: as many as it
// counts, for every word pair of a file the program wrote is a character.
// 0 for any other file, and for one that cannot be opened.
int32_t SoundDataFileBytes(const std::string& path)
{
    try {
        FileStream file(path, FileStream::Mode::Read);
        Archive ar(file, Archive::Direction::Load);
        uint8_t tag[4];
        ar.ReadBytes(tag, 4);
        ar.ReadI32();  // date stamp
        const int32_t n = ar.ReadI32();
        const int32_t m = ar.ReadU8();
        ar.ReadU16();
        const uint64_t header = 15;
        if (!TagIs(tag, kTagCharData) || m == 0 || n % 2 == 0 || n < 1000 || n >= kStoreBytes ||
            file.Length() < header + 2 * (uint64_t(n) + 1))
            return 0;
        return n + 1;
    } catch (const std::exception&) {
        return 0;
    }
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
        if (m_bCountedSave)
            SaturatingAdd(m_pApp->m_nSaveCount, 1);  // a count read back may stand at the top already
        ar.WriteI32(m_pApp->m_nSaveCount);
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
    // Nothing there, or a directory: failure without a word. Anything else
    // that cannot be read (a FIFO, a device, no permission) is reported.
    if (!FileExists(path)) {
        PathKind kind = m_files.KindOf(path);
        if (kind == PathKind::Missing || kind == PathKind::Directory)
            return false;
    }
    WaitPointer wait(m_pHost->client);
    std::unique_ptr<FileStream> file;
    try {
        file = std::make_unique<FileStream>(path, FileStream::Mode::Read);
    } catch (const OpenError& e) {
        ShowMessage(FailureText("无法打开文件 ", path, e.m_nError));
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
    int error = 0;
    if (WriteDocument(path, error))
        return true;
    ShowMessage(FailureText("无法保存文件 ", path, error));
    return false;
}

bool CMarluneDoc::WriteDocument(const std::string& path, int& error)
{
    if (m_nSaveAsideError != 0 && path == m_strSavePath) {
        error = m_nSaveAsideError;  // the unloaded save file stays
        return false;
    }
    return WriteReplacing(
        m_files, path,
        [this](ReplacingFileStream& file) {
            Archive ar(file, Archive::Direction::Store, m_pCodePage);
            Serialize(ar);
        },
        error);
}

bool CMarluneDoc::SaveUncounted(int& error)
{
    m_nExportMode = 0;
    m_bCountedSave = false;
    const bool saved = WriteDocument(m_strSavePath, error);
    m_bCountedSave = true;
    return saved;
}

bool CMarluneDoc::SaveModified()
{
    // The state goes to the save file without asking. Only when that fails
    // is the document still changed, and the player is asked: Yes tries the
    // save again (once space has been freed, say), No closes without it (the
    // previous file stays as it was), Cancel keeps the program open.
    m_nExportMode = 0;
    while (!OnSaveDocument(m_strSavePath)) {
        MessageAnswer answer =
            m_pHost->dialogs.MessageBox(kAskToSave, MessageButtons::YesNoCancel, MessageIcon::Warning);
        if (answer == MessageAnswer::No)
            return true;
        if (answer != MessageAnswer::Yes)
            return false;
    }
    return true;
}

FileKind CMarluneDoc::KindOfFile(const std::string& path, int* error) const
{
    std::string start;
    if (!m_files.ReadStart(path, 4, start)) {
        if (error)
            *error = errno;
        return errno == ENOENT ? FileKind::Missing : FileKind::Unreadable;
    }
    if (start.empty())
        return FileKind::Empty;
    const auto* tag = reinterpret_cast<const uint8_t*>(start.data());
    if (start.size() == 4 && TagIs(tag, kTagSaveRecord))
        return FileKind::SaveRecord;
    if (start.size() == 4 && TagIs(tag, kTagCharData))
        return FileKind::CharData;
    if (start.size() == 4 && TagIs(tag, kTagScoreTable))
        return FileKind::ScoreTable;
    return FileKind::Unknown;
}

void CMarluneDoc::KeepUnloadedSaveAside()
{
    // Beside the file itself (through a link, beside its target), under the
    // first free name of NAME.bad, NAME.bad.1, ... A second name for the
    // same bytes needs no permission to read them and copies nothing; where
    // the disk has no such names, the bytes are copied.
    std::string target;
    if (m_files.FollowLinks(m_strSavePath, target)) {
        for (int n = 0; n < 1000; ++n) {
            std::string aside = target + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
            if (m_files.Link(target, aside) || (errno != EEXIST && m_files.Copy(target, aside))) {
                ShowMessage("存档文件未能载入，原来的文件已保留为 " + aside + "。");
                return;
            }
            if (errno != EEXIST)
                break;
        }
    }
    m_nSaveAsideError = errno;
    ShowMessage("存档文件未能载入，也无法另外保留一份，为免丢失，本次不会覆盖它。\n原因：" +
                FileErrorReason(m_nSaveAsideError));
}

void CMarluneDoc::LoadStartupFiles()
{
    if (m_pApp->m_bDataLoaded)
        return;
    if (FileExists(m_strUserDir + "/user@example.com"))
        m_pApp->m_bDeveloperMode = 1;
    // Saves killed part way left their temporary files; a second copy of
    // the program never gets this far (see the shell's lock).
    ReplacingFileStream::RemoveStaleTemporaries(m_files, m_strSavePath);
    LoadFeatureSettings();
    // A save file that exists but does not load is kept aside before the
    // close-time save could replace it. One that is not a file at all is
    // never replaced, so there is nothing to keep.
    int error = 0;
    FileKind kind = KindOfFile(m_strSavePath, &error);
    bool loaded = OnOpenDocument(m_strSavePath);
    bool replaceable = kind != FileKind::Missing && error != EISDIR && error != kNotRegularFile;
    if (replaceable && (kind == FileKind::Unknown || !loaded))
        KeepUnloadedSaveAside();
    OpenDataFile(m_strDataDir + "/mlchs.dat");
    OpenDataFile(m_strDataDir + "/mlchs16.dat");
    // A game of the Chinese group draws from the store from its next row on.
    if (m_nGroup == 1)
        LoadCharStore();
    m_pApp->m_bDataLoaded = 1;
    CheckStore();
    CheckHintTable();
}

void CMarluneDoc::OpenDataFile(const std::string& path)
{
    const int32_t bytes = SoundDataFileBytes(path);
    if (bytes > 0 && int64_t{m_nLastByte} + bytes < kStoreBytes) {
        m_pendingDataFiles.push_back(path);
        m_nLastByte += bytes;
        m_nPendingBytes += bytes;
        return;
    }
    OnOpenDocument(path);
}

void CMarluneDoc::LoadCharStore()
{
    if (m_pendingDataFiles.empty())
        return;
    const std::vector<std::string> files = std::move(m_pendingDataFiles);
    m_pendingDataFiles.clear();
    m_nLastByte -= m_nPendingBytes;
    m_nPendingBytes = 0;
    for (const std::string& path : files) {
        try {
            FileStream file(path, FileStream::Mode::Read);
            Archive ar(file, Archive::Direction::Load, m_pCodePage);
            uint8_t tag[4];
            ar.ReadBytes(tag, 4);
            if (TagIs(tag, kTagCharData))
                ReadDataFile(ar);
        } catch (const std::exception&) {
            // Cut short since the start-up: what was read stays.
        }
    }
}

void CMarluneDoc::OnFileOpen()
{
    EnterProgramDir();
    auto path = m_pHost->dialogs.AskOpenFileName("Zelvo成绩表(*.ml)|*.*|所有文件(*.*)|*.*||");
    if (!path)
        return;
    // The first six bytes over the start of the store; the count of
    // characters stays as it is.
    std::string start;
    m_files.ReadStart(*path, 6, start);
    LoadCharStore();
    std::copy(start.begin(), start.end(), m_chars.begin());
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
    std::string path = FileSystem().ExecutablePath();
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

void EnterProgramDir()
{
    // When it fails, the dialog simply starts elsewhere.
    std::string dir = GetProgramDir();
    if (!dir.empty())
        FileSystem().ChangeDirectory(dir);
}

bool FileExists(const std::string& path)
{
    // Opened without waiting, so a FIFO counts as missing instead of
    // holding the program up.
    const FileSystem files;
    int fd = files.OpenForReading(path);
    if (fd < 0)
        return false;
    files.Close(fd);
    return true;
}
