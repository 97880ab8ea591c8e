// Path forms, pictures, the choice box of table files, the colour check, freeing, and the
// datasets over the folder's SQLite database.
#include "tenderexport/zus_fnc_host.h"

#include "outside/emf/emf_writer.h"
#include "platform/winpath.h"
#include "tenderexport/zus_fnc.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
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

namespace {

// The name of `part` in the native folder `folder` as the folder holds it: an exact match first,
// else the first match without regard to case in name order; empty when there is none.
std::string nameInFolder(const std::string& folder, const std::string& part) {
    std::error_code ec;
    const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    if (fs::exists(dir / part, ec)) return part;
    std::string best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (platform::fileNamesEqualNoCase(name, part) && (best.empty() || name < best)) best = name;
    }
    return best;
}

} // namespace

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
    const bool absolute = isSep(p.front());
    std::string out = drive + (absolute ? std::string(1, sep) : std::string());
    // each component is looked up once, in the folder its predecessors resolved to; after the
    // first one that is missing the rest stays as written
    std::string folder = platform::toNativeSeparators(out);
    bool found = true;
    bool first = true;
    for (std::size_t i = 0; i < p.size();) {
        while (i < p.size() && isSep(p[i])) ++i;
        const std::size_t j = static_cast<std::size_t>(std::find_if(p.begin() + static_cast<long>(i), p.end(), isSep) - p.begin());
        if (j == i) break;
        std::string name = p.substr(i, j - i);
        if (found) {
            const std::string held = nameInFolder(folder, name);
            found = !held.empty();
            if (found) {
                name = held;
                if (!folder.empty() && folder.back() != '/') folder += '/';
                folder += name;
            }
        }
        if (!first) out += sep;
        out += name;
        first = false;
        i = j;
    }
    return out;
}

std::string GetFileNameShort(const std::string& path) { return GetFileNameLong(path); }

// ---- pictures

namespace {

PictureReader& pictureReader() {
    static PictureReader reader; // set while the library is loaded, perhaps before this unit's variables
    return reader;
}

// The format of a picture file by its first bytes, read without reading the file whole (and
// without blocking on a FIFO); a file that is no regular file or larger than the limit is refused.
PictureFormat pictureHeader(const std::string& path, const std::string& native) {
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw EInOutError("Datei " + path + " kann nicht geöffnet werden: " + std::strerror(errno));
    struct stat st {};
    char head[16] = {};
    ssize_t got = -1;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular && static_cast<std::uint64_t>(st.st_size) <= kPictureByteLimit) got = ::read(fd, head, sizeof head);
    ::close(fd);
    if (!regular) throw EInOutError("Datei " + path + " ist keine Datei.");
    if (static_cast<std::uint64_t>(st.st_size) > kPictureByteLimit)
        throw EInOutError("Das Bild " + path + " ist größer als " + std::to_string(kPictureByteLimit >> 20) + " MB.");
    if (got < 0) throw EInOutError("Datei " + path + " kann nicht gelesen werden: " + std::strerror(errno));
    return PictureFormatOf(std::string_view(head, static_cast<std::size_t>(got)));
}

} // namespace

PictureFormat PictureFormatOf(std::string_view h) {
    auto starts = [&](std::string_view sig) { return h.substr(0, sig.size()) == sig; };
    if (starts("BM")) return PictureFormat::Bmp;
    if (starts("\x89PNG\r\n\x1a\n")) return PictureFormat::Png;
    if (starts("\xff\xd8\xff")) return PictureFormat::Jpeg;
    if (starts("GIF87a") || starts("GIF89a")) return PictureFormat::Gif;
    return PictureFormat::None;
}

void SetPictureReader(PictureReader reader) { pictureReader() = std::move(reader); }

void TBitmap::LoadFromFile(const std::string& path) {
    const std::string native = NativePath(path);
    if (pictureHeader(path, native) != PictureFormat::Bmp) throw EInOutError("Datei " + path + " ist keine Bitmap.");
    std::string why;
    std::optional<emf::Dib> dib;
    try {
        dib = emf::parseBmp(platform::readFileBytes(native, kPictureByteLimit), &why);
    } catch (const platform::FileError& e) {
        throw EInOutError(e.what());
    }
    if (!dib) throw EInOutError("Datei " + path + " ist keine Bitmap: " + why);
    Width = dib->width, Height = dib->height, Info = dib->info, Bits = dib->bits;
}

