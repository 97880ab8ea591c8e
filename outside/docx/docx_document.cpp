// The .docx document: the package's parts in memory (libzip), the main part, its relationships and
// the content types as XML trees (pugixml), and the editing operations on them.

#include "outside/docx/docx_document.h"

#include <zip.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <filesystem>
#include <sstream>
#include <utility>

#include "platform/winpath.h"

namespace docx {

namespace {

// Loads a .docx package into memory, edits its main part as an XML tree and packs it again.
// FromBytes or CreateEmpty fills a DocumentData, which holds raw part bytes beside three parsed
// trees: the main part, its relationships and the content types. Edits to these three go to the
// trees, and ToBytes writes them back over the stored bytes, so until then the stored copies may
// be stale. Table is a thin handle of raw pointers into that data and must not outlive it.
// Elements are matched by their literal "w:" names, without namespace lookup.
constexpr const char* kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kImageRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
// Limits against damaged or hostile packages.
constexpr zip_uint64_t kMaxPartBytes = 64u << 20;
// Counts the unpacked sizes of all parts together, because FromBytes keeps every part in memory.
constexpr zip_uint64_t kMaxPackageBytes = 256u << 20;
// Folder entries count towards this limit too, although FromBytes skips them afterwards.
constexpr zip_int64_t kMaxParts = 10000;
// 96 pixels per inch; the text width of an A4 page with 2 cm margins (17 cm).
constexpr long long kEmuPerPixel = 9525;
// 17 cm at 360000 EMU per centimetre. With 9525 EMU per pixel, a picture of 642 pixels (6115050)
// still fits and one of 643 (6124575) is scaled down.
constexpr long long kMaxWidthEmu = 6120000;

std::string XmlText(const pugi::xml_document& doc) {
    std::ostringstream out;
    // Raw format puts no indentation or line breaks between elements, so saving adds no whitespace
    // to the tree's text.
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

void ParseXml(pugi::xml_document& doc, const std::string& bytes, const std::string& part) {
    // parse_declaration keeps the XML declaration as a node, so its attributes, such as
    // standalone, are written out again on saving. That node precedes the root, which is why the
    // code asks for document_element() and not for the first child. load_buffer copies the bytes,
    // so the caller's string may go away.
    const pugi::xml_parse_result r = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_declaration,
                                                     pugi::encoding_utf8);
    if (!r) throw DocxError(part + ": " + r.description());
}

// Keeps the closing slash: "word/document.xml" gives "word/". A name without a slash gives an
// empty string, so the result can be put in front of a file name in either case.
std::string FolderOf(const std::string& part) {
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// The package convention for relationship parts: "word/document.xml" has its relationships in
// "word/_rels/document.xml.rels".
std::string RelsPartOf(const std::string& part) {
    const auto slash = part.rfind('/');
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return FolderOf(part) + "_rels/" + file + ".rels";
}

// ASCII letters without case; other bytes exactly.
char Fold(char c) {
    // Replaces one byte by one byte, so folded text keeps its length. ReplaceAll depends on this
    // when it applies offsets found in folded text to the unfolded strings. The bytes of UTF-8
    // umlauts stay as they are, so "Ä" and "ä" do not match each other.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A null node gives false, so callers may pass last_child() or a sibling without testing it first.
bool IsElement(pugi::xml_node n, const char* name) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

// The nearest enclosing element of that name.
pugi::xml_node Ancestor(pugi::xml_node n, const char* name) {
    // Starts at the parent, so a node is never its own ancestor.
    for (pugi::xml_node p = n.parent(); p; p = p.parent())
        if (IsElement(p, name)) return p;
    return {};
}

// Pass first for property elements such as w:pPr and w:tcPr, which the format requires ahead of
// the other content. An element that already exists is returned where it stands and is not moved.
pugi::xml_node ChildOrAdd(pugi::xml_node parent, const char* name, bool first = false) {
    pugi::xml_node c = parent.child(name);
    if (!c) c = first ? parent.prepend_child(name) : parent.append_child(name);
    return c;
}

void SetAttr(pugi::xml_node n, const char* name, const std::string& value) {
    pugi::xml_attribute a = n.attribute(name);
    // Reuses an existing attribute, because the same attribute twice on one element would make the
    // XML malformed.
    if (!a) a = n.append_attribute(name);
    a.set_value(value.c_str());
}

// A run holding text; "\n" becomes a line break.
pugi::xml_node AppendTextRun(pugi::xml_node paragraph, std::string_view text, double fontSizePt) {
    pugi::xml_node r = paragraph.append_child("w:r");
    // A size of zero or less writes no run properties, and the run then takes its size from the
    // document's styles. The properties have to be the first child of the run, so they are added
    // before any text.
    if (fontSizePt > 0) {
        pugi::xml_node rPr = r.append_child("w:rPr");
        // Word counts font sizes in half points. 10.5 pt becomes 21.5 after the rounding term and
        // is cut to 21, which is 10.5 pt again.
        const std::string half = std::to_string(static_cast<int>(fontSizePt * 2 + 0.5));
        SetAttr(rPr.append_child("w:sz"), "w:val", half);
        SetAttr(rPr.append_child("w:szCs"), "w:val", half);
    }
    size_t start = 0;
    // Makes one text element per line with a break between them: "a\n\nb" gives "a", break, empty
    // text, break, "b". Empty input still leaves one empty text element.
    while (true) {
        const size_t nl = text.find('\n', start);
        const std::string piece(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        pugi::xml_node t = r.append_child("w:t");
        // Without this attribute a word processor drops spaces at the start and end of the text.
        SetAttr(t, "xml:space", "preserve");
        t.text().set(piece.c_str());
        if (nl == std::string_view::npos) break;
        r.append_child("w:br");
        start = nl + 1;
    }
    return r;
}

void SetParagraphAlignment(pugi::xml_node p, Align a) {
    // Indexed by the numeric value of Align, so the order here has to follow its enumerators.
    static const char* const values[] = {"left", "center", "right"};
    pugi::xml_node pPr = ChildOrAdd(p, "w:pPr", true);
    SetAttr(ChildOrAdd(pPr, "w:jc"), "w:val", values[static_cast<int>(a)]);
}

} // namespace

// The state behind a Document, and behind the Table handles made from it. Nodes and handles point
// into main, so this object must stay at one address while they are in use. The relationships and
// content type trees need a root element, because AddPicturePart appends to both without testing.
struct DocumentData {
    std::vector<std::pair<std::string, std::string>> parts; // name, bytes; XML parts below win
    std::string mainPart = "word/document.xml";
    pugi::xml_document main;
    pugi::xml_document rels;
    pugi::xml_document types;
    // Pictures added through this object. It starts at 0 for a loaded file as well, so it is only
    // a starting point for free names and not the number of pictures in the document.
    int pictures = 0;

    // Looks the body up afresh on each call and throws if there is none, so callers can use the
    // result untested.
    pugi::xml_node Body() const {
        pugi::xml_node body = main.document_element().child("w:body");
        if (!body) throw DocxError(mainPart + ": the document has no body");
        return body;
    }

    // Before the body's closing section properties.
    pugi::xml_node AppendToBody(const char* name) {
        pugi::xml_node body = Body();
        pugi::xml_node last = body.last_child();
        if (IsElement(last, "w:sectPr")) return body.insert_child_before(name, last);
        return body.append_child(name);
    }

    // Linear search with an exact, case-sensitive name. The pointer goes stale when SetPart adds a
    // part or ToBytes reorders the vector, so do not keep it across either.
    std::string* Part(const std::string& name) {
        for (auto& p : parts)
            if (p.first == name) return &p.second;
        return nullptr;
    }

    void SetPart(const std::string& name, std::string bytes) {
        if (std::string* p = Part(name))
            *p = std::move(bytes);
        else
            parts.emplace_back(name, std::move(bytes));
    }

    // Searches the main part depth first and returns the first start element with exactly this
    // name, or a null node. Headers and footers are separate parts and are not searched.
    pugi::xml_node FindBookmark(std::string_view name) const {
        return main.find_node([name](pugi::xml_node n) {
            return IsElement(n, "w:bookmarkStart") && name == n.attribute("w:name").value();
        });
    }

    // The media part, its relationship and content type; returns the relationship id.
    std::string AddPicturePart(const Picture& picture) {
        // The extension goes into the file name and the content type below. It is tested before
        // anything is changed, so a refused picture leaves the package as it was.
        if (picture.extension != "bmp" && picture.extension != "png")
            throw DocxError("picture type not supported: " + picture.extension);
        ++pictures;
        std::string media;
        // Skips names the package already holds. In a loaded document that contains
        // media/tarnix1.bmp, the first new bitmap has pictures at 1, finds number 1 taken and
        // becomes tarnix2.bmp.
        for (int n = pictures;; ++n) {
            media = "media/tarnix" + std::to_string(n) + "." + picture.extension;
            if (!Part(FolderOf(mainPart) + media)) break;
        }
        SetPart(FolderOf(mainPart) + media, picture.bytes);
        pugi::xml_node root = rels.document_element();
        std::string id;
        // Relationship ids must be unique within the part, so this probes from 1 until an id is
        // free. The number need not agree with the one in the media name.
        for (int n = 1;; ++n) {
            id = "rIdTarnix" + std::to_string(n);
            if (!root.find_child_by_attribute("Id", id.c_str())) break;
        }
        pugi::xml_node rel = root.append_child("Relationship");
        SetAttr(rel, "Id", id);
        SetAttr(rel, "Type", kImageRel);
        // Relationship targets are relative to the folder of the main part, so the folder is left
        // out here although SetPart above needed it.
        SetAttr(rel, "Target", media);
        pugi::xml_node typesRoot = types.document_element();
        bool known = false;
        for (pugi::xml_node d : typesRoot.children("Default"))
            if (std::string(d.attribute("Extension").value()) == picture.extension) known = true;
        // One default entry covers all parts with that extension, so it is added for the first
        // picture of its type only.
        if (!known) {
            pugi::xml_node d = typesRoot.prepend_child("Default");
            SetAttr(d, "Extension", picture.extension);
            SetAttr(d, "ContentType", "image/" + picture.extension);
        }
        return id;
    }

    // A run with the picture inline.
    void AppendPictureRun(pugi::xml_node paragraph, const Picture& picture, pugi::xml_node before = {}) {
        // Has to come first: it supplies the relationship id and also raises pictures, which the
        // drawing id below is built from.
        const std::string id = AddPicturePart(picture);
        long long cx = std::max(1, picture.widthPx) * kEmuPerPixel, cy = std::max(1, picture.heightPx) * kEmuPerPixel;
        if (cx > kMaxWidthEmu) {
            // The height is scaled while cx still holds the old width. For 1000 by 500 pixels, cx
            // is 9525000 and cy 4762500; cy becomes 3060000 and cx 6120000, so the proportions
            // stay.
            cy = cy * kMaxWidthEmu / cx;
            cx = kMaxWidthEmu;
        }
        // The first picture gets 1001. Drawing ids should differ within a document, and counting
        // up from 1000 keeps those made by this object apart.
        const std::string n = std::to_string(1000 + pictures);
        std::ostringstream xml;
        // The drawing prefixes wp, a, pic and r are declared on the elements that use them, so the
        // run also works in documents whose root does not declare them.
        xml << "<w:r xmlns:w=\"" << kWordNs << "\"><w:drawing><wp:inline xmlns:wp=\"http://schemas.openxmlformats.org/"
            << "drawingml/2006/wordprocessingDrawing\" distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" << cx
            << "\" cy=\"" << cy << "\"/><wp:docPr id=\"" << n << "\" name=\"Bild " << n
            << "\"/><a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
            << "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
            << "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:nvPicPr>"
            << "<pic:cNvPr id=\"" << n << "\" name=\"Bild " << n << "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
            << "<a:blip xmlns:r=\"" << kRelNs << "\" r:embed=\"" << id << "\"/><a:stretch><a:fillRect/></a:stretch>"
            << "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" << cx << "\" cy=\"" << cy
            << "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>"
            << "</a:graphic></wp:inline></w:drawing></w:r>";
        pugi::xml_document fragment;
        ParseXml(fragment, xml.str(), "picture");
        // The run belongs to the local fragment; the copies below are deep, so the fragment may be
        // destroyed on return.
        pugi::xml_node run = fragment.document_element();
        run.remove_attribute("xmlns:w"); // the document declares w itself
        if (before)
            paragraph.insert_copy_before(run, before);
        else
            paragraph.append_copy(run);
    }

    // The paragraph of a bookmark after its runs were emptied, and the node to insert before
    // (null: at the end). A bookmark between paragraphs gets a paragraph of its own.
    std::pair<pugi::xml_node, pugi::xml_node> ClearBookmark(pugi::xml_node start) {
        pugi::xml_node p = start.parent();
        if (!IsElement(p, "w:p")) {
            // The new paragraph goes directly after the bookmark start, so filling such a bookmark
            // twice puts the later content above the earlier and removes nothing.
            pugi::xml_node np = p.insert_child_after("w:p", start);
            return {np, {}};
        }
        const std::string id = start.attribute("w:id").value();
        // Walks the siblings up to the end mark with the same id. If the bookmark ends outside
        // this paragraph, everything to the paragraph's end is covered. The next sibling is
        // fetched before a removal, since a removed node has none.
        for (pugi::xml_node n = start.next_sibling(); n;) {
            pugi::xml_node next = n.next_sibling();
            if (IsElement(n, "w:bookmarkEnd") && id == n.attribute("w:id").value()) break;
            // Only runs and hyperlinks go; other elements, such as the marks of nested bookmarks,
            // stay.
            if (IsElement(n, "w:r") || IsElement(n, "w:hyperlink")) p.remove_child(n);
            n = next;
        }
        // Content put before this node lands directly behind the bookmark start and ahead of its
        // end mark, so a later call finds and replaces it.
        return {p, start.next_sibling()};
    }

    // Without a reference node the table is appended to parent. Otherwise it goes next to that
    // node, and after chooses the side. The node must be a child of parent.
    pugi::xml_node NewTable(pugi::xml_node parent, pugi::xml_node before, bool after, int rows, int columns) {
        // 63 is Word's limit for the columns of a table. The test comes before any node is
        // created, so a bad size leaves the document unchanged.
        if (rows < 1 || columns < 1 || rows > 10000 || columns > 63) throw DocxError("bad table size");
        pugi::xml_node tbl = !before ? parent.append_child("w:tbl")
                             : after ? parent.insert_child_after("w:tbl", before)
                                     : parent.insert_child_before("w:tbl", before);
        pugi::xml_node tblPr = tbl.append_child("w:tblPr");
        // CreateEmpty defines a style with this id but gives it no borders; lines come from
        // SetSingleBorders.
        SetAttr(tblPr.append_child("w:tblStyle"), "w:val", "TableGrid");
        pugi::xml_node w = tblPr.append_child("w:tblW");
        SetAttr(w, "w:w", "0");
        SetAttr(w, "w:type", "auto");
        // Fixed layout makes the word processor keep the given column widths instead of fitting
        // them to the content.
        SetAttr(tblPr.append_child("w:tblLayout"), "w:type", "fixed");
        pugi::xml_node grid = tbl.append_child("w:tblGrid");
        // Shares out 9000 twips, about 15.9 cm, in whole numbers: 7 columns get 1285 each, 8995
        // together. The same width goes into the grid and into each cell, and SetColumnWidths
        // keeps the two in step as well.
        const int width = 9000 / columns;
        for (int c = 0; c < columns; ++c) SetAttr(grid.append_child("w:gridCol"), "w:w", std::to_string(width));
        for (int r = 0; r < rows; ++r) {
            pugi::xml_node tr = tbl.append_child("w:tr");
            for (int c = 0; c < columns; ++c) {
                pugi::xml_node tc = tr.append_child("w:tc");
                pugi::xml_node tcW = tc.append_child("w:tcPr").append_child("w:tcW");
                SetAttr(tcW, "w:w", std::to_string(width));
                SetAttr(tcW, "w:type", "dxa");
                // A cell without a paragraph is invalid in Word, so empty cells get one.
                // InsertText and InsertPicture then write into it.
                tc.append_child("w:p");
            }
        }
        return tbl;
    }
};

// ---- Picture ----

std::optional<Picture> Picture::FromBmp(std::string bytes) {
    // Reads little-endian whatever the machine's byte order. It does no range test, so the size
    // checks below must come before each use.
    auto u32 = [&bytes](size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    // 26 bytes are the 14-byte file header plus the smallest information header of 12 bytes, so
    // both size fields of that form can be read.
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::uint32_t header = u32(14);
    Picture p;
    // The old 12-byte header stores width and height as unsigned 16-bit numbers; headers from 40
    // bytes on store them as signed 32-bit numbers.
    if (header == 12) {
        p.widthPx = static_cast<unsigned char>(bytes[18]) | static_cast<unsigned char>(bytes[19]) << 8;
        p.heightPx = static_cast<unsigned char>(bytes[20]) | static_cast<unsigned char>(bytes[21]) << 8;
    } else if (header >= 40 && bytes.size() >= 54) {
        p.widthPx = static_cast<std::int32_t>(u32(18));
        // A negative height marks a bitmap stored from the top row down; -200 still means 200
        // rows.
        p.heightPx = std::abs(static_cast<std::int32_t>(u32(22)));
    } else {
        return std::nullopt;
    }
    if (p.widthPx <= 0 || p.heightPx <= 0 || p.widthPx > 100000 || p.heightPx > 100000) return std::nullopt;
    // The lambda refers to bytes, so the move has to follow the last read.
    p.bytes = std::move(bytes);
    p.extension = "bmp";
    return p;
}

// ---- Table ----

int Table::Rows() const {
    int n = 0;
    // Only direct children count, so the rows of a table nested in a cell are left out.
    for (pugi::xml_node tr : pugi::xml_node(static_cast<pugi::xml_node_struct*>(m_Node)).children("w:tr")) {
        (void)tr;
        ++n;
    }
    return n;
}

// Counts the entries of the table grid and not the cells of a row, so merged cells do not change
// the result.
int Table::Columns() const {
    int n = 0;
    for (pugi::xml_node c : pugi::xml_node(static_cast<pugi::xml_node_struct*>(m_Node)).child("w:tblGrid").children("w:gridCol")) {
        (void)c;
        ++n;
    }
    return n;
}

// Row and column count from 1, and a number outside the table, including 0, throws. The column
// counts the cells really present in that row, so after a merged cell it differs from the grid
// column. The result is the raw node pointer, which callers wrap again.
void* Table::Cell(int row, int column) const {
    pugi::xml_node tbl(static_cast<pugi::xml_node_struct*>(m_Node));
    int r = 0;
    for (pugi::xml_node tr : tbl.children("w:tr"))
        if (++r == row) {
            int c = 0;
            for (pugi::xml_node tc : tr.children("w:tc"))
                if (++c == column) return tc.internal_object();
        }
    throw DocxError("the table has no cell (" + std::to_string(row) + ", " + std::to_string(column) + ")");
}

void Table::SetColumnWidths(const std::vector<double>& points) {
    pugi::xml_node tbl(static_cast<pugi::xml_node_struct*>(m_Node));
    std::vector<std::string> twips;
    // Points to twips, 20 to the point, rounded: 72.33 pt gives 1446.6 and is stored as 1447.
    for (double p : points) twips.push_back(std::to_string(static_cast<long>(p * 20 + 0.5)));
    size_t c = 0;
    // Surplus widths are ignored, and columns without a width keep the one they have.
    for (pugi::xml_node col : tbl.child("w:tblGrid").children("w:gridCol"))
        if (c < twips.size()) SetAttr(col, "w:w", twips[c++]);
    for (pugi::xml_node tr : tbl.children("w:tr")) {
        // Starts again for each row, so every row gets the same widths from the left. They are set
        // on the cells besides the grid so that the two agree.
        c = 0;
        for (pugi::xml_node tc : tr.children("w:tc"))
            if (c < twips.size()) {
                pugi::xml_node tcW = ChildOrAdd(ChildOrAdd(tc, "w:tcPr", true), "w:tcW");
                SetAttr(tcW, "w:w", twips[c++]);
                SetAttr(tcW, "w:type", "dxa");
            }
    }
}

void Table::SetSingleBorders() {
    pugi::xml_node tblPr = pugi::xml_node(static_cast<pugi::xml_node_struct*>(m_Node)).child("w:tblPr");
    // Takes out an earlier set first, so repeated calls do not pile up border elements.
    tblPr.remove_child("w:tblBorders");
    // The format prescribes the order of table properties: borders belong after the width and
    // before the layout, where NewTable leaves room for them.
    pugi::xml_node borders = tblPr.insert_child_after("w:tblBorders", tblPr.child("w:tblW"));
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        pugi::xml_node b = borders.append_child(side);
        SetAttr(b, "w:val", "single");
        // Border widths are in eighths of a point, so 4 is a line of half a point.
        SetAttr(b, "w:sz", "4");
        SetAttr(b, "w:space", "0");
        SetAttr(b, "w:color", "000000");
    }
}

void Table::SetAlignment(Align a) {
    pugi::xml_node tbl(static_cast<pugi::xml_node_struct*>(m_Node));
    // Reaches paragraphs at any depth, nested tables included. Text inserted later normally goes
    // into a cell's existing paragraph and so takes this alignment too.
    for (pugi::xpath_node p : tbl.select_nodes(".//w:p")) SetParagraphAlignment(p.node(), a);
}

void Table::InsertText(int row, int column, std::string_view text) {
    pugi::xml_node tc(static_cast<pugi::xml_node_struct*>(Cell(row, column)));
    // Text is added to the cell's last paragraph and replaces nothing, so two calls put their
    // texts side by side. A cell that ends in something else, such as a nested table, gets a new
    // paragraph.
    pugi::xml_node p = tc.last_child();
    if (!IsElement(p, "w:p")) p = tc.append_child("w:p");
    AppendTextRun(p, text, 0);
}

void Table::SetCellAlignment(int row, int column, Align a) {
    pugi::xml_node tc(static_cast<pugi::xml_node_struct*>(Cell(row, column)));
    // Covers only the cell's own paragraphs, unlike SetAlignment, which also reaches into nested
    // tables.
    for (pugi::xml_node p : tc.children("w:p")) SetParagraphAlignment(p, a);
}

void Table::SetCellShading(int row, int column, int percent) {
    pugi::xml_node tc(static_cast<pugi::xml_node_struct*>(Cell(row, column)));
    pugi::xml_node tcPr = ChildOrAdd(tc, "w:tcPr", true);
    pugi::xml_node shd = ChildOrAdd(tcPr, "w:shd");
    // Rounds to the nearest step of five and then limits the result: 12 gives 14 / 5 * 5 = 10, 13
    // gives 15, 0 is raised to 5 and 100 is lowered to 95.
    const int pct = std::clamp((percent + 2) / 5 * 5, 5, 95);
    SetAttr(shd, "w:val", pct == 50 ? std::string("solid") : "pct" + std::to_string(pct));
    SetAttr(shd, "w:color", "auto");
    SetAttr(shd, "w:fill", "auto");
}

void Table::InsertPicture(int row, int column, const Picture& picture) {
    pugi::xml_node tc(static_cast<pugi::xml_node_struct*>(Cell(row, column)));
    pugi::xml_node p = tc.last_child();
    if (!IsElement(p, "w:p")) p = tc.append_child("w:p");
    m_Data->AppendPictureRun(p, picture);
}

// ---- Document ----

Document::Document() : m_Data(std::make_unique<DocumentData>()) {}
Document::Document(Document&&) noexcept = default;
// Moving hands over the same DocumentData, so tables made from the source stay usable with the new
// owner. Tables made from the target's former content lose their data. A moved-from Document holds
// none and must be assigned to before it is used again.
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

Document Document::Open(const std::string& path) {
    std::string bytes;
    try {
        bytes = platform::readFileBytes(path);
    } catch (const platform::FileError& e) {
        throw DocxError(e.what());
    }
    return FromBytes(bytes);
}

Document Document::FromBytes(std::string_view bytes) {
    Document d;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads from it directly, so bytes must stay
    // alive until the archive is discarded at the end of this function.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        // A successful open takes the source over; only after a failure is it still ours to free.
        if (source) zip_source_free(source);
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw DocxError("no Word document (.docx): " + why);
    }
    zip_error_fini(&error);
    // Discards the archive on every way out, including the throws below.
    struct Closer {
        zip_t* z;
        ~Closer() { zip_discard(z); }
    } closer{zip};
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0 || count > kMaxParts) throw DocxError("too many parts in the package");
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        // The flags say which fields libzip filled in; name and size are used below and must both
        // be valid.
        if (zip_stat_index(zip, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
            throw DocxError("damaged package");
        std::string name = st.name;
        // A trailing slash marks a folder entry, which has no content of its own.
        if (name.empty() || name.back() == '/') continue;
        // Tests the declared size before memory is reserved for it. Four parts of 64 MiB reach
        // exactly 256 MiB and pass; one more byte in a further part throws.
        if (st.size > kMaxPartBytes || (total += st.size) > kMaxPackageBytes) throw DocxError("package too large");
        zip_file_t* f = zip_fopen_index(zip, i, 0);
        if (!f) throw DocxError("cannot read part " + name);
        std::string data(st.size, '\0');
        const zip_int64_t got = data.empty() ? 0 : zip_fread(f, data.data(), data.size());
        zip_fclose(f);
        // The file is closed before this test, so the throw does not leave it open. A short read
        // counts as damage.
        if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) throw DocxError("cannot read part " + name);
        // Part() returns the first hit, so a second entry of the same name could never be reached
        // and would be ambiguous.
        if (d.m_Data->Part(name)) throw DocxError("part twice in the package: " + name);
        d.m_Data->parts.emplace_back(std::move(name), std::move(data));
    }
    DocumentData& data = *d.m_Data;
    const std::string* types = data.Part("[Content_Types].xml");
    if (!types) throw DocxError("no Word document (.docx): the content types are missing");
    ParseXml(data.types, *types, "[Content_Types].xml");
    // Without this part the default main part name stays in force.
    if (const std::string* root = data.Part("_rels/.rels")) {
        pugi::xml_document rootRels;
        ParseXml(rootRels, *root, "_rels/.rels");
        for (pugi::xml_node r : rootRels.document_element().children("Relationship")) {
            const std::string type = r.attribute("Type").value();
            // Compares only the last 14 characters, because the transitional and the strict form
            // of the format use different addresses with the same ending.
            if (type.size() >= 14 && type.compare(type.size() - 14, 14, "officeDocument") == 0) {
                std::string target = r.attribute("Target").value();
                // Targets may be written from the package root, while zip entry names have no
                // leading slash: "/word/document.xml" is looked up as "word/document.xml".
                if (!target.empty() && target[0] == '/') target.erase(0, 1);
                data.mainPart = target;
            }
        }
    }
    const std::string* main = data.Part(data.mainPart);
    if (!main) throw DocxError("no Word document (.docx): " + data.mainPart + " is missing");
    ParseXml(data.main, *main, data.mainPart);
    // All later searches use the literal prefix, so a document that binds the Word namespace to
    // another one is refused here.
    if (std::strcmp(data.main.document_element().name(), "w:document") != 0) throw DocxError("no Word document body");
    // Called only for its exception, so a document without a body fails on loading and not at the
    // first edit.
    data.Body();
    if (const std::string* rels = data.Part(RelsPartOf(data.mainPart)))
        ParseXml(data.rels, *rels, RelsPartOf(data.mainPart));
    else
        data.rels.append_child("Relationships").append_attribute("xmlns") =
            "http://schemas.openxmlformats.org/package/2006/relationships";
    if (!data.rels.document_element() || !data.types.document_element()) throw DocxError("damaged package");
    return d;
}

Document Document::CreateEmpty() {
    Document d;
    DocumentData& data = *d.m_Data;
    data.SetPart("[Content_Types].xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                 "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                 "<Override PartName=\"/word/document.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                 "<Override PartName=\"/word/styles.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
                 "</Types>");
    data.SetPart("_rels/.rels",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                 "officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    // Sizes are in half points, so 20 means 10 pt, and the spacing of 60 twips is 3 pt. The id
    // TableGrid is the one NewTable refers to, so rename both together.
    data.SetPart("word/styles.xml",
                 std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:styles xmlns:w=\"") +
                     kWordNs +
                     "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" "
                     "w:cs=\"Arial\"/><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/><w:lang w:val=\"de-DE\"/></w:rPr>"
                     "</w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"60\"/></w:pPr></w:pPrDefault>"
                     "</w:docDefaults><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Standard\">"
                     "<w:name w:val=\"Normal\"/></w:style><w:style w:type=\"table\" w:styleId=\"TableGrid\">"
                     "<w:name w:val=\"Table Grid\"/></w:style></w:styles>");
    ParseXml(data.types, *data.Part("[Content_Types].xml"), "[Content_Types].xml");
    ParseXml(data.rels,
             "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "styles\" Target=\"styles.xml\"/></Relationships>",
             "rels");
    // A4 in twips with margins of 1134, which is 2 cm: 11906 - 2 * 1134 leaves 9638, or 17 cm, the
    // width that kMaxWidthEmu allows for pictures.
    ParseXml(data.main,
             std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\"") + kWordNs +
                 "\" xmlns:r=\"" + kRelNs +
                 "\"><w:body><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" "
                 "w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/>"
                 "</w:sectPr></w:body></w:document>",
             "document");
    // Empty entries that hold the places of these two parts in the package. Their content lives in
    // the trees and is filled in by ToBytes.
    data.SetPart("word/document.xml", "");
    data.SetPart("word/_rels/document.xml.rels", "");
    return d;
}

// Although const, it writes the three trees back into parts and reorders them through m_Data, so
// calls on the same Document must not run at the same time.
std::string Document::ToBytes() const {
    DocumentData& data = *m_Data;
    data.SetPart("[Content_Types].xml", XmlText(data.types));
    data.SetPart(data.mainPart, XmlText(data.main));
    data.SetPart(RelsPartOf(data.mainPart), XmlText(data.rels));
    // the content types first, as word processors expect
    std::stable_partition(data.parts.begin(), data.parts.end(),
                          [](const auto& p) { return p.first == "[Content_Types].xml"; });
    // Shared by all Documents, so packages written at the same time in one process get different
    // temporary files.
    static std::atomic<unsigned> serial{0};
    const std::string temp = platform::processTempFolder() + "docx-" + std::to_string(++serial) + ".zip";
    int err = 0;
    zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) throw DocxError("cannot write the package (" + std::to_string(err) + ")");
    for (const auto& [name, bytes] : data.parts) {
        // libzip does not copy the bytes, so parts must stay unchanged until zip_close has
        // returned.
        zip_source_t* s = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!s || zip_file_add(zip, name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // A source belongs to the archive once it has been added; after a failed add it still
            // has to be freed here.
            if (s) zip_source_free(s);
            const std::string why = zip_strerror(zip);
            zip_discard(zip);
            throw DocxError("cannot write part " + name + ": " + why);
        }
    }
    // Compressing and writing happen in this call, so most write errors show up here. A failed
    // close leaves the archive open, which is why it is then discarded.
    if (zip_close(zip) != 0) {
        const std::string why = zip_strerror(zip);
        zip_discard(zip);
        std::filesystem::remove(temp);
        throw DocxError("cannot write the package: " + why);
    }
    std::string bytes;
    try {
        bytes = platform::readFileBytes(temp);
    } catch (const platform::FileError& e) {
        std::filesystem::remove(temp);
        throw DocxError(e.what());
    }
    std::error_code ec;
    // The package has already been read, so a failure to delete the file is ignored.
    std::filesystem::remove(temp, ec);
    return bytes;
}

