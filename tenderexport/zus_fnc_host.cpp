// Path forms, pictures, the choice box of table files, the colour check, freeing, and the
// datasets over the folder's SQLite database.
#include "tenderexport/zus_fnc_host.h"

#include "outside/emf/emf_writer.h"
#include "platform/winpath.h"
#include "tenderexport/zus_fnc.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>

namespace lvexport {
namespace fs = std::filesystem;

namespace {

bool isSep(char c) { return c == '\\' || c == '/'; }

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// ---- path forms

std::string GetFileNameLong(const std::string& path) {
    std::string p = path;
    while (!p.empty() && isSep(p.back())) p.pop_back();
    std::string drive;
    if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') {
        drive = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])))) + ":";
        p = p.substr(2);
    }
    if (p.empty()) return drive;
    const char sep = p.find('\\') != std::string::npos ? '\\' : '/';
    std::vector<std::string> parts;
    const bool absolute = isSep(p.front());
    for (std::size_t i = 0; i < p.size();) {
        while (i < p.size() && isSep(p[i])) ++i;
        const std::size_t j = std::find_if(p.begin() + static_cast<long>(i), p.end(), isSep) - p.begin();
        if (j > i) parts.push_back(p.substr(i, j - i));
        i = j;
    }
    std::string written = drive + (absolute ? std::string(1, sep) : std::string());
    std::string out = written;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        written += (k ? std::string(1, sep) : std::string()) + parts[k];
        std::error_code ec;
        const fs::path found = platform::resolvePath(written);
        const std::string name = fs::exists(found, ec) ? found.filename().string() : parts[k];
        out += (k ? std::string(1, sep) : std::string()) + name;
    }
    return out;
}

std::string GetFileNameShort(const std::string& path) { return GetFileNameLong(path); }

// ---- pictures

void TBitmap::LoadFromFile(const std::string& path) {
    std::string why;
    std::optional<emf::Dib> dib;
    try {
        dib = emf::parseBmp(platform::readFileBytes(NativePath(path)), &why);
    } catch (const platform::FileError& e) {
        throw EInOutError(e.what());
    }
    if (!dib) throw EInOutError("Datei " + path + " ist keine Bitmap: " + why);
    Width = dib->width, Height = dib->height, Info = dib->info, Bits = dib->bits;
}

void TPicture::LoadFromFile(const std::string& path) {
    if (upper(fs::path(path).extension().string()) != ".BMP")
        throw EInOutError("Unbekanntes Bildformat: " + path);
    Bitmap.LoadFromFile(path);
}

namespace {

template <typename Picture> void loadPicture(Picture* picture, const std::string& file, const char* operation) {
    SetExceptMessage(operation);
    try {
        std::error_code ec;
        if (picture && fs::is_regular_file(NativePath(file.substr(0, 255)), ec)) picture->LoadFromFile(file.substr(0, 255));
    } catch (...) {
        ReportCurrentException();
    }
}

} // namespace

void LoadBmpFromFileXX(TBitmap* bitmap, const std::string& file) { loadPicture(bitmap, file, "LoadBmpFromFileXX"); }

void LoadImageFromFileXX(TPicture* picture, const std::string& file) {
    loadPicture(picture, file, "LoadImageFromFileXX");
}

// ---- choice box and form

int32_t GetAllFiles(const std::string& folder, TComboBox* box) {
    SetExceptMessage("GetAllFiles");
    try {
        if (!box) throw Exception("Keine Auswahlliste");
        return GetAllFilesStr(folder, box->Items);
    } catch (...) {
        ReportCurrentException();
        return -1;
    }
}

bool Col256Test(std::string& folderText, const TForm* form) {
    const int32_t depth = form ? form->Planes * form->BitsPerPixel : 0;
    folderText = depth > 8 ? "256Opt\\" : "256Win\\";
    if (depth >= 8) return true;
    return Message__Dlg("Zur korrekten Ausführung des Programms ist eine\rFarbpalette von mindestens 256 Farben "
                        "einzustellen.\rSie haben weniger eingestellt !\r\r                Weiter ?\r",
                        mtWarning, mbYes | mbNo) == mrYes;
}

// ---- freeing

void DoFreeINIFile(TIniFile*& iniFile) {
    delete iniFile;
    iniFile = nullptr;
}

void DoFreeStrLst(std::vector<std::string>*& list) {
    delete list;
    list = nullptr;
}

// ---- datasets

TDataSet::~TDataSet() {
    if (m_db) sqlite3_close(m_db);
}

void TDataSet::Close() {
    m_active = false;
    FieldNames.clear();
    Records.clear();
}

sqlite3* TDataSet::Database() {
    if (m_db && m_dbFolder == DatabaseName) return m_db;
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
    const std::string folder = NativePath(DatabaseName);
    std::error_code ec;
    if (DatabaseName.empty() || !fs::is_directory(folder, ec))
        throw Exception("Die Datenbank " + DatabaseName + " ist kein Ordner.");
    if (sqlite3_open_v2((fs::path(folder) / kDatabaseFile).c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const std::string why = m_db ? sqlite3_errmsg(m_db) : "kein Speicher";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Exception("Die Datenbank " + DatabaseName + " kann nicht geöffnet werden: " + why);
    }
    m_dbFolder = DatabaseName;
    return m_db;
}

void TDataSet::Load(const std::string& statement) {
    Close();
    sqlite3* db = Database();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, statement.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw Exception(std::string("SQL: ") + sqlite3_errmsg(db));
    // the names after the first step: a table another connection changed is prepared afresh there
    int rc = sqlite3_step(st);
    for (int c = 0; c < sqlite3_column_count(st); ++c) FieldNames.emplace_back(sqlite3_column_name(st, c));
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* text = sqlite3_column_text(st, c);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        Records.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        Close();
        throw Exception(std::string("SQL: ") + sqlite3_errmsg(db));
    }
    m_active = true;
}

