/*
 * Shows the global database path and, on a non-empty choice, replaces both it and the dialog's
 * copy.
 */
#include "thermal/materials/material_path_dialog.h"

#include "thermal/materials/material_db_file.h"

CMatDBPfad::CMatDBPfad() : CModelDialog(287), m_Pfad(g_MaterialDbPath) {}

void CMatDBPfad::OnDatenbankWechseln(const std::string& chosenPath)
{
    if (chosenPath.empty())
        return;
    g_MaterialDbPath = chosenPath;
    m_Pfad = chosenPath;
}