void Document::Save(const std::string& path) const {
    // Builds the whole package before the target is touched, so an error while packing leaves the
    // existing file as it was.
    const std::string bytes = ToBytes();
    try {
        platform::writeFileReplacing(path, bytes);
    } catch (const platform::FileError& e) {
        throw DocxError(e.what());
    }
}

// Replaces without regard to ASCII case, also where Word has split the text over several runs, and
// returns the number of matches replaced. It works on the body only. The replacement goes in as it
// is: a newline does not become a break as in AppendTextRun.
int Document::ReplaceAll(std::string_view find, std::string_view replacement) {
    if (find.empty()) return 0;
    std::string needle(find);
    std::transform(needle.begin(), needle.end(), needle.begin(), Fold);
    int replaced = 0;
    for (pugi::xpath_node xp : m_Data->Body().select_nodes(".//w:p")) {
        pugi::xml_node p = xp.node();
        // the text nodes of this paragraph (not of a paragraph nested in it)
        std::vector<pugi::xml_node> nodes;
        std::vector<std::string> texts;
        // Offset in folded at which each text begins. Texts "AB", "CD" and "EF" give 0, 2 and 4.
        std::vector<size_t> starts;
        std::string folded;
        for (pugi::xpath_node t : p.select_nodes(".//w:t")) {
            // Nested paragraphs, for example in text boxes, are visited by the outer loop on their
            // own; taking their text here too would replace it twice.
            if (Ancestor(t.node(), "w:p") != p) continue;
            nodes.push_back(t.node());
            texts.emplace_back(t.node().text().get());
            starts.push_back(folded.size());
            folded += texts.back();
        }
        std::transform(folded.begin(), folded.end(), folded.begin(), Fold);
        std::vector<size_t> matches;
        // Continues behind each match, so matches do not overlap: "aa" is found in "aaaa" at 0 and
        // 2.
        for (size_t at = folded.find(needle); at != std::string::npos; at = folded.find(needle, at + needle.size()))
            matches.push_back(at);
        if (matches.empty()) continue;
        auto nodeOf = [&starts](size_t pos) {
            // The last text that starts at or before pos. Empty texts share their offset with the
            // next one, so the text that really holds the byte is chosen.
            return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
        };
        std::vector<bool> changed(nodes.size(), false);
        // from the last match back, so the offsets of earlier matches stay valid
        for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
            const size_t s = *m, e = *m + needle.size();
            size_t i = nodeOf(s);
            while (i + 1 < starts.size() && starts[i + 1] == s && texts[i].empty()) ++i;
            // Uses the last matched byte and not the position behind it, so a match that ends
            // exactly at a text's end does not draw in the next text.
            const size_t j = nodeOf(e - 1);
            const size_t a = s - starts[i];
            if (i == j) {
                texts[i].replace(a, needle.size(), replacement);
            } else {
                // The replacement goes into the first text and so takes its formatting. With "AB",
                // "CD", "EF" and a match on "BCDE", s is 1 and e is 5: the first becomes "A" plus
                // the replacement, the second is emptied and the third loses 5 - 4 = 1 byte and
                // keeps "F".
                texts[i] = texts[i].substr(0, a) + std::string(replacement);
                for (size_t k = i + 1; k < j; ++k) texts[k].clear(), changed[k] = true;
                texts[j].erase(0, e - starts[j]);
                changed[j] = true;
            }
            changed[i] = true;
            ++replaced;
        }
        for (size_t k = 0; k < nodes.size(); ++k)
            if (changed[k]) {
                // Only changed texts are written back, and their elements stay in place even when
                // empty, so the run structure is unchanged.
                nodes[k].text().set(texts[k].c_str());
                SetAttr(nodes[k], "xml:space", "preserve");
            }
    }
    return replaced;
}

