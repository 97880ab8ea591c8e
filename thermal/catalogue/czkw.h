// The detail script engine of the parametric catalogue.
//
// A detail is a template project with a definition script of the same name and the extension
// ".def": one record per line, each field ended by ";", field 1 the record type. The engine reads
// and writes these scripts (Windows-1252 bytes on disk, UTF-8 inside; CR LF written, LF or CR LF
// read; a write goes to a temporary file that is renamed over the old one, so a failed write never
// loses a script), applies a script to the open project (ModifyTarnixFile), evaluates the
// calculated detail for psi or fRsi and appends the results as records. Grid places in scripts are
// grid markers ("Reiter"): marker k first names line k of the template's minimal grid and follows
// that line while the script inserts lines.
//
// The engine never shows a message: every problem becomes one line of its protocol. File and
// script operations return 1 or -1; evaluations and edits return 0 after a caught error.
// Also called Czkw by the window code; the grid editing knows it as IZkwReiter.
#pragma once

#include <string>
#include <vector>

#include "thermal/model/ZkwRecorder.h"

class CKelDoc;

using CDefLines = std::vector<std::string>;

// ---- fields and records of one line ----
// Field n (from 1): the text between the (n-1)-th and the n-th ";", trimmed; "" when missing.
std::string GetDefField(const std::string& zeile, int n);
// The line with field n (n >= 2) replaced; a field past the end is appended with its ";".
std::string SetDefField(const std::string& zeile, int n, const std::string& text);
// The k-th line (from 1) whose field 1 equals typ; "" when there are fewer.
std::string FindRecord(const CDefLines& zeilen, const std::string& typ, int k);
void RemoveEmptyLines(CDefLines& zeilen);
// Every line holding ";eingefügt;" (generated from an inserted object).
void RemoveInsertedLines(CDefLines& zeilen);
// Every result record (TSI, TI, TE, FRSI, U1, U2, L1, L2, PSI, DT1, DT2, QGES, PH, PB).
void RemoveResultLines(CDefLines& zeilen);
// Field 4 of the first O record with the extension ".def"; "" without one.
std::string GetObjectDefName(const CDefLines& zeilen);
// The thermal-bridge twin: the file name (never a folder) starting with "i_" gets "w_" instead;
// any other name stays unchanged.
std::string ToBridgeVariantName(const std::string& pfad);
// A file name starting with "w_" names a thermal-bridge (psi) detail.
bool IsBridgeVariantName(const std::string& pfad);

// ---- line builders of the editors (reals "%3.2lf", every field followed by ";") ----
std::string MakeWidthDefLine(int r0, int c0, int r1, int c1, const std::string& offset, int bereich);
std::string MakeHeightDefLine(int r0, int c0, int r1, int c1, const std::string& offset, int bereich);
std::string MakeSplitDefLine(int r0, int c0, int r1, int c1, double groesse);
std::string MakePictureDefLine(int r0, int c0, int r1, int c1);
std::string MakeFrsiDefLine(int r0, int c0, int r1, int c1);
std::string MakeQgesDefLine(int r0, int c0, int r1, int c1);
std::string MakeMaterialQgesDefLine(const std::string& m1, const std::string& m2, const std::string& m3);
std::string MakeUPointDefLine(int zeile, int spalte, double winkel, bool eingefuegt);
// A negative row of a point writes "l;l;" (first) or "a;a;" (second).
std::string MakeLengthDefLine(int r1, int c1, int r2, int c2, double winkel, bool eingefuegt);
std::string MakeObjectDefLine(int zeile, int spalte, const std::string& datei);
// spalte true: "E;X;marker;", else "E;Y;marker;".
std::string MakeReiterDefLine(bool spalte, int marker);
// A value with at least minStellen decimals and as many more (up to 9) as it needs to read back
// as the same single-precision value: 0.035 stays "0.035" where "%3.2lf" would give "0.04"; 2.3
// gives "2.30".
std::string FormatDefValue(double wert, int minStellen);

class Czkw : public IZkwReiter {
public:
    explicit Czkw(CKelDoc* doc);
    ~Czkw() override = default;

    CKelDoc* GetDocument() const { return m_pDoc; }
    void SetDocument(CKelDoc* doc) { m_pDoc = doc; }

    // ---- definition files ----
    // 1, the lines of the file followed by one empty line; -1 with a protocol line.
    int ReadDefFile(const std::string& pfad, CDefLines& zeilen);
    // 1 when written (temporary file, then renamed over the old one); -1 with a protocol line,
    // the old file unchanged.
    int WriteDefFile(const std::string& pfad, const CDefLines& zeilen);

