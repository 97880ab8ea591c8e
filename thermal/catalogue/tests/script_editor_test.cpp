// The detail script editor without its window: recorded lines, records of the selection,
// renumbering, line editing, opening, saving, the test on a copy and the classification dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "thermal/catalogue/detail_classification.h"
#include "thermal/catalogue/script_editor.h"
#include "thermal/catalogue/tests/detail_fixture.h"
#include "thermal/files/document_files.h"
#include "thermal/files/dxf_exchange.h"

using namespace catalogue_testing;

namespace {

// A slab folder with an editor on its document; dialogs answer from a script.
struct EditorFolder : DetailFolder {
    // The dialog steps live in one global runner, so they are cleared before and after a test; a
    // step left over would answer a dialog of the next one. The material file is written before
    // the editor exists, because the constructor reports a missing one in a message box.
    // ZkwAddDefLine has no editor argument and needs g_pZkwEditor.
    EditorFolder() : DetailFolder("editor") {
        GetHeadlessDialogRunner().m_Steps.clear();
        WriteBytes(dir + "ZKWmaterial.def", Crlf({"X;;;;Daemmung;daemm;;;;0.04;80;;", "X;;;;Beton;;;;;2.3;;;"}));
        MakeSlab("slab.f2d");
        editor = std::make_unique<CEditorZKW>(doc.get());
        g_pZkwEditor = editor.get();
    }
    ~EditorFolder() {
        editor.reset();
        GetHeadlessDialogRunner().m_Steps.clear();
        g_bZkwEditorOffen = 0;
        g_pZkwEditor = nullptr;
    }
    // Pairs are (row, column). The two arrays run in parallel, entry i of both giving one cell,
    // and keep the order of the call. The marked range is reset as well, so a test that needs one
    // sets it after Select.
    void Select(std::initializer_list<std::pair<int, int>> zellen) {
        doc->m_SelZeilen.RemoveAll();
        doc->m_SelSpalten.RemoveAll();
        doc->m_MarkierRechteck.Reset();
        for (auto [r, c] : zellen) {
            doc->m_SelZeilen.Add(static_cast<uint16_t>(r));
            doc->m_SelSpalten.Add(static_cast<uint16_t>(c));
        }
    }
    // The next file dialog answers with this path.
    static void ChooseFile(const std::string& pfad) {
        // The path is captured by value because the step runs later, when the dialog opens. The
        // cast to a reference throws if some other dialog takes this step, so a wrong order of
        // dialogs fails the test.
        GetHeadlessDialogRunner().Push(IDOK, [pfad](CModelDialog& d) { dynamic_cast<CFileChooser&>(d).m_Pfad = pfad; });
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> m;
        for (const auto& c : host.callsOf("messageBox"))
            m.push_back(c.message.text);
        return m;
    }
    std::unique_ptr<CEditorZKW> editor;
};

CDefLines Lines(std::initializer_list<const char*> l) {
    return {l.begin(), l.end()};
}

} // namespace

TEST(ScriptEditor, RecordedLinesGoAboveTheSelectedLineInRecordingOrder) {
    EditorFolder f;
    CEditorZKW& e = *f.editor;
    e.m_Liste = Lines({"a", "b", "c", "d", "e", "f"});
    ZkwAddDefLine("1");
    ZkwAddDefLine("2");
    EXPECT_EQ(e.m_Liste, Lines({"a", "b", "c", "d", "e", "f", "1", "2"}));
    e.OnAllesLoeschen();
    e.m_Liste = Lines({"a", "b", "c", "d", "e", "f"});
    e.OnSelChange(4);
    for (const char* z : {"1", "2", "3"})
        ZkwAddDefLine(z);
    EXPECT_EQ(e.m_Liste, Lines({"a", "b", "c", "d", "1", "2", "3", "e", "f"}));
    EXPECT_EQ(e.m_Auswahl, 7);
    e.OnTrenner();
    EXPECT_EQ(e.m_Liste[7], std::string(60, '-'));
    // recording off: the grid editing reaches no list
    e.OnAufzeichnen(false);
    ZkwAddDefLine("x");
    EXPECT_EQ(e.m_Liste.size(), 10u);
}

