// The Word reports: the shared template operations (placeholders, picture, materials table), the
// general report with its plain fallback, the reports of the Uf/psi dialogs and opening a template.

#include "thermal/evaluation/word_report.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>

#include "platform/host_services.h"
#include "platform/numbers.h"
#include "platform/process.h"
#include "platform/winpath.h"
#include "thermal/evaluation/evaluation_state.h"
#include "thermal/evaluation/uf_psi.h"
#include "thermal/evaluation/uf_psi_auto.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/solver/results.h"
#include "thermal/model/solver/solver.h"

namespace evaluation {

namespace {

// Read by Oeffnen alone, so switching it off stops both finished reports and templates from being
// launched while files are still written and results stay the same.
bool g_ReportOpening = true;
std::string g_ReportVersion;

// Marks a temperature or resistance that FillWordTemplate has not found. Since -999 °C lies below
// absolute zero, no real boundary condition can collide with it.
constexpr double kNichtGefunden = -999;

// Rounded, then "." becomes ",".
std::string Komma(int decimals, double x) {
    // The text is rounded first and only then altered, so the comma never has to be parsed again:
    // Komma(3, 0.0354) gives "0,035".
    std::string s = DoubleToString(decimals, x);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

void Nachricht(const std::string& text) {
    platform::hostServices().messageBox(text, "tarnix2", platform::MessageButtons::Ok, platform::MessageIcon::None);
}

// Shared by the template and the plain report for exceptions caught while building or saving; the
// translated headline comes first and the exception's own text follows on the next line.
void Fehler(const std::string& detail) {
    platform::hostServices().messageBox(TranslateCompound("Fehler beim Export nach Word") + "\n" + detail, "tarnix2",
                                        platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

// A ".bmp" file as a picture; nullopt when it is missing or no bitmap.
std::optional<docx::Picture> LeseBild(const std::string& pfad) {
    // Three cases end alike in nullopt: no file, a file that cannot be read, and content that is
    // not a bitmap. The caller then needs just one test to decide between picture and note.
    if (!DateiExistiert(pfad)) return std::nullopt;
    try {
        return docx::Picture::FromBmp(platform::readFileBytes(platform::resolvePath(pfad)));
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

// Gets the picture by a detour through a file: the view saves itself as a bitmap in the process's
// temp folder, which is read back into memory and deleted. A null view or a failed save gives
// nullopt, which the reports accept.
std::optional<docx::Picture> Ansicht(EvaluationView* view) {
    if (!view) return std::nullopt;
    const std::string pfad = platform::processTempFolder() + "report-view.bmp";
    if (!view->SaveViewPicture(pfad)) return std::nullopt;
    // The bitmap must be fully in memory before the file is removed below; the returned picture no
    // longer depends on the file.
    auto bild = LeseBild(pfad);
    std::error_code ec;
    // The error_code form does not throw, so a temp file that cannot be deleted does not cost the
    // report its picture.
    std::filesystem::remove(pfad, ec);
    return bild;
}

// A 10 × 10 pixel swatch of a COLORREF (0x00BBGGRR).
docx::Picture Farbfeld(COLORREF farbe) {
    // Bitmap rows must be a multiple of 4 bytes long, hence 32 instead of 10 · 3 = 30. The whole
    // file is 54 + 32 · 10 = 374 bytes.
    constexpr int n = 10, zeile = 32; // 30 bytes of pixels, padded to 4
    // Filling with zeros matters: header fields not set below, such as the compression (0 =
    // uncompressed), and the two padding bytes of each row rely on it.
    std::string b(54 + zeile * n, '\0');
    auto put32 = [&b](size_t at, std::uint32_t v) {
        // Bitmap headers are little-endian, so the lowest byte goes first whatever the byte order
        // of the machine.
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    b[0] = 'B', b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    // Pixel data starts after the 14-byte file header and the 40-byte info header; the 40 on the
    // next line is the size of that second header.
    put32(10, 54);
    put32(14, 40);
    put32(18, n);
    put32(22, n);
    // One colour plane and, below, 24 bits per pixel. Both are 16-bit fields whose high byte is
    // already zero, so writing the low byte is enough.
    b[26] = 1;
    b[28] = 24;
    put32(34, zeile * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const size_t at = 54 + y * zeile + x * 3;
            // A bitmap pixel is stored blue, green, red, while a COLORREF holds red in its lowest
            // byte. For 0x000080FF the bytes written are 00, 80, FF, an orange.
            b[at] = static_cast<char>((farbe >> 16) & 0xff);
            b[at + 1] = static_cast<char>((farbe >> 8) & 0xff);
            b[at + 2] = static_cast<char>(farbe & 0xff);
        }
    // The optional is dereferenced without a test, so any change to size, offsets or header fields
    // above must still give a bitmap that FromBmp accepts.
    return *docx::Picture::FromBmp(std::move(b));
}

void Oeffnen(const std::string& datei) {
    // With opening switched off this returns without a message, which keeps unattended runs from
    // waiting on a dialog.
    if (!g_ReportOpening) return;
    std::string fehler;
    // A failed launch is only reported and not passed to the caller: the report functions still
    // count the document as written.
    if (platform::shellExecuteOpen(datei, {}, {}, &fehler)) return;
    // the report is there all the same: the user is told where, in the program's language
    std::cerr << "tarnix2: " << fehler << std::endl;
    platform::hostServices().messageBox(TranslateCompound("Der Bericht wurde geschrieben, aber kein Programm kann ihn "
                                                          "öffnen:") + "\n" + datei,
                                        "Tarnix", platform::MessageButtons::Ok, platform::MessageIcon::Information);
}

// A report that exists already is replaced only when the user agrees.
bool ErsetzenErlaubt(const std::string& ziel) {
    // Only an explicit Yes permits the overwrite; any other answer makes the caller stop before it
    // builds a document.
    std::error_code ec;
    if (!std::filesystem::exists(ziel, ec)) return true;
    return platform::hostServices().messageBox(ziel + "\n" + TranslateCompound("existiert bereits. Ersetzen?"), "tarnix2",
                                               platform::MessageButtons::YesNo, platform::MessageIcon::Question) ==
           platform::MessageAnswer::Yes;
}

// The distinction matters to ExportToWord: VorlageFehlt and Fehler lead on to the plain report,
// while Abgebrochen ends the export, because the plain report would need the same project path and
// the same consent.
enum class Ergebnis { Geschrieben, VorlageFehlt, Abgebrochen, Fehler };

// A template below the program folder, in the one path form a user reads.
std::string VorlagenPfad(const std::string& vorlage) {
    return platform::toNativeSeparators(GetProgrammPfad() + vorlage);
}

// A report from a template: picture and materials table at their bookmarks, then `fuellen`, then
// written under the report's name and opened.
Ergebnis VorlagenBericht(CKelDoc& kelDoc, const std::string& vorlage, const std::string& endung,
                         const std::optional<docx::Picture>& bild, const std::string& bildName,
                         const std::function<void(docx::Document&)>& fuellen) {
    const std::string t = VorlagenPfad(vorlage);
    // Checked before the project path, so a missing template is reported as such even for an
    // unsaved project.
    if (!DateiExistiert(t)) {
        Nachricht(t + " not found.");
        return Ergebnis::VorlageFehlt;
    }
    const std::string r = ReportPath(kelDoc.GetPathName(), endung);
    if (r.empty()) {
        Meldung("Bitte speichern Sie das Projekt zuerst!");
        return Ergebnis::Abgebrochen;
    }
    const std::string ziel = platform::resolvePath(r);
    // Asked before the template is opened, so a refusal costs no work and leaves the existing
    // report untouched.
    if (!ErsetzenErlaubt(ziel))
        return Ergebnis::Abgebrochen;
    // Set only after the last question to the user, since from here on the work runs without input
    // unless something fails.
    platform::WaitCursor warten;
    try {
        docx::Document d = docx::Document::Open(platform::resolvePath(t));
        // Takes a pointer so that an absent picture can be passed as null; PasteAtBookmark then
        // writes the note with bildName. A template without this bookmark is filled all the same.
        PasteAtBookmark(d, "picture", bild ? &*bild : nullptr, bildName);
        InsertMaterialTable(d, "material");
        // The caller's own placeholders are filled here, on the document still in memory. An
        // exception from this callback is caught below like any other, and Save is then not
        // reached.
        fuellen(d);
        d.Save(ziel);
    } catch (const std::exception& e) {
        Fehler(e.what());
        return Ergebnis::Fehler;
    }
    Oeffnen(ziel);
    return Ergebnis::Geschrieben;
}

// The placeholders of the two-part relation of a Uf/psi report.
void ErsetzeZahlen(docx::Document& d, std::initializer_list<std::pair<const char*, std::pair<int, double>>> werte) {
    // Each entry is a placeholder with a pair of decimals and value: {"[Lol]", {2, 196.25}} puts
    // "196,25" in place of "[Lol]".
    for (const auto& [platzhalter, wert] : werte) ReplaceWordText(d, platzhalter, Komma(wert.first, wert.second));
}

} // namespace

void SetReportOpening(bool open) {
    g_ReportOpening = open;
}
bool ReportOpening() {
    return g_ReportOpening;
}
void SetReportVersion(const std::string& version) {
    g_ReportVersion = version;
}

std::string ReportPath(const std::string& projectPath, const std::string& ending) {
    if (projectPath.empty()) return {};
    // Both separators count, as project paths may be written in Windows or in POSIX form.
    const size_t name = projectPath.find_last_of("/\\");
    const size_t start = name == std::string::npos ? 0 : name + 1;
    // A path ending in a separator names a folder and no file; it is treated like an unsaved
    // project.
    if (start >= projectPath.size()) return {};
    const size_t dot = projectPath.rfind('.');
    // A dot before the file name belongs to a folder: "C:\a.b\x" becomes "C:\a.b\x.docx", whereas
    // cutting at that dot would have given "C:\a.docx", in another folder.
    if (dot == std::string::npos || dot < start) return projectPath + ending;
    return projectPath.substr(0, dot) + ending;
}

void ReplaceWordText(docx::Document& doc, const std::string& placeholder, const std::string& value) {
    doc.ReplaceAll(placeholder, value);
}

int PasteAtBookmark(docx::Document& doc, const std::string& bookmark, const docx::Picture* picture,
                    const std::string& missingName) {
    // Tested first so that a template may leave out the picture without this being an error.
    if (!doc.HasBookmark(bookmark)) return 0;
    if (picture)
        doc.InsertPictureAtBookmark(bookmark, *picture);
    else
        doc.InsertTextAtBookmark(bookmark, TranslateCompound("Bild nicht gefunden:") + " " + missingName);
    return 1;
}

namespace {
// Recognised by name alone. The tables print just swatch and name for these two, and
// FillWordTemplate ignores them when it looks for the inner and outer surfaces.
bool IsSystemMaterial(const CMATERIAL& m) {
    return m.m_Name == g_strND || m.m_Name == g_strAdiabat;
}
} // namespace

// Rows and columns count from 1. The function writes into rows that must already exist and returns
// the row after the last one written, so calls for several types can be chained.
int WriteMaterialRows(docx::Table& table, int typ, int row) {
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) {
        const CMATERIAL* m = g_ProjectMaterials.GetAt(i);
        // Materials with number 0 are skipped here and in the row count of InsertMaterialTable;
        // the two tests must stay in step, or rows would be written past the table's end.
        if (m->m_Nummer == 0 || m->m_Waermetransport.m_Typ != typ) continue;
        table.InsertPicture(row, 1, Farbfeld(m->m_Farbe));
        table.InsertText(row, 2, m->m_Name);
        table.SetCellAlignment(row, 2, docx::Align::Left);
        // the adiabatic boundary's resistance is a stand-in for infinity, no figure to print
        const bool system = IsSystemMaterial(*m);
        if (system) {
            // name only
        } else if (typ == 2) {
            // Column 3 serves both halves of the table: a resistance here under the heading "R", a
            // conductivity in the type 1 branch under the heading "L". Types other than 1 and 2
            // leave columns 3 to 6 blank.
            table.InsertText(row, 3, Komma(3, m->m_Waermetransport.m_Wert));
            table.InsertText(row, 5, Komma(3, m->m_Temperatur.m_Wert));
            table.InsertText(row, 6, Komma(3, m->m_Q));
        } else if (typ == 1) {
            table.InsertText(row, 3, Komma(3, m->m_Waermetransport.m_Wert));
            table.InsertText(row, 4, Komma(0, m->m_WTK6));
        }
        if (!system) {
            // The check takes the index in the project list, not the material's number.
            table.InsertText(row, 7, CheckMaterial10077(i) ? "X" : "-");
            table.SetCellAlignment(row, 7, docx::Align::Center);
        }
        ++row;
    }
    return row;
}

void InsertMaterialTable(docx::Document& doc, const std::string& bookmark) {
    // two header rows and one per material with a number: never fewer rows than are written
    int rows = 2;
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        if (g_ProjectMaterials.GetMaterialNummer(i) != 0) ++rows;
    // Without the bookmark there is no table, and the function leaves the document as it is.
    std::optional<docx::Table> table = doc.AddTableAtBookmark(bookmark, rows, 7);
    if (!table) return;
    table->SetAlignment(docx::Align::Right);
    table->SetColumnWidths({15, 170, 60, 60, 60, 60, 50});
    table->SetSingleBorders();
    const std::string material = TranslateCompound("Material"), konform = TranslateCompound("10077\nkonform");
    // Writes one heading row. It is used twice because the table has two halves with different
    // columns; column 2 is set left and column 7 centred, as in the material rows below.
    auto kopf = [&](int row, std::initializer_list<std::pair<int, std::string>> texte) {
        for (const auto& [spalte, text] : texte) table->InsertText(row, spalte, text);
        table->SetCellAlignment(row, 2, docx::Align::Left);
        table->SetCellAlignment(row, 7, docx::Align::Center);
        for (int c = 1; c <= 7; ++c) table->SetCellShading(row, c, 20);
    };
    kopf(1, {{2, material}, {3, "R\n(m²K/W)"}, {5, "T (°C)"}, {6, "Q(gesamt)\n(W/m)"}, {7, konform}});
    int row = 2;
    // The row is carried from type to type, so a type without materials takes no space. With two
    // materials of type 2 and one of type 1 the table has 5 rows: heading 1, materials 2 and 3,
    // second heading 4, material 5.
    for (int typ : {2, 3, 4, 5}) row = WriteMaterialRows(*table, typ, row);
    kopf(row, {{2, material}, {3, "L\n(W/mK)"}, {4, "Mue"}, {7, konform}});
    WriteMaterialRows(*table, 1, row + 1);
}

void FillWordTemplate(CKelDoc& kelDoc, docx::Document& doc) {
    // Must come before the loop below, which sorts the surfaces by the sign of each material's
    // m_Q.
    kelDoc.RechneMaterialQ();
    const double q = GetQges();
    double te = kNichtGefunden, ti = kNichtGefunden, rse1 = kNichtGefunden, rse2 = kNichtGefunden,
           rsi1 = kNichtGefunden, rsi2 = kNichtGefunden;
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) {
        const CMATERIAL* m = g_ProjectMaterials.GetAt(i);
        // the adiabatic boundary carries no flow; a rounding remainder must not make it a surface
        if (m->m_Nummer == 0 || m->m_Waermetransport.m_Typ != 2 || IsSystemMaterial(*m)) continue;
        // The sign of the flow decides the side: negative counts as outside (Te, Rse), positive as
        // inside (Ti, Rsi), and a surface with exactly zero flow is left out. A surface with Q =
        // -12.5, T = -10 and R = 0.04 sets Te to -10 and Rse1 to 0.04.
        if (m->m_Q < 0) {
            // With several surfaces on one side the last temperature wins, while the first
            // resistance stays in the first slot and later ones go to the second, each overwriting
            // the one before.
            te = m->m_Temperatur.m_Wert;
            (rse1 == kNichtGefunden ? rse1 : rse2) = m->m_Waermetransport.m_Wert;
        } else if (m->m_Q > 0) {
            // Same scheme as for the outside, with its own pair of resistance slots.
            ti = m->m_Temperatur.m_Wert;
            (rsi1 == kNichtGefunden ? rsi1 : rsi2) = m->m_Waermetransport.m_Wert;
        }
    }
    // Turns the not-found mark into an empty text, so the placeholder disappears from the report
    // instead of showing -999.
    auto wert = [](int decimals, double x) { return x == kNichtGefunden ? std::string() : Komma(decimals, x); };
    const bool beide = te != kNichtGefunden && ti != kNichtGefunden;
    // Stays 0 when one side is missing. Two found but equal temperatures also give 0, which is why
    // "[dT]" asks `beide` and "[L2D]" asks for dT != 0.
    const double dT = beide ? std::fabs(ti - te) : 0.0;
    const CGridLineArray& sp = kelDoc.m_SpaltenKoord;
    const CGridLineArray& ze = kelDoc.m_ZeilenKoord;
    ReplaceWordText(doc, "[version]", g_ReportVersion);
    ReplaceWordText(doc, "[date]", GetDatumText());
    ReplaceWordText(doc, "[file]", kelDoc.GetPathName());
    // The distance from the first to the last grid line; the lower limit of 0 keeps a negative
    // cell count from being used as an index.
    ReplaceWordText(doc, "[width]", Komma(2, sp.GetAbstandMM(0, std::max(0, sp.GetZellenAnzahl()))));
    ReplaceWordText(doc, "[height]", Komma(2, ze.GetAbstandMM(0, std::max(0, ze.GetZellenAnzahl()))));
    ReplaceWordText(doc, "[countX]", IntToString(std::max(0, sp.GetZellenAnzahl())));
    ReplaceWordText(doc, "[countY]", IntToString(std::max(0, ze.GetZellenAnzahl())));
    ReplaceWordText(doc, "[Te]", wert(2, te));
    ReplaceWordText(doc, "[Ti]", wert(2, ti));
    ReplaceWordText(doc, "[dT]", beide ? Komma(2, dT) : std::string());
    ReplaceWordText(doc, "[Rse1]", wert(3, rse1));
    ReplaceWordText(doc, "[Rse2]", wert(3, rse2));
    ReplaceWordText(doc, "[Rsi1]", wert(3, rsi1));
    ReplaceWordText(doc, "[Rsi2]", wert(3, rsi2));
    // Q = 12 W/m at dT = 30 K gives 0.4. With dT = 0 the placeholder is emptied, which also avoids
    // the division by zero.
    ReplaceWordText(doc, "[L2D]", dT != 0 ? Komma(3, q / dT) : std::string());
    ReplaceWordText(doc, "[Q]", Komma(3, q));
    // The sentence is printed only when the whole project passes the check; otherwise the
    // placeholder vanishes and the report makes no statement on conformity.
    ReplaceWordText(doc, "[Check10077]",
                    CheckProjekt10077() ? TranslateCompound("Die verwendeten Materialien und klimatischen "
                                                            "Randbedingungen entsprechen den Vorgaben aus DIN EN ISO "
                                                            "10077-2:2003-12, Anhang A, Tab. A.1.")
                                        : std::string());
}

bool ExportToWord(CKelDoc& kelDoc, EvaluationView* view) {
    // A null view gives no picture, and the template's bookmark then gets the note with the
    // translated word for the view.
    const std::optional<docx::Picture> bild = Ansicht(view);
    const Ergebnis e = VorlagenBericht(kelDoc, g_strWordExport, ".docx", bild, TranslateCompound("Ansicht"),
                                       [&kelDoc](docx::Document& d) { FillWordTemplate(kelDoc, d); });
    // The plain report runs its own checks of path and overwriting and takes its own picture, so
    // nothing has to be handed over from the failed attempt.
    if (e == Ergebnis::VorlageFehlt || e == Ergebnis::Fehler) return ExportToWordPlain(kelDoc, view);
    return e == Ergebnis::Geschrieben;
}

bool ExportToWordPlain(CKelDoc& kelDoc, EvaluationView* view) {
    const std::string r = ReportPath(kelDoc.GetPathName(), ".docx");
    if (r.empty()) {
        Meldung("Bitte speichern Sie das Projekt zuerst!");
        return false;
    }
    const std::string ziel = platform::resolvePath(r);
    if (!ErsetzenErlaubt(ziel))
        return false;
    platform::WaitCursor warten;
    try {
        docx::Document d = docx::Document::CreateEmpty();
        // Without a picture the plain report simply starts with the title; there is no bookmark
        // here that would need a note.
        if (const std::optional<docx::Picture> bild = Ansicht(view)) d.AppendPicture(*bild);
        d.AppendParagraph("");
        d.AppendText("Tarnix " + g_ReportVersion, 30);
        d.AppendText("    ", 12);
        // One heading row plus one per numbered material, the same condition as in the loop that
        // fills the rows.
        int zeilen = 1;
        for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
            if (g_ProjectMaterials.GetMaterialNummer(i) != 0) ++zeilen;
        docx::Table t = d.AppendTable(zeilen, 6);
        t.SetColumnWidths({15, 150, 100, 80, 60, 60});
        t.SetSingleBorders();
        // When this option is off the table is still added with all its rows, but its cells stay
        // empty.
        if (g_showMaterialFields) {
            t.InsertText(1, 2, TranslateCompound("Material"));
            t.InsertText(1, 3, "L(W/mK),R(m²K/W)");
            t.InsertText(1, 4, "mue");
            t.InsertText(1, 5, "T (°C)");
            t.InsertText(1, 6, TranslateCompound("Q(gesamt) (W/m)"));
            int row = 2;
            for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) {
                const CMATERIAL* m = g_ProjectMaterials.GetAt(i);
                if (m->m_Nummer == 0) continue;
                t.InsertPicture(row, 1, Farbfeld(m->m_Farbe));
                t.InsertText(row, 2, m->m_Name);
                if (!IsSystemMaterial(*m)) {
                    if (m->m_Waermetransport.m_Typ == 1) {
                        // Conductivity and resistance share column 3 in this single table. The
                        // values are left-aligned to at least 8 characters and do not pass through
                        // Komma.
                        t.InsertText(row, 3, platform::formatC("%-8.3f", m->m_Waermetransport.m_Wert));
                        t.InsertText(row, 4, platform::formatC("%-8.0f", m->m_WTK6));
                    } else if (m->m_Waermetransport.m_Typ == 2) {
                        t.InsertText(row, 3, platform::formatC("%-8.3f", m->m_Waermetransport.m_Wert));
                        t.InsertText(row, 5, platform::formatC("%-8.3f", m->m_Temperatur.m_Wert));
                        t.InsertText(row, 6, platform::formatC("%-8.3f", m->m_Q));
                    }
                }
                ++row;
            }
        }
        d.Save(ziel);
    } catch (const std::exception& e) {
        Fehler(e.what());
        return false;
    }
    Oeffnen(ziel);
    return true;
}

bool WordExportUfPsi(CUFPSI& dialog, const std::string& vorlage) {
    // Computes from the fields as they stand now, so the report cannot show results of earlier
    // input; a failed computation ends the export before any file is touched.
    if (!dialog.OnBerechnen()) return false;
    const CUfPsiWerte& w = dialog.Werte();
    const std::string endung = w.modus == 2 ? "_Psi.docx" : "_Uf.docx";
    CKelDoc& kelDoc = *dialog.m_pDoc;
    return VorlagenBericht(kelDoc, vorlage, endung, LeseBild(EvaluationPicturePath(g_strUfBmp)), g_strUfBmp,
                           [&](docx::Document& d) {
                               // The order is free here, because none of the placeholders below is
                               // also filled by FillWordTemplate.
                               FillWordTemplate(kelDoc, d);
                               // The lengths are held in metres and printed in millimetres:
                               // 0.19625 becomes "196,25".
                               ErsetzeZahlen(d, {{"[Lol]", {2, w.b1 * 1000}},
                                                 {"[Uol]", {3, w.U1}},
                                                 {"[Lur]", {2, w.b2 * 1000}},
                                                 {"[Uur]", {3, w.U2}},
                                                 {"[Psi]", {3, w.psi}}});
                           }) == Ergebnis::Geschrieben;
}

bool WordExportUfPsiAuto(CUfpsi_auto& dialog, const std::string& vorlage, int kind) {
    // As in WordExportUfPsi, rejected fields stop the export here.
    if (!dialog.OnBerechnen()) return false;
    const CUfPsiAutoWerte& w = dialog.Werte();
    // Selects the whole set at once: glass values, picture and ending for psi, panel values for
    // Uf. Mixing the two would print a Q and an L2D that do not belong to the U values beside
    // them.
    const bool psi = kind == 1;
    const char* bildName = psi ? g_strPsiBmp : g_strUfBmp;
    CKelDoc& kelDoc = *dialog.m_pDoc;
    return VorlagenBericht(kelDoc, vorlage, psi ? "_Psi.docx" : "_Uf.docx", LeseBild(EvaluationPicturePath(bildName)),
                           bildName,
                           [&](docx::Document& d) {
                               // Must run before FillWordTemplate, which also replaces "[L2D]" and
                               // "[Q]" but with the values of the open project. Once the
                               // evaluation's figures are in, the general step finds nothing left
                               // to replace for these two.
                               ErsetzeZahlen(d, {{"[Lol]", {2, w.b1 * 1000}},
                                                 {"[Uol]", {3, psi ? w.Ug1 : w.Up1}},
                                                 {"[Lur]", {2, w.b2 * 1000}},
                                                 {"[Uur]", {3, psi ? w.Ug2 : w.Up2}},
                                                 {"[L2D]", {3, psi ? w.L2DGlas : w.L2DPaneel}},
                                                 {"[Q]", {3, psi ? w.QGlas : w.QPaneel}},
                                                 {"[Uf]", {3, w.Uf}},
                                                 {"[Psi]", {3, w.psi}}});
                               FillWordTemplate(kelDoc, d);
                           }) == Ergebnis::Geschrieben;
}

bool OpenWordTemplate(const std::string& vorlage) {
    const std::string pfad = VorlagenPfad(vorlage);
    if (!DateiExistiert(pfad)) {
        Nachricht(pfad + " not found.");
        return false;
    }
    // The result is true once the template exists, even if opening is switched off or no program
    // can show it; Oeffnen reports the latter itself.
    Oeffnen(platform::resolvePath(pfad));
    return true;
}

} // namespace evaluation
