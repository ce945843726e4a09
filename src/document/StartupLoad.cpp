// The start-up load: the developer marker, the save file (kept aside when it
// does not load), the feature settings and the two character data files,
// whose characters are read when a game first needs them.
#include <cerrno>

#include "app/MarluneApp.h"
#include "document/FileTags.h"
#include "document/MarluneDoc.h"
#include "platform/Archive.h"
#include "platform/ReplacingFileStream.h"

namespace {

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

}  // namespace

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
    OpenDataFiles();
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

void CMarluneDoc::OpenDataFiles()
{
    for (const char* name : kDataFileNames)
        OpenDataFile(m_strDataDir + "/" + name);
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