TEST(ScriptEditor, CellRecordsKeepTheConductivityDigitsAndUseTheMaterialKey) {
    EditorFolder f;
    CEditorZKW& e = *f.editor;
    // The material file gives this material a conductivity of 0.04, but the L record holds 0.035,
    // so the file supplies the key and not the value. Two fixed decimals would have turned 0.035
    // into 0.04.
    f.Select({{2, 0}});
    e.SetMaterialText("Daemmung");
    EXPECT_EQ(e.m_MaterialText, "daemm");
    e.OnMaterialUebernehmen();
    EXPECT_EQ(e.m_Liste, Lines({"M;Daemmung;daemm;", "D;80.00;;", "L;0.035;"}));
    e.OnAllesLoeschen();
    // An air cell records its temperature in a T line where a solid gets D and L. With no key in
    // the file the name is written twice, so the key field is not left empty.
    f.Select({{3, 1}});
    e.SetMaterialText("Luft innen"); // no key in the material file
    e.OnMaterialUebernehmen();
    e.OnMaterialzeileUnten();
    e.OnObjektEinfuegen(); // no file chosen: an empty name
    EXPECT_EQ(e.m_Liste, Lines({"M;Luft innen;Luft innen;", "T;10.00;", "Z;Luft innen;20;", "O;3;1;;"}));
    // two cells: the cell buttons do nothing
    e.OnAllesLoeschen();
    f.Select({{1, 0}, {1, 1}});
    e.OnMaterialUebernehmen();
    e.OnStelleUWert();
    EXPECT_TRUE(e.m_Liste.empty());
}

TEST(ScriptEditor, RangeAndValueRecords) {
    EditorFolder f;
    CEditorZKW& e = *f.editor;
    // without a range: messages and nothing recorded, except a fixed U value
    f.Select({});
    e.OnBereichSplitten();
    e.OnBreiteBereich();
    // A fixed U value refers to no cell, so it is recorded even with nothing selected, and its
    // text is taken over as typed.
    e.m_FixerUWert = 1;
    e.m_UWert = "1.3";
    e.OnStelleUWert();
    EXPECT_EQ(e.m_Liste, Lines({"U;fix;1.3;"}));
    EXPECT_EQ(f.Messages(), (std::vector<std::string>{"Bereich auswählen.", "Bereich markieren."}));

    e.OnAllesLoeschen();
    e.m_FixerUWert = 0;
    f.doc->m_MarkierRechteck.SetAnfang(0, 1);
    f.doc->m_MarkierRechteck.SetEnde(2, 3);
    f.Select({{1, 0}});
    // Select has just reset the range, so it is set again. The corners are grid lines given as
    // column, row, with the end line excluded: (0, 1) to (2, 3) becomes rows 1 to 2 and columns 0
    // to 1, written row first as "1;0;2;1".
    f.doc->m_MarkierRechteck.SetAnfang(0, 1);
    f.doc->m_MarkierRechteck.SetEnde(2, 3);
    e.m_Formel = "12.5";
    // This flag fills the last field of the B record and holds for one record: it is back at 0
    // afterwards, and the next B record ends in 0.
    e.m_BereichLinksOben = 1;
    e.OnBreiteBereich();
    EXPECT_EQ(e.m_BereichLinksOben, 0);
    // These two span a whole line of the slab instead of the range: H takes row 1 over columns 0
    // to 1, B takes column 0 over rows 0 to 3.
    e.OnHoeheZeile();
    e.OnBreiteSpalte();
    e.OnBereichSplitten();
    e.OnBereichBild();
    e.OnBereichFrsi();
    e.OnBereichQges();
    e.m_Winkel = "45";
    e.OnLaengeUWert();
    // The air option replaces the first cell of the length by "l;l", the adiabatic one below
    // replaces the second by "a;a". The third V record has its first cell back, although the test
    // does not clear m_LaengeLuft.
    e.m_LaengeLuft = 1;
    e.OnLaengeUWert();
    e.m_LaengeAdiabat = 1;
    e.OnLaengeUWert();
    EXPECT_EQ(e.m_Liste, Lines({"B;1;0;2;1;12.5;1;", "H;1;0;1;1;12.5;0;", "B;0;0;3;0;12.5;0;", "S;1;0;2;1;5.00;",
                                "P;1;0;2;1;", "F;1;0;2;1;", "Q;1;0;2;1;", "V;1;0;2;1;45.00;", "V;l;l;2;1;45.00;",
                                "V;1;0;a;a;45.00;"}));
}