bool Document::HasBookmark(std::string_view name) const {
    return static_cast<bool>(m_Data->FindBookmark(name));
}

bool Document::InsertPictureAtBookmark(std::string_view name, const Picture& picture) {
    pugi::xml_node start = m_Data->FindBookmark(name);
    // An unknown bookmark gives false with nothing changed, so no media part is added for it.
    if (!start) return false;
    auto [p, before] = m_Data->ClearBookmark(start);
    m_Data->AppendPictureRun(p, picture, before);
    return true;
}

bool Document::InsertTextAtBookmark(std::string_view name, std::string_view text) {
    pugi::xml_node start = m_Data->FindBookmark(name);
    if (!start) return false;
    auto [p, before] = m_Data->ClearBookmark(start);
    pugi::xml_node run = AppendTextRun(p, text, 0);
    // AppendTextRun can only add at the paragraph's end, so the run is then moved into the
    // bookmark. Without a following node it is already in place.
    if (before) p.insert_move_before(run, before);
    return true;
}

std::optional<Table> Document::AddTableAtBookmark(std::string_view name, int rows, int columns) {
    pugi::xml_node start = m_Data->FindBookmark(name);
    if (!start) return std::nullopt;
    pugi::xml_node p = start.parent();
    pugi::xml_node tbl;
    if (!IsElement(p, "w:p")) {
        // A bookmark between paragraphs has no text to split, so the table goes directly after its
        // start mark.
        tbl = m_Data->NewTable(p, start, true, rows, columns);
    } else {
        // text before the bookmark stays above the table, an empty paragraph goes below it
        bool textBefore = false;
        // Only runs with a text element ahead of the mark count; paragraph properties or other
        // bookmarks do not.
        for (pugi::xml_node n = p.first_child(); n && n != start; n = n.next_sibling())
            if (IsElement(n, "w:r") && !n.select_nodes(".//w:t").empty()) textBefore = true;
        tbl = m_Data->NewTable(p.parent(), p, textBefore, rows, columns);
        // A table must not be the last thing in a table cell, so a paragraph is added if nothing
        // follows. The bookmark's own paragraph does that job when the table was placed above it.
        if (textBefore && !tbl.next_sibling()) p.parent().append_child("w:p");
    }
    return Table(m_Data.get(), tbl.internal_object());
}

