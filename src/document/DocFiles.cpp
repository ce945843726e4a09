// The document's files: the serializer with its dispatch by kind tag, the
// kind of a file, and open and save. The save record is in SaveRecord.cpp,
// the start-up load in StartupLoad.cpp, the File commands in
// FileCommands.cpp.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "app/MarluneApp.h"
#include "document/FileTags.h"
#include "document/MarluneDoc.h"
#include "platform/Archive.h"
#include "platform/Host.h"
#include "platform/ReplacingFileStream.h"
#include "platform/Saturate.h"

namespace {

// Asked when the close-time save has failed; Cancel keeps the program open.
constexpr const char* kAskToSave = "是否保存对 Zelvo 的更改？";

// "无法保存文件 PATH。" or the like, with the reason on a line of its own.
std::string FailureText(const char* what, const std::string& path, int error)
{
    return what + path + "。\n原因：" + FileErrorReason(error);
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