TEST(ScriptEditor, MaterialQgesTakesTheFirstThreeDistinctMaterials) {
    EditorFolder f;
    // The materials follow the order of selection, not of the rows: row 1 gives the concrete, its
    // second cell is a duplicate, then come rows 0 and 2. Three fields are then full, so row 3 is
    // left out. An empty selection still writes three empty fields.
    f.Select({{1, 0}, {1, 1}, {0, 0}, {2, 0}, {3, 0}, {2, 1}});
    f.editor->OnMaterialQges();
    f.Select({});
    f.editor->OnMaterialQges();
    EXPECT_EQ(f.editor->m_Liste, Lines({"QM;Beton;Luft aussen;Daemmung;", "QM;;;;"}));
}

TEST(ScriptEditor, RenumberingChangesOnlyGridNumbersAndOnlyForTheThermalBridge) {
    EditorFolder f;
    CEditorZKW& e = *f.editor;
    const CDefLines vorher =
        Lines({"B;0;3;7;3;5;0;", "E;X;4;", "E;Y;4;", "U;fix;4.5;", "U;2;5;0.00;", "V;l;l;4;4;0.00;", "M;x;4;",
               "S;3;1;4;2;5;"});
    e.m_Liste = vorher;
    // The editor starts in the isotherm variant, where the call must leave the list alone.
    e.RenumberDefLines(3, 1, 0);
    EXPECT_EQ(e.m_Liste, vorher);
    e.OnWaermebruecke();
    // Arguments 3, 1, 0 lower column numbers from 3 on by one. In B both columns go from 3 to 2
    // while row 7 stays; in S the columns 1 and 2 lie below the limit. Letters, the fixed U value
    // and the 4 in the M record are no grid numbers.
    e.RenumberDefLines(3, 1, 0);
    EXPECT_EQ(e.m_Liste, Lines({"B;0;2;7;2;5;0;", "E;X;3;", "E;Y;4;", "U;fix;4.5;", "U;2;4;0.00;", "V;l;l;4;3;0.00;",
                                "M;x;4;", "S;3;1;4;2;5;"}));
    // Arguments 3, 0, 1 raise row numbers from 3 on by one: row 7 of B becomes 8 and its row 0
    // stays.
    e.RenumberDefLines(3, 0, 1);
    EXPECT_EQ(e.m_Liste[0], "B;0;2;8;2;5;0;");
    EXPECT_EQ(e.m_Liste[2], "E;Y;5;");
    EXPECT_EQ(e.m_Liste[7], "S;4;1;5;2;5;");

    // the grid editing reports a removed line through the recorder
    e.m_Liste = Lines({"E;X;2;"});
    // Adding a line does not move the cell matrices, so the loop copies the old column 1 to column
    // 2 by hand. Columns 0 and 1 are then equal, Minimalgitter removes the line between them, and
    // the editor, still in the thermal bridge variant, lowers 2 to 1.
    f.doc->m_SpaltenKoord.AddSortiert(20000); // splits column 0 between equal materials
    for (int r = 0; r < 4; ++r) {
        g_CellMaterial[r][2] = g_CellMaterial[r][1];
        g_CellTemperature[r][2] = g_CellTemperature[r][1];
    }
    f.doc->Minimalgitter();
    EXPECT_EQ(e.m_Liste, Lines({"E;X;1;"}));
}

