// The character store: data files, text import and export, start-up check.
#include "document/MarluneDoc.h"

void CMarluneDoc::AppendChar(uint8_t lead, uint8_t trail)
{
    m_chars[++m_nLastByte] = lead;
    m_chars[++m_nLastByte] = trail;
}
void CMarluneDoc::ReadDataFile(Archive&) {}
void CMarluneDoc::WriteCharStore(Archive&, int32_t) {}
void CMarluneDoc::ImportText(const std::string&) {}
void CMarluneDoc::CheckStore() {}
