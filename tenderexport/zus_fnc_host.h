// The general helpers for hosts that work on the component library's objects: path forms,
// pictures, a choice box of table files, the colour-depth check, freeing of ini and list objects,
// and the datasets of the desktop database engine.
//
// The objects are small stand-ins with what the helpers use. A dataset's database is a folder;
// its tables (named as the engine's table files, "PROJEKT.DB") lie in the SQLite file
// kDatabaseFile of that folder. Statements the helpers build quote every name they take from a
// caller, and a field type is taken only when it is a type name with an optional "(n)" or
// "(n, m)"; the statement dumps are written only where the host has set sZusTempPfad.
#pragma once

#include "tenderexport/ungaeb_ini.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace lvexport {

// ---- path forms
// The path with every component as the file system spells it (found without regard to case),
// the drive upper-cased, trailing backslashes removed; components not found stay as written.
std::string GetFileNameLong(const std::string& path);
// The same with 8.3 names where the file system has them; this one has none, so it is the long form.
std::string GetFileNameShort(const std::string& path);

// ---- pictures
// Picture files are known by their first bytes, read before anything else; a file that is none of
// these formats, or larger than kPictureByteLimit, is refused without being read.
enum class PictureFormat { None, Bmp, Png, Jpeg, Gif };
PictureFormat PictureFormatOf(std::string_view header);
// Largest picture file read, and the most bytes a decoded picture may take (4 a pixel).
inline constexpr std::uint64_t kPictureByteLimit = 128ull << 20;

// A device-independent bitmap: as loaded from a BMP file, or decoded from another format.
class TBitmap {
public:
    // Throws EInOutError when the file is no bitmap.
    void LoadFromFile(const std::string& path);
    int32_t Width = 0;
    int32_t Height = 0; // as the file stores it (negative: rows top-down)
    std::string Info, Bits; // info header (with colour table) and the pixel rows
};
// A picture of any supported format: BMP here, PNG, JPEG and GIF through the PictureReader.
class TPicture {
public:
    // Throws EInOutError for a file of another format or one that cannot be read.
    void LoadFromFile(const std::string& path);
    TBitmap Bitmap; // PNG, JPEG and GIF become 32-bit rows top-down
};
// Decodes a PNG, JPEG or GIF file (native path) into a bitmap, refusing (false and why) one whose
// pixels would take more than maxBytes before decoding them. The library's window part installs
// Qt's image readers when it is loaded; without it only BMP files load.
using PictureReader =
    std::function<bool(const std::string& nativePath, std::uint64_t maxBytes, TBitmap& bitmap, std::string& why)>;
void SetPictureReader(PictureReader reader);
// Loads the picture when one is given and the file exists; failures are reported.
void LoadBmpFromFileXX(TBitmap* bitmap, const std::string& file);
void LoadImageFromFileXX(TPicture* picture, const std::string& file);

// ---- choice box and form
struct TComboBox {
    std::vector<std::string> Items;
};
// The box's items become the "*.DB" files of the folder: 0, or -1 when reported.
int32_t GetAllFiles(const std::string& folder, TComboBox* box);
// The device a form is shown on, as the colour check sees it.
struct TForm {
    int32_t Planes = 1;
    int32_t BitsPerPixel = 32;
};
// True with 8 or more bits per pixel; fewer ask whether to go on (Yes: true). The folder text is
// "256Opt\" above 8 bits, "256Win\" otherwise.
bool Col256Test(std::string& folderText, const TForm* form);

// ---- freeing
void DoFreeINIFile(TIniFile*& iniFile);
void DoFreeStrLst(std::vector<std::string>*& list);

// ---- datasets
inline constexpr const char* kDatabaseFile = "DATABASE.SQLITE";

class TDataSet {
public:
    virtual ~TDataSet();
    std::string DatabaseName; // a folder
    bool Active() const { return m_active; }
    // Loads every record (and the field names); throws Exception on a database error.
    virtual void Open() = 0;
    void Close();
    std::vector<std::string> FieldNames;
    std::vector<std::vector<std::string>> Records;

protected:
    // The folder's database (kDatabaseFile, found without regard to case), opened for this
    // dataset; only a statement that is run (ExecSQL) may make it, opening never does.
    sqlite3* Database(bool create);
    void Load(const std::string& statement);
    bool m_active = false;

private:
    sqlite3* m_db = nullptr;
    std::string m_dbFolder;
};

class TTable : public TDataSet {
public:
    std::string TableName; // "PROJEKT.DB"
    void Open() override;
};

class TQuery : public TDataSet {
public:
    std::string SQL;
    void Open() override;
    // Runs the statement without records; throws Exception on a database error.
    void ExecSQL();
};

// The name in double quotes for a statement, inner quotes doubled.
std::string QuoteIdentifier(const std::string& name);

bool DoOpenQuery(TQuery* query);
bool DoExecSqlQuery(TQuery* query);
void SetOneDatabaseNameTbl(TTable* table, const std::string& path);
void SetOneDatabaseNameQu(TQuery* query, const std::string& path);
int32_t GetMaxNrFromTbl(TTable* table, const std::string& fieldName);
int32_t TestAndAddFeldQu(TQuery* query, const std::string& tableFile, const std::string& fieldName, int32_t mode,
                         const std::string& fieldType);

} // namespace lvexport