TEST(ScriptEditor, LineEditing) {
    EditorFolder f;
    CEditorZKW& e = *f.editor;
    e.m_Liste = Lines({"a", "b", "c"});
    // Moving needs a selection, so nothing changes here; at the first line OnAuf and at the last
    // line OnAb do nothing either. After a real move the selection follows the line.
    e.OnAb();
    e.OnAuf();
    EXPECT_EQ(e.m_Liste, Lines({"a", "b", "c"}));
    e.OnSelChange(0);
    e.OnAuf();
    EXPECT_EQ(e.m_Auswahl, 0);
    e.OnAb();
    EXPECT_EQ(e.m_Liste, Lines({"b", "a", "c"}));
    EXPECT_EQ(e.m_Auswahl, 1);
    e.OnSelChange(2);
    e.OnAb();
    EXPECT_EQ(e.m_Zeile, "c");
    e.m_Zeile = "n";
    // The new line goes above the selected "c" and becomes the selection, so the OnAendern that
    // follows replaces "n" and not "c".
    e.OnEinfuegen();
    EXPECT_EQ(e.m_Liste, Lines({"b", "a", "n", "c"}));
    EXPECT_EQ(e.m_Auswahl, 2);
    e.m_Zeile = "m";
    e.OnAendern();
    EXPECT_EQ(e.m_Liste, Lines({"b", "a", "m", "c"}));
    // Deleting leaves the text in m_Zeile, so the line can be put in again elsewhere. The
    // selection keeps its index, now on "c"; once the last line is deleted it drops from 2 to 1.
    e.OnZeileLoeschen();
    EXPECT_EQ(e.m_Zeile, "m");
    EXPECT_EQ(e.m_Auswahl, 2);
    e.OnZeileLoeschen();
    EXPECT_EQ(e.m_Liste, Lines({"b", "a"}));
    EXPECT_EQ(e.m_Auswahl, 1);
    e.OnAuswahlAufheben();
    // With no selection there is nothing to replace, and the text is appended.
    e.OnAendern();
    EXPECT_EQ(e.m_Liste, Lines({"b", "a", "m"}));
}

TEST(ScriptEditor, OpenPicksTheVariantByTheFileNameAndLoadsTheScript) {
    EditorFolder f;
    CEditorZKW& e = *f.editor;
    // The folder starts with "w_" and the file with "i_": the variant has to come from the file
    // name, not from the first prefix in the path.
    std::filesystem::create_directories(f / "w_ordner");
    f.MakeSlab("w_ordner/i_a.f2d");
    WriteBytes(f / "w_ordner/i_a.def", Crlf({"M;Beton;beton;", "", "L;2.3;"}));
    EditorFolder::ChooseFile(f / "w_ordner/i_a.f2d");
    e.OnOeffnen();
    EXPECT_EQ(f.doc->GetPathName(), f / "w_ordner/i_a.f2d");
    EXPECT_EQ(e.m_Liste, Lines({"M;Beton;beton;", "L;2.3;"}));
    EXPECT_EQ(e.m_Isotherme, 1);
    EXPECT_FALSE(e.m_bDefAktualisieren);
    EXPECT_EQ(g_bZkwEditorOffen, 1);

    f.MakeSlab("w_b.f2d");
    EditorFolder::ChooseFile(f / "w_b.f2d");
    // No script lies beside this project. The list must end up empty and not keep the lines of the
    // project opened before.
    e.OnOeffnen();
    EXPECT_TRUE(e.m_Liste.empty());
    EXPECT_EQ(e.m_Isotherme, 0);
    EXPECT_TRUE(e.m_bDefAktualisieren);
    // Switching the variant swaps the prefix in the document's path and loads nothing; i_b.f2d
    // does not exist.
    e.OnIsotherme();
    EXPECT_EQ(f.doc->GetPathName(), f / "i_b.f2d");
    e.OnWaermebruecke();
    EXPECT_EQ(f.doc->GetPathName(), f / "w_b.f2d");
}