void TTable::Open() { Load("SELECT * FROM " + QuoteIdentifier(TableName)); }

void TQuery::Open() { Load(SQL); }

void TQuery::ExecSQL() {
    Close();
    sqlite3* db = Database();
    char* why = nullptr;
    if (sqlite3_exec(db, SQL.c_str(), nullptr, nullptr, &why) != SQLITE_OK) {
        const std::string text = why ? why : "unbekannt";
        sqlite3_free(why);
        throw Exception("SQL: " + text);
    }
}

std::string QuoteIdentifier(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

namespace {

// Saves the statement for the host's diagnosis; a failure to save is no failure of the query.
void dumpStatement(const TQuery& query, const char* file) {
    try {
        platform::writeFileReplacing(NativePath(PfadPlusFile(sZusTempPfad, file)), query.SQL);
    } catch (const platform::FileError&) {
    }
}

template <typename Run> bool runQuery(TQuery* query, const char* file, const char* operation, Run run) {
    SetExceptMessage(operation);
    try {
        if (!query) throw Exception("Keine Abfrage");
        dumpStatement(*query, file);
        run(*query);
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

template <typename DataSet> void setDatabaseName(DataSet* set, const std::string& path, const char* operation) {
    SetExceptMessage(operation);
    try {
        if (!set) throw Exception("Keine Datenmenge");
        if (set->Active()) set->Close();
        set->DatabaseName = GetFileNameShort(path);
    } catch (...) {
        ReportCurrentException();
    }
}

// A field type text that can stand in a statement as it is: letters, figures, blanks, commas and
// brackets only.
bool plainType(const std::string& type) {
    return !type.empty() && std::all_of(type.begin(), type.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '(' || c == ')' || c == ',';
    });
}

bool sameName(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

} // namespace

bool DoOpenQuery(TQuery* query) {
    return runQuery(query, "SQL.SQL", "DoOpenQuery", [](TQuery& q) { q.Open(); });
}

bool DoExecSqlQuery(TQuery* query) {
    return runQuery(query, "SQLExec.SQL", "DoExecSqlQuery", [](TQuery& q) { q.ExecSQL(); });
}

void SetOneDatabaseNameTbl(TTable* table, const std::string& path) {
    setDatabaseName(table, path, "SetOneDatabaseNameTbl");
}

void SetOneDatabaseNameQu(TQuery* query, const std::string& path) {
    setDatabaseName(query, path, "SetOneDatabaseNameQu");
}

int32_t GetMaxNrFromTbl(TTable* table, const std::string& fieldName) {
    SetExceptMessage("GetMaxNrFromTbl");
    try {
        if (!table) return 0;
        if (!table->Active()) table->Open();
        const std::string field = fieldName.substr(0, 80);
        const auto at = std::find_if(table->FieldNames.begin(), table->FieldNames.end(),
                                     [&](const std::string& n) { return sameName(n, field); });
        if (at == table->FieldNames.end()) throw Exception("Feld " + field + " nicht gefunden");
        const std::size_t column = static_cast<std::size_t>(at - table->FieldNames.begin());
        int32_t most = 0;
        for (const auto& record : table->Records) most = std::max(most, LStrToInt(record[column]));
        return most;
    } catch (...) {
        ReportCurrentException();
        return 0;
    }
}

int32_t TestAndAddFeldQu(TQuery* query, const std::string& tableFile, const std::string& fieldName, int32_t mode,
                         const std::string& fieldType) {
    SetExceptMessage("TestAndAddFeldQu");
    int32_t result = -1;
    try {
        if (!query) throw Exception("Keine Abfrage");
        const fs::path file(NativePath(tableFile));
        const std::string table = QuoteIdentifier(file.stem().string() + ".DB");
        if (mode == 0 || mode == 1 || !query->Active()) {
            query->Close();
            query->DatabaseName = GetFileNameShort(file.parent_path().string());
            query->SQL = "SELECT * FROM " + table;
            query->Open();
        }
        const bool found = std::any_of(query->FieldNames.begin(), query->FieldNames.end(),
                                       [&](const std::string& n) { return sameName(n, fieldName); });
        if (mode == 0 || mode == 2) query->Close();
        if (found) {
            result = 0;
        } else {
            if (!plainType(fieldType)) throw Exception("Feldtyp \"" + fieldType + "\" ist kein einfacher Typ");
            query->SQL = "ALTER TABLE " + table + " ADD " + QuoteIdentifier(fieldName) + " " + fieldType;
            query->ExecSQL();
            result = 1;
        }
    } catch (...) {
        ReportCurrentException();
        result = -1;
    }
    if (query && (mode == 0 || mode == 2) && query->Active()) query->Close();
    return result;
}

} // namespace lvexport
