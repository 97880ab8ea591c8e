// Stand-ins for the document members the project files define, so that the model's tests link
// without them. They record what the model asked for.
#include "thermal/model/tests/support/file_members.h"

FileMemberCalls g_fileMemberCalls;

int CKelDoc::ReadOptionIni() {
    ++g_fileMemberCalls.readOptionIni;
    return 1;
}

BOOL CKelDoc::OnSaveDocument(const std::string& path) {
    g_fileMemberCalls.savedPaths.push_back(path);
    g_fileMemberCalls.undoFlagWhileSaving = m_bUndoSpeichern;
    return g_fileMemberCalls.saveResult;
}