TEST(ScriptEditor, SaveResetsTheResultsOnlyWhenTheProjectIsSaved) {
    EditorFolder f;
    CEditorZKW& e = *f.editor;
    ASSERT_TRUE(tarnix::files::OpenProjectFile(*f.doc, f / "slab.f2d"));
    e.m_Liste = Lines({"M;Beton;beton;", "", "L;2.3;"});
    // A value unlike the 10.0 of the reset makes visible whether the results were thrown away.
    g_CellTemperature[1][0] = 55.0;
    // Cancelling keeps results and files, yet the blank line has already gone from the list.
    GetHeadlessDialogRunner().Push(IDCANCEL);
    e.OnSpeichern();
    EXPECT_EQ(g_CellTemperature[1][0], 55.0);
    EXPECT_EQ(e.m_Liste, Lines({"M;Beton;beton;", "L;2.3;"}));
    EXPECT_FALSE(std::filesystem::exists(f / "neu.def"));

    // The script takes its name from the chosen project file, with the extension .def.
    EditorFolder::ChooseFile(f / "neu.f2d");
    e.OnSpeichern();
    EXPECT_EQ(g_CellTemperature[1][0], 10.0);
    EXPECT_EQ(f.doc->GetPathName(), f / "neu.f2d");
    EXPECT_TRUE(std::filesystem::exists(f / "neu.f2d"));
    EXPECT_EQ(ReadBytes(f / "neu.def"), Crlf({"M;Beton;beton;", "L;2.3;"}));

    // a save that fails keeps the project, its results and its path
    g_CellTemperature[1][0] = 55.0;
    // A directory of that name cannot be opened for writing, which makes the save fail on any
    // platform.
    std::filesystem::create_directories(f / "gesperrt.f2d");
    EditorFolder::ChooseFile(f / "gesperrt.f2d");
    e.OnSpeichern();
    EXPECT_EQ(g_CellTemperature[1][0], 55.0);
    EXPECT_EQ(f.doc->GetPathName(), f / "neu.f2d");
}

TEST(ScriptEditor, TestAppliesTheScriptToACopyAndRestoreBringsTheProjectBack) {
    EditorFolder f;
    f.MakeSlabPair();
    CEditorZKW& e = *f.editor;
    EditorFolder::ChooseFile(f / "i_slab.f2d");
    e.OnOeffnen();
    const CDefLines liste = e.m_Liste;
    ASSERT_EQ(liste.size(), 26u);
    const int spalten = f.doc->m_SpaltenKoord.GetSize();

    e.OnTesten();
    // These bytes are the reference for the restored project: it is saved under another name at
    // the end and must match them exactly.
    const std::string projekt = ReadBytes(f / "i_slab.f2d");
    EXPECT_NE(f.doc->GetPathName(), f / "i_slab.f2d");
    EXPECT_EQ(GetDateiname(f.doc->GetPathName()), "test.f2d");
    EXPECT_NE(f.doc->m_SpaltenKoord.GetSize(), spalten); // the script inserted the object and a line
    // Applying the script edits the grid, but recording is off and the list stays as it was.
    EXPECT_EQ(g_bZkwEditorOffen, 0);
    EXPECT_FALSE(e.m_bEditing);
    EXPECT_FALSE(e.m_bTesten);
    EXPECT_TRUE(e.m_bWiederherstellen);
    EXPECT_EQ(e.m_Liste, liste);
    EXPECT_EQ(ReadBytes(f / "i_slab.def"), SlabScript());
    EXPECT_FALSE(std::filesystem::exists(f / "test.f2d"));

    e.OnWiederherstellen();
    EXPECT_EQ(f.doc->GetPathName(), f / "i_slab.f2d");
    EXPECT_EQ(g_bZkwEditorOffen, 1);
    EXPECT_TRUE(e.m_bEditing && e.m_bTesten && !e.m_bWiederherstellen);
    EXPECT_EQ(e.m_Liste, liste);
    ASSERT_TRUE(f.doc->OnSaveDocument(f / "wieder.f2d"));
    // A plain comparison in EXPECT_TRUE keeps a failure from printing both binary files.
    EXPECT_TRUE(ReadBytes(f / "wieder.f2d") == projekt) << f.doc->m_SpaltenKoord.GetSize();
}

