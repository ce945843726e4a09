// The document's files: the serializer, open, save and the start-up load.
#include "document/MarluneDoc.h"

void CMarluneDoc::Serialize(Archive&) {}
bool CMarluneDoc::OnNewDocument() { return true; }
bool CMarluneDoc::OnOpenDocument(const std::string&) { return false; }
bool CMarluneDoc::OnSaveDocument(const std::string&) { return false; }
bool CMarluneDoc::SaveModified() { return true; }
void CMarluneDoc::LoadStartupFiles() {}
std::string GetProgramDir() { return "."; }
bool FileExists(const std::string&) { return false; }