void Document::AppendParagraph(std::string_view text, double fontSizePt) {
    pugi::xml_node p = m_Data->AppendToBody("w:p");
    // Empty text leaves an empty paragraph, which shows as a blank line.
    if (!text.empty()) AppendTextRun(p, text, fontSizePt);
}

void Document::AppendText(std::string_view text, double fontSizePt) {
    pugi::xml_node body = m_Data->Body();
    pugi::xml_node last = body.last_child();
    // The section properties close the body and are not content, so the search steps back over
    // them. If nothing stands before them, last becomes null and a new paragraph is made below.
    if (IsElement(last, "w:sectPr")) last = last.previous_sibling();
    if (!IsElement(last, "w:p")) last = m_Data->AppendToBody("w:p");
    AppendTextRun(last, text, fontSizePt);
}

void Document::AppendPicture(const Picture& picture) {
    m_Data->AppendPictureRun(m_Data->AppendToBody("w:p"), picture);
}

Table Document::AppendTable(int rows, int columns) {
    pugi::xml_node body = m_Data->Body();
    pugi::xml_node last = body.last_child();
    // The table has to stay ahead of the section properties, which must remain the body's last
    // element.
    pugi::xml_node tbl = IsElement(last, "w:sectPr") ? m_Data->NewTable(body, last, false, rows, columns)
                                                     : m_Data->NewTable(body, {}, false, rows, columns);
    // a paragraph must follow a table at the end of the body
    m_Data->AppendToBody("w:p");
    // The handle holds bare pointers, so it is valid only while this document's data and the table
    // node exist.
    return Table(m_Data.get(), tbl.internal_object());
}