TEST(ScriptEditor, ThermalBridgeConversionDropsBoundaryAndPictureRecords) {
    EditorFolder f;
    CEditorZKW& e = *f.editor;
    e.m_Liste = Lines({"M;Luft aussen;aussen;", "T;-5;", "M;Beton;beton;", "L;2.3;", "P;0;0;3;1;", "F;0;0;3;1;",
                       "FRSI;0.7;", "Q;0;0;3;1;"});
    // The air material goes together with the T line that follows it, and so do P, F and FRSI. The
    // solid with its L line and the Q record stay.
    e.OnDefAktualisieren();
    EXPECT_EQ(e.m_Liste, Lines({"M;Beton;beton;", "L;2.3;", "Q;0;0;3;1;"}));
}

TEST(ScriptEditor, NewDetailsTakeTheirNameFromTheCatalogueAndRefuseAnEmptyOne) {
    EditorFolder f;
    CEditorZKW& e = *f.editor;
    WriteBytes(f / "TarnixZKW.def", Crlf({"Nr;Prinzip;Typ;", "7;Massiv;Ecke;Wand;;;;;ecke.f2d;Aussenwand;"}));
    e.m_Liste = Lines({"a"});
    // The step fills the dialog's lists itself, which also selects the first detail; confirming
    // without this leaves no detail chosen, as tested further down.
    GetHeadlessDialogRunner().Push(IDOK, [](CModelDialog& d) { dynamic_cast<CEditorZKW_Art&>(d).OnInitDialog(); });
    e.OnNeu();
    // no folder: the current one
    EXPECT_EQ(f.doc->GetPathName(), (std::filesystem::current_path() / "i_ecke.f2d").string());
    EXPECT_TRUE(e.m_Liste.empty());

    e.OnWaermebruecke();
    f.doc->SetPathName(f / "x.f2d");
    GetHeadlessDialogRunner().Push(IDOK, [](CModelDialog& d) { dynamic_cast<CEditorZKW_Art&>(d).OnInitDialog(); });
    // Renaming keeps the folder of the current path and takes the prefix from the variant, here
    // "w_".
    e.OnDateiname();
    EXPECT_EQ(f.doc->GetPathName(), f / "w_ecke.f2d");

    // OK without a chosen detail: no bare "w_"
    e.m_Liste = Lines({"a"});
    GetHeadlessDialogRunner().Push(IDOK);
    e.OnNeu();
    EXPECT_EQ(f.doc->GetPathName(), f / "w_ecke.f2d");
    EXPECT_EQ(e.m_Liste, Lines({"a"}));
    EXPECT_EQ(f.Messages().back(), "Kein Detail des Katalogs gewählt.");
}

TEST(ScriptEditor, ClosingStopsTheRecordingAndTheEditorLeavesNoDanglingRecorder) {
    EditorFolder f;
    f.editor->OnSchliessen();
    EXPECT_EQ(g_bZkwEditorOffen, 0);
    f.editor.reset();
    EXPECT_EQ(g_pZkwEditor, nullptr);
}

TEST(ScriptEditor, AMissingMaterialFileIsReportedAndKeysFallBackToNames) {
    DetailFolder f("editor");
    CEditorZKW e(f.doc.get());
    ASSERT_EQ(f.host.callsOf("messageBox").size(), 1u);
    EXPECT_EQ(f.host.callsOf("messageBox")[0].message.text, "Datei " + f.dir + "ZKWmaterial.def nicht gefunden.");
    EXPECT_EQ(e.TranslateMaterialName("Beton"), "Beton");
    // The plain fixture does not reset the recording flag, so the test does it.
    g_bZkwEditorOffen = 0;
}

// ---- the classification dialog ----

