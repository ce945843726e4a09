// The File commands (open, save, save as) and the program's directory they
// start in.
#include <algorithm>

#include "document/MarluneDoc.h"
#include "platform/FileSystem.h"
#include "platform/Host.h"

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
