// The application object's part of the material database.
#include "thermal/materials/material_db_file.h"
#include "thermal/materials/material_files.h"

#include "thermal/model/WindowServices.h"

void CKelApp::ReadMatIni() { materials::ReadMatIni(m_ProgrammOrdner); }

void CKelApp::WriteMatIni() { materials::WriteMatIni(m_ProgrammOrdner); }

int CKelApp::LoadMaterialDatabase() { return materials::LoadMaterialDatabase(m_ProgrammOrdner); }

int CKelApp::UpgradeMaterialDatabase()
{
    // The database file is read whole before the upgrade looks at it; an unreadable file returns
    // 0, the same as an upgrade that reports false.
    std::string bytes;
    if (!materials::ReadWholeFile(g_MaterialDbPath, bytes))
        return 0;
    return materials::UpgradeMaterialDatabase(bytes) ? 1 : 0;
}
