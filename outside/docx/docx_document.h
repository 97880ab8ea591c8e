// Word documents in the Office Open XML form (.docx): the few word-processor operations the
// reports use, on the package's XML itself.
//
// - A document is opened from a .docx file (a template) or made empty; everything is done in
//   memory, and Save writes the whole package at once through a temporary file renamed over the
//   target, so a failure never leaves a half-written report.
// - ReplaceAll replaces every occurrence in the body, letters compared without case (ASCII), also
//   where the word processor split the text into several runs; the first run keeps the
//   replacement and its formatting.
// - Bookmarks are found by their exact name. A picture or a note goes into the bookmark's range
//   (replacing what it held); a table goes beside the bookmark's paragraph, and AddTable returns
//   that very table, never some other table of the document.
// - Pictures are embedded as they come (BMP or PNG) at 96 pixels per inch, scaled down to the
//   text width when wider.
// Every failure (a file that is no .docx, damaged XML, a write that fails) throws DocxError.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

class DocxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture file in memory.
struct Picture {
    std::string bytes;
    std::string extension; // "bmp" or "png"
    int widthPx = 0;
    int heightPx = 0;
    // A ".bmp" file's bytes (the size read from its header); nullopt when they are no bitmap.
    static std::optional<Picture> FromBmp(std::string bytes);
};

enum class Align { Left = 0, Center = 1, Right = 2 };

struct DocumentData;

// One table of a document, addressed directly (rows and columns counted from 1).
class Table {
public:
    int Rows() const;
    int Columns() const;
    // Column widths in points (the first widths.size() columns).
    void SetColumnWidths(const std::vector<double>& points);
    // Single lines inside and around.
    void SetSingleBorders();
    // The alignment of every paragraph in the table.
    void SetAlignment(Align a);
    // Appends text to the cell; "\n" breaks the line.
    void InsertText(int row, int column, std::string_view text);
    void SetCellAlignment(int row, int column, Align a);
    // A pattern shading of the given percentage (5..95 in steps of 5 or as Word rounds it: 20 gives
    // 20 percent grey).
    void SetCellShading(int row, int column, int percent);
    void InsertPicture(int row, int column, const Picture& picture);

private:
    friend class Document;
    Table(DocumentData* data, void* node) : m_Data(data), m_Node(node) {}
    void* Cell(int row, int column) const;
    DocumentData* m_Data;
    void* m_Node; // the w:tbl element
};

class Document {
public:
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    static Document Open(const std::string& path);
    static Document FromBytes(std::string_view bytes);
    // An empty A4 document.
    static Document CreateEmpty();

    // Writes the package to `path` (temporary file and rename).
    void Save(const std::string& path) const;
    std::string ToBytes() const;

    // Replaces every occurrence of `find` (not empty) in the body; the number replaced.
    int ReplaceAll(std::string_view find, std::string_view replacement);

    bool HasBookmark(std::string_view name) const;
    // False when the bookmark is missing.
    bool InsertPictureAtBookmark(std::string_view name, const Picture& picture);
    bool InsertTextAtBookmark(std::string_view name, std::string_view text);
    // A table of rows × columns beside the bookmark's paragraph; nullopt when it is missing.
    std::optional<Table> AddTableAtBookmark(std::string_view name, int rows, int columns);

    // At the end of the body: a paragraph with one run of text (font size in points, 0 for the
    // default), a paragraph holding a picture, a table, an empty paragraph holding a bookmark.
    void AppendParagraph(std::string_view text, double fontSizePt = 0);
    // Appends a run to the last paragraph (a new one when the body ends in a table).
    void AppendText(std::string_view text, double fontSizePt = 0);
    void AppendPicture(const Picture& picture);
    Table AppendTable(int rows, int columns);
    void AppendBookmark(std::string_view name);

    // The XML of a part ("word/document.xml"), for tests and checks; empty when missing.
    std::string PartXml(const std::string& name) const;

private:
    Document();
    std::unique_ptr<DocumentData> m_Data;
};

} // namespace docx
