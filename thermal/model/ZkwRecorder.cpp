/*
 * Passes definition lines and grid renumbering on to the recording editor; both the flag and the
 * pointer must be set, or the event is dropped without notice.
 */
#include "thermal/model/ZkwRecorder.h"

#include <stdexcept>

int g_bZkwEditorOffen = 0;
IZkwRecorder* g_pZkwEditor = nullptr;

void CZkwRecorderFake::AddDefLine(const std::string& zeile) {
    if (m_bFehler) throw std::runtime_error("definition list refused the line");
    m_Zeilen.push_back(zeile);
}

void ZkwAddDefLine(const std::string& zeile) {
    if (g_bZkwEditorOffen && g_pZkwEditor) g_pZkwEditor->AddDefLine(zeile);
}

void ZkwRenumberDefLines(int index, int spalte, int einfuegen) {
    if (g_bZkwEditorOffen && g_pZkwEditor) g_pZkwEditor->RenumberDefLines(index, spalte, einfuegen);
}
