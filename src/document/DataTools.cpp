// The developer commands that build the character data: importing the
// Chinese characters of a text file, and exporting the store.
#include <ctime>

#include "document/MarluneDoc.h"
#include "platform/Host.h"

int32_t ExportModeForPath(const std::string& path)
{
    // The extension of the file name part, compared byte for byte, so only
    // a lower-case "dat" makes a data file.
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension && path.compare(dot + 1, std::string::npos, "dat") == 0 ? 1 : -1;
}

void CMarluneDoc::OnOrganizeResources()
{
    EnterProgramDir();
    auto path = m_pHost->dialogs.AskOpenFileName("所有文件(*.*)|*.*||");
    if (!path)
        return;
    m_pHost->client.SetPointer(PointerShape::Wait);
    ImportText(*path);
    m_pHost->client.SetPointer(PointerShape::Arrow);
}

void CMarluneDoc::OnExportPhrases()
{
    std::time_t now = static_cast<std::time_t>(m_pHost->clock.Now());
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "%Y-%m-%d %H%M%S", &local);
    EnterProgramDir();
    auto path = m_pHost->dialogs.AskSaveFileName("字词文本(*.txt)|*.txt|字词扩展(*.dat)|*.dat||", "txt", name);
    if (!path)
        return;
    m_nExportMode = ExportModeForPath(*path);
    OnSaveDocument(*path);
}
