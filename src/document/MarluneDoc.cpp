// The document's construction, its messages and its command table.
#include "document/MarluneDoc.h"

#include "platform/Host.h"
#include "app/MarluneApp.h"

namespace {
// Any constant from 1 to 255 decodes, since every data file carries its own
// multiplier; this one is what every file the program writes carries.
constexpr uint8_t kDataMultiplier = 7;
}  // namespace

CMarluneDoc::CMarluneDoc(CMarluneApp* app, Host& host)
    : m_pApp(app), m_strDataDir(GetProgramDir()), m_strUserDir(m_strDataDir),
      m_strSavePath(m_strUserDir + "/" + kSaveFile), m_byDataMul(kDataMultiplier), m_pHost(&host)
{
    // Free entries carry the time the table was made; the sheet shows it as
    // their date.
    uint32_t now = static_cast<uint32_t>(host.clock.Now());
    for (QXUserInfo& entry : m_scores)
        entry.m_time = now;
    m_logFont.height = 20;
    m_logFont.charSet = 1;
}

void CMarluneDoc::ShowMessage(const std::string& text)
{
    m_pHost->dialogs.MessageBox(text, MessageButtons::Ok, MessageIcon::Warning);
}

void CMarluneDoc::OnUpdateDeveloperCommand(CommandState& state) { state.enabled = m_pApp->m_bDeveloperMode != 0; }

bool CMarluneDoc::OnCommand(int32_t id)
{
    switch (id) {
    case ID_FILE_OPEN: OnFileOpen(); return true;
    case ID_FILE_SAVE: OnFileSave(); return true;
    case ID_FILE_SAVE_AS: OnFileSaveAs(); return true;
    case ID_DEV_ORGANIZE: OnOrganizeResources(); return true;
    case ID_DEV_EXPORT: OnExportPhrases(); return true;
    default: return false;
    }
}

bool CMarluneDoc::OnUpdateCommand(int32_t id, CommandState& state)
{
    switch (id) {
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
        return true;  // always enabled
    case ID_DEV_ORGANIZE:
    case ID_DEV_EXPORT:
        OnUpdateDeveloperCommand(state);
        return true;
    default:
        return false;
    }
}