void TPicture::LoadFromFile(const std::string& path) {
    const std::string native = NativePath(path);
    const PictureFormat format = pictureHeader(path, native);
    if (format == PictureFormat::None) throw EInOutError("Unbekanntes Bildformat: " + path);
    if (format == PictureFormat::Bmp) {
        Bitmap.LoadFromFile(path);
        return;
    }
    const PictureReader& reader = pictureReader();
    if (!reader) throw EInOutError("Das Bild " + path + " kann ohne die Fensterteile der Bibliothek nicht gelesen werden.");
    TBitmap decoded;
    std::string why;
    if (!reader(native, kPictureByteLimit, decoded, why))
        throw EInOutError("Das Bild " + path + " kann nicht gelesen werden: " + why);
    Bitmap = std::move(decoded);
}

namespace {

template <typename Picture> void loadPicture(Picture* picture, const std::string& file, const char* operation) {
    SetExceptMessage(operation);
    try {
        std::error_code ec;
        if (picture && fs::is_regular_file(NativePath(file), ec)) picture->LoadFromFile(file);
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

sqlite3* TDataSet::Database(bool create) {
    if (m_db && m_dbFolder == DatabaseName) return m_db;
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
    const std::string folder = NativePath(DatabaseName);
    std::error_code ec;
    if (DatabaseName.empty() || !fs::is_directory(folder, ec))
        throw Exception("Die Datenbank " + DatabaseName + " ist kein Ordner.");
    // the folder's file in whatever case it was written, as every file of the suite is found
    const std::string file = platform::resolvePath(folder + "/" + kDatabaseFile);
    if (!create && !fs::is_regular_file(file, ec))
        throw Exception("Im Ordner " + DatabaseName + " gibt es keine Datenbank " + kDatabaseFile + ".");
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), nullptr) !=
        SQLITE_OK) {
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
    sqlite3* db = Database(false);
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
    sqlite3* db = Database(true);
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
// Without a folder set there is no dump: the current drive's root is no place for it.
void dumpStatement(const TQuery& query, const char* file) {
    if (sZusTempPfad.find_first_not_of(" \t") == std::string::npos) return;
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

// Words that begin a column constraint: after the type name they would add a check, a default,
// a collation, a reference or a generated value to the field.
bool constraintWord(std::string word) {
    static const char* const words[] = {"CONSTRAINT", "PRIMARY", "NOT",        "NULL",      "UNIQUE", "CHECK",
                                        "DEFAULT",    "COLLATE", "REFERENCES", "GENERATED", "AS"};
    word = upper(std::move(word));
    return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return word == w; });
}

// A field type as it may stand in a statement: a type name of one or more words, optionally
// followed by "(n)" or "(n, m)" of whole numbers, and nothing else.
bool plainType(const std::string& type) {
    std::size_t i = 0;
    const std::size_t n = type.size();
    auto blanks = [&] {
        while (i < n && type[i] == ' ') ++i;
    };
    auto number = [&] {
        if (i < n && (type[i] == '+' || type[i] == '-')) ++i;
        const std::size_t b = i;
        while (i < n && std::isdigit(static_cast<unsigned char>(type[i]))) ++i;
        return i > b;
    };
    int words = 0;
    blanks();
    while (i < n && std::isalpha(static_cast<unsigned char>(type[i]))) {
        const std::size_t b = i;
        while (i < n && (std::isalnum(static_cast<unsigned char>(type[i])) || type[i] == '_')) ++i;
        if (constraintWord(type.substr(b, i - b))) return false;
        ++words;
        blanks();
    }
    if (words == 0) return false;
    if (i < n && type[i] == '(') {
        ++i;
        blanks();
        if (!number()) return false;
        blanks();
        if (i < n && type[i] == ',') {
            ++i;
            blanks();
            if (!number()) return false;
            blanks();
        }
        if (i >= n || type[i] != ')') return false;
        ++i;
        blanks();
    }
    return i == n;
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
        const std::string& field = fieldName; // whole: a cut name would answer for another field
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
            if (!plainType(fieldType))
                throw Exception("Feldtyp \"" + fieldType + "\" ist kein Typname mit höchstens (n) oder (n, m)");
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
