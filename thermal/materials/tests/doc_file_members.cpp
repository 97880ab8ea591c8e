// The document members that the project files define, stood in so that these tests link
// without the project-file library.
#include "thermal/model/KelDoc.h"

int CKelDoc::ReadOptionIni() { return 1; }
BOOL CKelDoc::OnOpenDocument(const std::string&) { return FALSE; }
BOOL CKelDoc::OnSaveDocument(const std::string&) { return FALSE; }
void CKelDoc::Serialize(CArchive&) {}