TEST(Classification, CascadeOffersOnlyWhatTheLevelsAboveLeave) {
    DetailFolder f("art");
    WriteBytes(f / "TarnixZKW.def",
               Crlf({"Nr;Prinzip;Typ;B1;B2;B3;B4;B5;Datei;",
                     "1;Massiv;Ecke;Wand;Decke;;;;d1.f2d;Aussenwand;Decke;",
                     "2;Massiv;Ecke;Boden;Wand;;;;d2.f2d;Boden;Wand;",
                     "3;Massiv;Fenster;Wand;Rahmen;Glas;Sims;Laibung;d3.f2d;W;R;G;S;L;",
                     "4;Holz;Ecke;;;;;;d4.f2d;",
                     "5;Massiv;Ecke;Wand;Decke;;;;d5.f2d;zweite;"}));
    CEditorZKW_Art a;
    a.OnInitDialog();
    EXPECT_EQ(a.m_Ebenen[0].eintraege, Lines({"Holz", "Massiv"}));
    EXPECT_EQ(a.m_Ebenen[1].eintraege, Lines({"Ecke"}));
    EXPECT_TRUE(a.m_Ebenen[2].eintraege.empty());
    // Holz/Ecke has no building parts: an empty level matches the empty fields
    EXPECT_EQ(a.GetDetailDateiname(), "d4.f2d");
    EXPECT_EQ(a.m_Nummer, "Nr.: 4");
    EXPECT_FALSE(a.m_Ebenen[3].sichtbar);
    EXPECT_TRUE(a.m_Ebenen[2].sichtbar);

    a.OnSelChange(0, 1); // Massiv
    EXPECT_EQ(a.m_Ebenen[1].eintraege, Lines({"Ecke", "Fenster"}));
    EXPECT_EQ(a.m_Ebenen[2].eintraege, Lines({"Boden", "Wand"}));
    EXPECT_EQ(a.GetDetailDateiname(), "d2.f2d");
    EXPECT_EQ(a.m_Ebenen[2].beschriftung, "Boden");
    EXPECT_TRUE(a.m_Ebenen[3].sichtbar);
    EXPECT_FALSE(a.m_Ebenen[4].sichtbar);
    EXPECT_FALSE(a.m_Ebenen[6].sichtbar);

    a.OnSelChange(2, 1); // Wand: the first line that matches
    EXPECT_EQ(a.GetDetailDateiname(), "d1.f2d");
    EXPECT_EQ(a.m_Ebenen[3].eintraege, Lines({"Decke"}));

    // Massiv stays selected. Caption "L" is the fifth field after the file name and belongs to the
    // fifth building part, level 6.
    a.OnSelChange(1, 1); // Fenster: five building parts shown again
    EXPECT_EQ(a.GetDetailDateiname(), "d3.f2d");
    for (int i = 3; i < 7; ++i)
        EXPECT_TRUE(a.m_Ebenen[i].sichtbar) << i;
    EXPECT_EQ(a.m_Ebenen[6].beschriftung, "L");
}

TEST(Classification, AHeadingAloneOrNoCatalogueGivesEmptyLists) {
    DetailFolder f("art");
    {
        CEditorZKW_Art a;
        a.OnInitDialog();
        EXPECT_TRUE(a.m_Ebenen[0].eintraege.empty());
        EXPECT_EQ(a.GetDetailDateiname(), "");
        ASSERT_EQ(f.host.callsOf("messageBox").size(), 1u);
        EXPECT_EQ(f.host.callsOf("messageBox")[0].message.text, f.dir + "TarnixZKW.def nicht gefunden.");
    }
    // The first line counts as the heading and offers no entries; the number then shows its
    // placeholder.
    WriteBytes(f / "TarnixZKW.def", Crlf({"Nr;Prinzip;Typ;"}));
    CEditorZKW_Art a;
    a.OnInitDialog();
    EXPECT_TRUE(a.m_Ebenen[0].eintraege.empty());
    EXPECT_EQ(a.m_Nummer, "Nr.: xxx");
}

// The second argument is a minimum of decimals: 2.3 is padded to 2.30, while 0.035 gets a third
// digit instead of being rounded. A float 0.035 is about 0.0350000001 as a double and must not
// show that tail; one third stops at six decimals.
TEST(FormatDefValue, KeepsTheDigitsAValueNeeds) {
    const struct {
        double wert;
        int stellen;
        const char* text;
    } cases[] = {{0.035, 2, "0.035"},       {static_cast<float>(0.035), 2, "0.035"}, {static_cast<float>(0.04), 2, "0.04"},
                 {2.3, 2, "2.30"},           {0.0345, 3, "0.0345"},                   {0.0, 2, "0.00"},
                 {-1.5, 3, "-1.500"},        {1.0 / 3.0, 2, "0.333333"},              {80.0, 1, "80.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatDefValue(c.wert, c.stellen), c.text) << c.wert;
}
