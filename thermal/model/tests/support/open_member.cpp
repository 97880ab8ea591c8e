// Stand-in for the project open of the project files: the undo ring links against it. The model's
// tests never load a snapshot (the tests of thermal/files do).
#include "thermal/model/KelDoc.h"

BOOL CKelDoc::OnOpenDocument(const std::string&) {
    return FALSE;
}
