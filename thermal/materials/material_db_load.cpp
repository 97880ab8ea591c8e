// File side of the material database: mat.ini, mat_db.dat, the loader, the upgrade and the writer.
#include "thermal/materials/material_access.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/materials/material_files.h"
#include "thermal/materials/material_messages.h"

#include "platform/host_services.h"

#include <algorithm>
#include <filesystem>

namespace materials {

namespace {

constexpr const char* kMatIni = "mat.ini";
constexpr const char* kReplacement = "mat_db.dat";
constexpr const char* kDefaultDb = "MATERIAL.DAT";

void appendAll(std::vector<CMATERIAL>& records)
{
    for (CMATERIAL& m : records)
        AppendMaterial(g_DatabaseMaterials, m);
}

} // namespace

std::string ReadMatIni(const std::string& programFolder)
{
    std::string content;
    if (!ReadWholeFile(programFolder + kMatIni, content))
        return "";
    // the first line, at most 249 characters; a line end typed by hand is no part of the path
    std::string line = content.substr(0, std::min<std::size_t>(content.find('\n'), 249));
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    g_MaterialDbPath = FileTextToUtf8(line);
    return g_MaterialDbPath;
}

bool WriteMatIniPath(const std::string& programFolder, const std::string& path)
{
    return WriteFileReplacing(programFolder + kMatIni, Utf8ToFileText(path));
}

bool WriteMatIni(const std::string& programFolder) { return WriteMatIniPath(programFolder, g_MaterialDbPath); }

void ChooseMaterialDbPath(const std::string& programFolder, bool autoMode)
{
    if (autoMode) {
        g_MaterialDbPath = programFolder + kDefaultDb;
        const std::string db = NativePath(g_MaterialDbPath);
        RemoveFile(db);
        CopyFileOver(db + ".bak", db); // a missing backup leaves no database; the load then creates one
        return;
    }
    ReadMatIni(programFolder);
    if (g_MaterialDbPath.empty()) {
        g_MaterialDbPath = programFolder + kDefaultDb;
        WriteMatIni(programFolder);
    }
}

int LoadMaterialDatabase(const std::string& programFolder)
{
    const std::string db = NativePath(g_MaterialDbPath);
    const std::string replacement = NativePath(programFolder + kReplacement);
    if (FileExists(replacement)) {
        if (FileExists(db) && platform::hostServices().isUnattended()) {
            // either answer loses a database: the question waits for a run with a user
            ShowMessage(Localised("Die neue Materialdatenbank bleibt unverändert liegen:") + "\n" + replacement,
                        "Tarnix", MessageIcon::Information);
        } else if (FileExists(db)) {
            if (AskYesNo(Localised("Alte Materialdatenbank beibehalten?"), "Tarnix", MessageIcon::Information))
                RemoveFile(replacement);
            else
                RenameOver(replacement, db);
        } else {
            RenameOver(replacement, db);
        }
    }

    if (!FileExists(db)) {
        if (WriteFileReplacing(db, ""))
            return 1;
        // Without a database the program cannot run. A path that mat.ini names is kept as it is
        // (a shared database may be out of reach only for now): the message says which path was
        // tried, where it is set, and that without that file the program takes its own.
        std::string text = Localised("Die Materialdatenbank kann nicht angelegt werden:") + "\n" + g_MaterialDbPath;
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::path(db).parent_path(), ec))
            text += "\n" + Localised("Der Ordner ist nicht vorhanden.");
        // a copied installation still names the database of the one it was copied from
        if (db != NativePath(programFolder + kDefaultDb))
            text += "\n" + Localised("Der Pfad steht in") + " " + NativePath(programFolder + kMatIni) + "\n" +
                    Localised("Wird die mat.ini entfernt, nimmt das Programm seine eigene Datenbank:") + " " +
                    NativePath(programFolder + kDefaultDb);
        ShowMessage(text, "Tarnix", MessageIcon::Stop);
        return 0;
    }

    std::string bytes;
    if (!ReadWholeFile(db, bytes))
        return 0;

    switch (ClassifyDbFile(bytes)) {
    case DbFileKind::Current: {
        std::vector<CMATERIAL> records = ParseCurrentDb(bytes);
        appendAll(records);
        return 1;
    }
    case DbFileKind::OldLayout:
        UpgradeMaterialDatabase(bytes);
        return 1;
    case DbFileKind::Unknown:
        break;
    }
    ShowMessage(Localised("Die Datei ist keine Materialdatenbank und bleibt unverändert:") + "\n" + g_MaterialDbPath,
                "Tarnix", MessageIcon::Stop);
    return 0;
}

bool UpgradeMaterialDatabase(const std::string& bytes)
{
    ShowMessage(Localised("DB wird angepasst"), "Tarnix", MessageIcon::None);
    const std::string db = NativePath(g_MaterialDbPath);
    std::vector<CMATERIAL> records = ParseOldDb(bytes);
    std::vector<const CMATERIAL*> pointers;
    for (const CMATERIAL& m : records)
        pointers.push_back(&m);
    // the original stays beside the converted file, so nothing is lost when the conversion is wrong
    const bool backedUp = CopyFileOver(db, db + ".old");
    const bool written = backedUp && WriteFileReplacing(db, SerializeDb(pointers));
    if (!written)
        ShowMessage(Localised("Die Materialdatenbank kann nicht angepasst werden:") + "\n" + g_MaterialDbPath,
                    "Tarnix", MessageIcon::Stop);
    appendAll(records);
    return written;
}

} // namespace materials

int SaveMaterialDatabase()
{
    std::vector<const CMATERIAL*> pointers;
    for (int i = 0; i < materials::Count(g_DatabaseMaterials); ++i)
        pointers.push_back(materials::At(g_DatabaseMaterials, i));
    if (materials::WriteFileReplacing(materials::NativePath(g_MaterialDbPath), materials::SerializeDb(pointers)))
        return 1;
    materials::ShowMessage(materials::Localised("Fehler beim Schreiben der Materialdatenbank!") + "\n" +
                               g_MaterialDbPath,
                           "Tarnix", materials::MessageIcon::Stop);
    return 0;
}
