// The document's construction and its command table.
#include "document/MarluneDoc.h"

#include "shell/MarluneApp.h"

CMarluneDoc::CMarluneDoc(CMarluneApp* app) : m_pApp(app), m_byDataMul(7)
{
    m_logFont.height = 20;
    m_logFont.charSet = 1;
}

void CMarluneDoc::OnFileOpen() {}
void CMarluneDoc::OnFileSave() {}
void CMarluneDoc::OnOrganizeResources() {}
void CMarluneDoc::OnExportPhrases() {}
void CMarluneDoc::OnUpdateDeveloperCommand(CommandState& state) { state.enabled = m_pApp->m_bDeveloperMode != 0; }
bool CMarluneDoc::OnCommand(int32_t) { return false; }
bool CMarluneDoc::OnUpdateCommand(int32_t, CommandState&) { return false; }
