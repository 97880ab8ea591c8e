/*
 * Holds the form object through which the writers get an item's long text. GetTextErw moves the
 * text from the item to a work file and reads it back as lines of a TRichEdit; the writers then
 * break these lines with MemoConvert.Wrap. The global form and its one edit are shared by all
 * items of an export, so each item must be written out before the next is fetched. The save dialog
 * is answered by a replaceable handler.
 */
#include "tenderexport/gaebaufb.h"

#include "platform/codepage.h"
#include "tenderexport/numfmt.h"
#include "tenderexport/prefile.h"
#include "tenderexport/rtf/rtf.h"
#include "tenderexport/ungaeb_ini.h"
#include "tenderexport/zus_fnc.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lvexport {

TDlgGenGaeb* DlgGenGaeb = nullptr;

namespace {

FileDialogHandler g_fileDialog;

} // namespace

void SetFileDialogHandler(FileDialogHandler handler) { g_fileDialog = std::move(handler); }

// Asks with a copy of the name, so a cancelled dialog leaves FileName as it was. Without a handler
// the answer is false, as if cancelled.
bool TSaveDialog::Execute() {
    const FileDialogHandler& ask = g_fileDialog ? g_fileDialog : CurrentWindowDialogs().saveDialog;
    if (!ask) return false;
    std::string name = FileName;
    if (!ask(Filter, name)) return false;
    FileName = name;
    return true;
}

void TRichEdit::LoadFromFile(const std::string& path) {
    std::ifstream f(NativePath(path), std::ios::binary);
    if (!f) throw EInOutError("Datei " + path + " kann nicht geöffnet werden.");
    std::ostringstream ss;
    ss << f.rdbuf();
    Lines = rtf::readLines(ss.str());
}

// Breaks at the last blank that fits, counting characters rather than UTF-8 bytes. With a width of
// 10, "Beton C25 liefern" gives "Beton C25" and "liefern". Trailing blanks go, and a piece of
// blanks alone yields no line, so an empty line disappears.
std::vector<std::string> TMemoConvert::Wrap(const std::string& line) const {
    std::u32string t = Utf8ToU32(line);
    for (char32_t& c : t)
        if (c == U'\t') c = U' ';
    const std::size_t w = kWidth, n = t.size();
    std::vector<std::string> out;
    auto push = [&](std::u32string piece) {
        while (!piece.empty() && piece.back() == U' ') piece.pop_back();
        if (!piece.empty()) out.push_back(U32ToUtf8(piece));
    };
    std::size_t i = 0;
    while (i < n) {
        if (n - i <= w) {
            push(t.substr(i));
            break;
        }
        std::size_t k = std::u32string::npos;
        // Starts one past the width, so a word that ends exactly there stays whole. t[i + w]
        // exists because more than w characters remain.
        for (std::size_t j = i + w; j > i; --j)
            if (t[j] == U' ') {
                k = j;
                break;
            }
        if (k != std::u32string::npos) {
            push(t.substr(i, k - i));
            i = k + 1;
            while (i < n && t[i] == U' ') ++i;
        } else {
            // A word longer than the width has no blank to break at and is cut hard, which also
            // keeps the loop moving.
            push(t.substr(i, w));
            i += w;
        }
    }
    return out;
}

TDlgGenGaeb::TDlgGenGaeb() {
    if (!DlgTestGaebIniInt) DlgTestGaebIniInt = new TDlgTestGaebIniInt;
    Caption.clear();
    BitBtnCancelVisible = false;
    ComboBoxZielFile.clear();
    RadioGroupIndex = 1;
    SetExceptMessage(Caption + "  ");
}

// Clears the global only if it points here; deleting a second form leaves the active one in place.
TDlgGenGaeb::~TDlgGenGaeb() {
    if (DlgGenGaeb == this) DlgGenGaeb = nullptr;
}

void TDlgGenGaeb::SetLabel(int32_t title, int32_t position) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Tit. %d : Pos. %d", title, position);
    LabelStatus = std::string() + " | Bitte warten: " + buf;
}

// Returns 0 also for an item without long text, which simply has no lines. Langtext is moved out,
// so a second call for the same item finds none.
int32_t TDlgGenGaeb::GetTextErw(TMyPosition* position, TRichEdit& richEdit, bool masseAnfuegen) {
    int32_t result = -1;
    try {
        if (!position) throw Exception("Keine Position");
        // the native form: the one a report shows and the file system takes
        const std::string work = NativePath(
            PfadPlusFile(DlgTestGaebIniInt ? DlgTestGaebIniInt->ArbeitsPfad : std::string(), "@@@@TEXT.RTF"));
        std::error_code ec;
        if (std::filesystem::exists(work, ec)) std::filesystem::remove(work, ec);
        bool saved = false;
        if (position->Langtext) {
            const std::unique_ptr<TMemoryStream> text = std::move(position->Langtext); // consumed in any case
            text->SaveToFile(work);
            saved = true;
        }
        // The edit still holds the previous item's lines; an item without text would otherwise
        // repeat them.
        richEdit.Clear();
        if (saved) richEdit.LoadFromFile(work);
        if (masseAnfuegen) {
            const std::string separator = ReadersDecimalSeparator(); // a line people read
            richEdit.Lines.push_back("Breite : " + ForReaders(FormatGeneral(position->Breite), separator) +
                                     " x Hoehe : " + ForReaders(FormatGeneral(position->Hoehe), separator) + " [mm]");
        }
        result = 0;
    } catch (const std::exception& e) {
        richEdit.Clear();
        // every writer refuses an item without its long text, and says so as its other refusals do
        detail::RefuseTender(e.what());
    } catch (...) {
        richEdit.Clear();
        ReportCurrentException();
    }
    return result;
}

std::string TDlgGenGaeb::GetFileName(const std::string& text) { return DoGetFileName(text); }

// Keeps the first eight letters, digits and underscores in upper case: "Neubau-Halle 3" becomes
// "NEUBAUHA". Bytes of umlauts are dropped; if nothing is left, the name is "@@@@".
std::string DoGetFileName(const std::string& text) {
    std::string kept;
    for (const char c : text) {
        if (kept.size() == 8) break;
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || u == '_') kept += u;
    }
    return kept.empty() ? "@@@@" : kept;
}

std::string GetWaehrLngText(const std::string& code) {
    if (code == "DM") return "DEUTSCHE MARK";
    if (code == "PFUND") return "ENGLISCHE PFUND";
    if (code == "EUR") return "EURO";
    return "???" + code;
}

} // namespace lvexport