void Document::AppendBookmark(std::string_view name) {
    pugi::xml_node p = m_Data->AppendToBody("w:p");
    int id = 0;
    // The callback returns false each time so that the search visits the whole tree. The id ends
    // one above the highest in use: 0 and 4 give 5, and a document without bookmarks starts at 0.
    m_Data->main.find_node([&id](pugi::xml_node n) {
        if (IsElement(n, "w:bookmarkStart")) id = std::max(id, n.attribute("w:id").as_int() + 1);
        return false;
    });
    pugi::xml_node s = p.append_child("w:bookmarkStart");
    SetAttr(s, "w:id", std::to_string(id));
    SetAttr(s, "w:name", std::string(name));
    // The end mark carries the same id, by which ClearBookmark finds it. Names are not tested for
    // duplicates; FindBookmark returns the first in document order.
    SetAttr(p.append_child("w:bookmarkEnd"), "w:id", std::to_string(id));
}

std::string Document::PartXml(const std::string& name) const {
    DocumentData& data = *m_Data;
    // The three parsed parts are taken from their trees, because the stored bytes lag behind until
    // ToBytes runs.
    if (name == data.mainPart) return XmlText(data.main);
    if (name == RelsPartOf(data.mainPart)) return XmlText(data.rels);
    if (name == "[Content_Types].xml") return XmlText(data.types);
    const std::string* p = data.Part(name);
    // An unknown name and an empty part both give an empty string.
    return p ? *p : std::string();
}

} // namespace docx