    // ---- grid markers ----
    // Reduces the grid to its minimal grid and numbers its lines. 1; 0 on an error.
    int InitReiterArray();
    // Grid index of marker k of the columns (spalte) or rows, of the line after it with next; 0 for
    // k = 0 without next; -1 for a marker out of range.
    int MarkerToGridIndex(int k, bool spalte, bool next = false) const;
    void ShiftReiterArray(int index, int spalte) override;
    void UnshiftReiterArray(int index, int spalte);
    const std::vector<int>& Reiter(bool spalte) const { return spalte ? m_ReiterX : m_ReiterY; }

    // ---- applying a script ----
    // Applies the script at pfad to the open project. 1 done; -1 with a protocol line. The script
    // file is rewritten only after the whole script was applied (limits that corrected a
    // thickness, records of an inserted object); an inserted object's own files are never written.
    int ModifyTarnixFile(const std::string& pfad, int verschachtelt);
    // Grid helpers on the cell matrices.
    void ReplaceCellMaterial(int alt, int neu);
    void FindCellOfMaterial(int material, int modus, int& zeile, int& spalte) const;
    int FirstUndefinedColumn() const;
    void AppendMaterialRow(const std::string& name, double dickeMM);
    int GetErsteAdiabateSpalte() const { return m_ErsteUndefinierteSpalte; }

    // ---- evaluation (results appended to the lines) ----
    int RechneFRSI(CDefLines& zeilen);
    int RechnePSI(CDefLines& zeilen);
    // Grid range of a range record (F, P, Q); false for a line that is no range.
    bool RangeOfRecord(const std::string& zeile, int& r0, int& c0, int& r1, int& c1) const;

    // ---- results, protocol and edits ----
    void AddProtocolLine(const std::string& text) { m_Protokoll.push_back(text); }
    static void AddResultLine(CDefLines& zeilen, const std::string& key, double wert);
    int EditMaterial(const std::string& key, const std::string& dicke, const std::string& lambda,
                     CDefLines& zeilen);
    int EditRandbedingung(const std::string& key, const std::string& temperatur, CDefLines& zeilen);
    int IsBoundaryMaterial(const std::string& name) const;
    // Copies the detail of the open project (and its twin) from the program's "Vorlagen\" folder.
    void LoadDetailTemplate();
    // The values of "ZKWmaterial.def" beside the detail into its script and the twin's.
    void ApplyMaterialFile();
    void ApplyMaterialValues(const std::string& defPfad, const CDefLines& materialZeilen);
    static std::string LookupMaterialValue(const std::string& typ, const std::string& key,
                                           const CDefLines& materialZeilen);
    double MaterialRunMinimum(int spalte, int zeile) const;
    int GetSelectionInMinimalGrid(int& ersteZeile, int& ersteSpalte, int& letzteZeile,
                                  int& letzteSpalte) const;

    // The lines of the current script, three lists of the editors and the protocol.
    CDefLines m_DefZeilen;
    CDefLines m_EditorZeilen1;
    CDefLines m_EditorZeilen2;
    CDefLines m_EditorZeilen3;
    CDefLines m_Protokoll;
    // Reference point of an inserted object (from the object's own O record).
    int m_ReferenzZeile = 0;
    int m_ReferenzSpalte = 0;
    // The file the open project was loaded from when that is not its path (a template copy);
    // an inserted object's host is loaded again from it. Empty: the document's path.
    std::string m_VorlagePfad;
    // Set: ModifyTarnixFile leaves the script file alone and only sets m_bDefGeaendert when it
    // would have written it (the catalogue run writes the script once the detail succeeded).
    bool m_bDefNurImSpeicher = false;
    bool m_bDefGeaendert = false;

private:
    struct ApplyState;
    int ApplyRecords(const std::string& pfad, int verschachtelt, ApplyState& s);
    // Reads the script into m_DefZeilen without the lines an earlier run inserted, and the
    // markers; false after a protocol line.
    bool LoadScript(const std::string& pfad);
    int Thickness(const std::string& zeile, ApplyState& s);
    int WidthOrHeight(CDefLines& zeilen, int index, bool breite, int pass, ApplyState& s);
    int InsertSections(ApplyState& s);
    int PrepareObject(const std::string& pfad, ApplyState& s);
    int PsiTerm(CDefLines& zeilen, int k, double& u, double& dt, double& l, bool& entlangZeile);

    CKelDoc* m_pDoc;
    std::vector<int> m_ReiterX;
    std::vector<int> m_ReiterY;
    double m_Ausgeschlossen[20];
    int m_ErsteUndefinierteSpalte = -1;
};
