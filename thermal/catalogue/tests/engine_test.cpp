// Applying scripts to the slab template, the edits of the detail dialogs, the material values,
// the document functions and a cancelled run.
#include <gtest/gtest.h>

#include "thermal/catalogue/catalogue_run.h"
#include "thermal/catalogue/czkw.h"
#include "thermal/catalogue/tests/detail_fixture.h"
#include "thermal/files/document_files.h"

using namespace catalogue_testing;

namespace {

// What one run leaves behind, copied out because the Czkw of Apply() ends with the call. The
// changed grid stays in the fixture's document and the cell values in the global arrays, where the
// tests read them.
struct Applied {
    int result = 0;
    std::vector<std::string> protokoll;
    std::string script; // the script file afterwards
};

// Opens the slab and applies the script to it.
Applied Apply(DetailFolder& f, const std::string& script) {
    f.MakeSlab("t.f2d");
    WriteBytes(f / "t.def", script);
    // EXPECT rather than ASSERT, since the fatal macros of GoogleTest need a function returning
    // void.
    EXPECT_TRUE(tarnix::files::OpenProjectFile(*f.doc, f / "t.f2d"));
    Czkw zkw(f.doc.get());
    Applied a;
    a.result = zkw.ModifyTarnixFile(f / "t.def", 0);
    a.protokoll = zkw.m_Protokoll;
    a.script = ReadBytes(f / "t.def");
    return a;
}

// Opens the slab under that name for the script engine, with the temperatures a calculation leaves
// in its two airs: -5 outside (row 0), 20 inside (row 3).
void OpenSlabBetweenAirs(DetailFolder& f, const std::string& name, Czkw& zkw) {
    f.MakeSlab(name);
    tarnix::files::OpenProjectFile(*f.doc, f / name);
    // The markers are taken from the grid, so this has to follow the opening of the slab. A failed
    // ASSERT leaves only this helper; callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(zkw.InitReiterArray(), 1);
    for (int j = 0; j < 2; ++j) {
        g_CellTemperature[0][j] = -5;
        g_CellTemperature[3][j] = 20;
    }
}

double ColumnWidthMM(CKelDoc& d, int c) {
    return d.m_SpaltenKoord.GetAbstandMM(c, c + 1);
}

int MaterialNumber(const std::string& name) {
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        if (g_ProjectMaterials.GetMaterialName(i) == name) return g_ProjectMaterials.GetMaterialNummer(i);
    // Cells are checked elsewhere to hold at least -1, so -99 cannot be mistaken for the number of
    // a material in the grid.
    return -99;
}

// Points into the global material list, which MakeSlab() empties and refills; fetch it anew after
// each slab. An unknown name gives nullptr, and the tests dereference the result directly.
CMATERIAL* MaterialNamed(const std::string& name) {
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        if (g_ProjectMaterials.GetMaterialName(i) == name) return g_ProjectMaterials.GetAt(i);
    return nullptr;
}

} // namespace

TEST(ModifyTarnixFile, ThicknessesLimitsAndWidths) {
    // Column 1 starts 100 mm wide and becomes thickness plus the size in the B record. A negative
    // third D field is a minimum, a positive one a maximum: 80 with -100 gives 100 + 12.5 = 112.5.
    // A thickness of 0 counts as 0.1, hence 10.1. 80 lies in the excluded range 70 to 80.05 and
    // moves on to 81. With 10 - 20 the thickness is raised to 20 and the column keeps 0.01 mm, one
    // grid unit.
    struct Case {
        const char* name;
        std::string script;
        double breite;     // of column 1, mm
        const char* dLine; // the D record afterwards ("" = script unchanged)
    } cases[] = {
        {"whole column", Crlf({"M;Daemmung2;x;", "D;150;;", "B;0;1;3;1;0;0;"}), 150.0, ""},
        {"zero thickness", Crlf({"M;Daemmung2;x;", "D;0;;", "B;0;1;3;1;10;0;"}), 10.1, ""},
        {"excluded thickness", Crlf({"M;Daemmung2;x;", "D;80;;70;80.05;", "B;0;1;3;1;0;0;"}), 81.0, ""},
        {"below the minimum", Crlf({"M;Daemmung2;x;", "D;80;-100;", "B;0;1;3;1;12.5;0;"}), 112.5,
         "D;100.00;-100;"},
        {"above the maximum", Crlf({"M;Daemmung2;x;", "D;180;150;", "B;0;1;3;1;0;0;"}), 150.0,
         "D;150.00;150;"},
        {"negative size", Crlf({"M;Daemmung2;x;", "D;10;;", "B;0;1;3;1;-20;0;"}), 0.01, "D;20.00;;"},
    };
    for (const auto& c : cases) {
        DetailFolder f("thick");
        const Applied a = Apply(f, c.script);
        ASSERT_EQ(a.result, 1) << c.name;
        // A corrected thickness is no fault: it shows in the rewritten D record and leaves the
        // protocol empty.
        EXPECT_TRUE(a.protokoll.empty()) << c.name;
        EXPECT_NEAR(ColumnWidthMM(*f.doc, 1), c.breite, 1e-9) << c.name;
        if (*c.dLine)
            EXPECT_NE(a.script.find(std::string(c.dLine) + "\r\n"), std::string::npos) << c.name << a.script;
        else
            EXPECT_EQ(a.script, c.script) << c.name;
        // no placeholder is left
        for (int i = 0; i < f.doc->m_ZeilenKoord.GetZellenAnzahl(); ++i)
            for (int j = 0; j < f.doc->m_SpaltenKoord.GetZellenAnzahl(); ++j)
                EXPECT_GE(g_CellMaterial[i][j], -1);
    }
}

TEST(ModifyTarnixFile, FaultsEndTheRunWithTheirProtocolLine) {
    // "object first" has to stay the last case, because the check after the loop reads the global
    // materials as the last run left them. Its L;5; precedes the O record, yet Beton must still
    // have the 2.0 of MakeSlab().
    struct Case {
        const char* name;
        std::string script;
        std::string zeile;
    } cases[] = {
        {"axis", Crlf({"E;Z;1;"}), "Satzart E: Es fehlt Angabe ob X- oder Y-Reiter"},
        {"marker outside", Crlf({"E;X;7;"}),
         "Satzart E: Stelle für X-Reiter liegt auserhalb des vorhanden Gitters."},
        {"material", Crlf({"M;Holz;h;"}), "Satzart M: Material 'Holz' nicht in UsedMatArray gefunden."},
        {"conductivity", Crlf({"M;Beton;b;", "L;0;"}), "Satzart L: Lambdawert des Materials ist <= 0"},
        {"object first", Crlf({"M;Beton;b;", "L;5;", "O;1;1;fehlt.f2d;"}),
         "Satzart O: einzufügende f2d-Datei "},
    };
    for (const auto& c : cases) {
        DetailFolder f("fault");
        const Applied a = Apply(f, c.script);
        EXPECT_EQ(a.result, -1) << c.name;
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(a.protokoll.empty()) << c.name;
        // Only the beginning is compared, so a message may go on with details such as the path of
        // the object file.
        EXPECT_EQ(a.protokoll.back().substr(0, c.zeile.size()), c.zeile) << c.name;
        EXPECT_EQ(a.script, c.script) << c.name;
    }
    // the missing object stops the run before any material is changed
    EXPECT_DOUBLE_EQ(MaterialNamed("Beton")->m_Waermetransport.m_Wert, 2.0);
}

TEST(ModifyTarnixFile, APartialHeightIsCutAndInsertedAgain) {
    DetailFolder f("partial");
    // the insulation of the last column only becomes 50 mm high
    const Applied a = Apply(f, Crlf({"M;Daemmung2;d;", "D;50;;", "H;2;1;2;1;0;0;"}));
    ASSERT_EQ(a.result, 1) << (a.protokoll.empty() ? "" : a.protokoll.back());
    CKelDoc& d = *f.doc;
    const int daemm = MaterialNumber("Daemmung"), daemm2 = MaterialNumber("Daemmung2");
    // Sums over all rows of the column, since inserted grid lines can split one layer into several
    // cells.
    const auto height = [&](int spalte, int material) {
        double h = 0;
        for (int i = 0; i < d.m_ZeilenKoord.GetZellenAnzahl(); ++i)
            if (g_CellMaterial[i][spalte] == material) h += d.m_ZeilenKoord.GetAbstandMM(i, i + 1);
        return h;
    };
    // Taken after the run, because applying the script may add columns.
    const int letzte = d.m_SpaltenKoord.GetZellenAnzahl() - 1;
    EXPECT_NEAR(height(0, daemm), 80.0, 1e-9);
    // The outer size stays 20 + 200 + 80 + 20 = 320 mm by 400 + 100 = 500 mm: what the insulation
    // loses in the last column is filled up, not taken off the slab.
    EXPECT_NEAR(d.m_ZeilenKoord.GetAbstandMM(0, d.m_ZeilenKoord.GetZellenAnzahl()), 320.0, 1e-9);
    EXPECT_NEAR(d.m_SpaltenKoord.GetAbstandMM(0, d.m_SpaltenKoord.GetZellenAnzahl()), 500.0, 1e-9);
    // the cut section starts with the new 50 mm and the inside air follows it
    const int neu = d.m_ZeilenKoord.FindeZelle(22000 + 5000 + 1);
    // Also guards the index neu - 1 used below.
    ASSERT_GT(neu, 0);
    EXPECT_EQ(d.m_ZeilenKoord.GetKoordAt(neu), 27000);
    EXPECT_EQ(g_CellMaterial[neu][letzte], MaterialNumber("Luft innen"));
    EXPECT_EQ(g_CellMaterial[neu - 1][letzte], daemm2);
    for (int i = 0; i < d.m_ZeilenKoord.GetZellenAnzahl(); ++i)
        for (int j = 0; j < d.m_SpaltenKoord.GetZellenAnzahl(); ++j)
            EXPECT_GE(g_CellMaterial[i][j], -1);
}

TEST(Czkw, MarkersMoveWithInsertedLines) {
    DetailFolder f("marker");
    Czkw zkw(f.doc.get());
    f.MakeSlab("t.f2d");
    ASSERT_EQ(zkw.InitReiterArray(), 1);
    EXPECT_EQ(std::vector<int>(zkw.Reiter(false).begin(), zkw.Reiter(false).begin() + 6),
              (std::vector<int>{0, 1, 2, 3, 4, -1}));
    // Markers from 2 upwards move up by one: 2, 3, 4 become 3, 4, 5.
    zkw.ShiftReiterArray(2, 0);
    EXPECT_EQ(std::vector<int>(zkw.Reiter(false).begin(), zkw.Reiter(false).begin() + 6),
              (std::vector<int>{0, 1, 3, 4, 5, -1}));
    // Only markers above 3 move back, so 4 and 5 become 3 and 4 while the marker already at 3
    // stays. Two markers now share a line.
    zkw.UnshiftReiterArray(3, 0);
    EXPECT_EQ(std::vector<int>(zkw.Reiter(false).begin(), zkw.Reiter(false).begin() + 6),
              (std::vector<int>{0, 1, 3, 3, 4, -1}));
    // of two equal markers only the later one moves
    zkw.ShiftReiterArray(3, 0);
    EXPECT_EQ(std::vector<int>(zkw.Reiter(false).begin(), zkw.Reiter(false).begin() + 6),
              (std::vector<int>{0, 1, 3, 4, 5, -1}));
}

TEST(Czkw, EditsChangeOnlyTheBlocksOfTheirKind) {
    DetailFolder f("edit");
    f.MakeSlab("t.f2d");
    Czkw zkw(f.doc.get());
    // Beton and Luft innen share the key b on purpose: a block runs from its M line to the next,
    // and its L, D or T records decide which edit applies to it.
    CDefLines z = {"M;Beton;b;", "L;2.0;",        "D;200;;",  "M;Luft innen;b;",
                   "T;20;",      "M;Daemmung;d;", "L;0.035;", "D;80;;"};
    ASSERT_EQ(zkw.EditMaterial("b", "", "2.5", z), 1);
    ASSERT_EQ(zkw.EditRandbedingung("b", "21", z), 1);
    ASSERT_EQ(zkw.EditMaterial("d", "100", "", z), 1);
    EXPECT_EQ(z, (CDefLines{"M;Beton;b;", "L;2.5;", "D;200;;", "M;Luft innen;b;", "T;21;", "M;Daemmung;d;",
                            "L;0.035;", "D;100;;"}));
    // Answered from the project's materials, not from the script z; an unknown name gives 0 just
    // like a solid.
    EXPECT_EQ(zkw.IsBoundaryMaterial("Luft innen"), 1);
    EXPECT_EQ(zkw.IsBoundaryMaterial("Beton"), 0);
    EXPECT_EQ(zkw.IsBoundaryMaterial("Holz"), 0);
}

TEST(Czkw, MaterialValueFileFillsTheScriptAndItsTwin) {
    DetailFolder f("matfile");
    f.MakeSlab("i_t.f2d");
    tarnix::files::OpenProjectFile(*f.doc, f / "i_t.f2d");
    const std::string script = Crlf({"M;Beton;beton;", "L;2.0;", "D;200;;", "M;Luft innen;innen;", "T;20;"});
    WriteBytes(f / "i_t.def", script);
    WriteBytes(f / "w_t.def", script);
    // Rows are matched by the key in the sixth field, not by the name: "Beton C25" still fills the
    // block of Beton, whose name stays. The tenth field goes to L, the eleventh to D, the twelfth
    // to T.
    WriteBytes(f / "ZKWmaterial.def",
               Crlf({"1;2;3;4;Beton C25;beton;7;8;9;2.1;180;;", "1;2;3;4;Innen;innen;7;8;9;;;22;"}));
    Czkw zkw(f.doc.get());
    // Takes no path: the script belongs to the open i_t.f2d, and the twin w_t.def is filled
    // although its project is not open.
    zkw.ApplyMaterialFile();
    const std::string erwartet =
        Crlf({"M;Beton;beton;", "L;2.1;", "D;180;;", "M;Luft innen;innen;", "T;22;"});
    EXPECT_EQ(ReadBytes(f / "i_t.def"), erwartet);
    EXPECT_EQ(ReadBytes(f / "w_t.def"), erwartet);
    EXPECT_EQ(Czkw::LookupMaterialValue("L", "fehlt", {"1;2;3;4;5;beton;7;8;9;2.1;"}), "");
}

TEST(KelDocCatalogue, MaterialValuesAndSums) {
    DetailFolder f("doc");
    f.MakeSlab("t.f2d");
    CKelDoc& d = *f.doc;
    const int beton = MaterialNumber("Beton"), innen = MaterialNumber("Luft innen");
    // a surface resistance keeps its value; an unknown name changes nothing
    EXPECT_EQ(d.SetMaterialLambda("Luft innen", 5.0), 1);
    EXPECT_DOUBLE_EQ(MaterialNamed("Luft innen")->m_Waermetransport.m_Wert, Slab::rsi);
    EXPECT_EQ(d.SetMaterialLambda("Holz", 5.0), 0);
    EXPECT_EQ(d.SetMaterialLambda("Beton", 2.3), 1);
    EXPECT_DOUBLE_EQ(MaterialNamed("Beton")->m_Waermetransport.m_Wert, 2.3);
    // the cells take the new temperature at once
    EXPECT_EQ(d.SetMaterialTemperatur("Luft innen", 21.5), 1);
    EXPECT_DOUBLE_EQ(g_CellTemperature[3][0], 21.5);
    EXPECT_EQ(d.SetMaterialTemperatur("Holz", 1.0), 0);

    // Only positive sources count: Beton gives 2.0 and not 2.0 - 3.0. With Luft innen it is 2.0 +
    // 0.5 = 2.5. The 7.0 lies in the outside air, which no call names.
    g_CellHeatSource[1][0] = 2.0;
    g_CellHeatSource[1][1] = -3.0;
    g_CellHeatSource[3][0] = 0.5;
    g_CellHeatSource[0][0] = 7.0;
    double q = -1;
    ASSERT_EQ(d.GetMaterialQges("Beton", "Holz", "", q), 1);
    EXPECT_DOUBLE_EQ(q, 2.0);
    ASSERT_EQ(d.GetMaterialQges("Beton", "Luft innen", g_strND, q), 1);
    EXPECT_DOUBLE_EQ(q, 2.5);
    // No match is still a success; q is set to 0 and does not keep the 2.5 of the call before.
    ASSERT_EQ(d.GetMaterialQges(g_strND, "", "", q), 1);
    EXPECT_DOUBLE_EQ(q, 0.0);
    (void)beton;
    (void)innen;
}

TEST(RechnePSI, AFixedUTakesTheTemperatureDifferenceOfTheAirs) {
    DetailFolder f("fix");
    Czkw zkw(f.doc.get());
    ASSERT_NO_FATAL_FAILURE(OpenSlabBetweenAirs(f, "w_t.f2d", zkw));
    // Two inside cells of 2.0 give the QGES of 4. The V record counts both columns, 0.5 m, so psi
    // = (4 - 5) / 25 = -0.04.
    for (int j = 0; j < 2; ++j)
        g_CellHeatSource[3][j] = 2.0;
    CDefLines z = {"U;fix;0.4;", "V;0;0;0;1;0.00;", "QM;Luft innen;;;"};
    ASSERT_EQ(zkw.RechnePSI(z), 1) << zkw.m_Protokoll.back();
    EXPECT_EQ(FindRecord(z, "DT1", 1), "DT1;25.0;");
    EXPECT_EQ(FindRecord(z, "QGES", 1), "QGES;4.000;");
    // (4 - 0.5 * 25 * 0.4) / 25
    EXPECT_EQ(FindRecord(z, "PSI", 1), "PSI;-0.040;");

    // airs of one temperature give no psi rather than a division by zero
    for (int j = 0; j < 2; ++j)
        g_CellTemperature[3][j] = -5;
    CDefLines gleich = {"U;fix;0.4;", "V;0;0;0;1;0.00;"};
    EXPECT_EQ(zkw.RechnePSI(gleich), 0);
    // A failed calculation appends no records to the script.
    EXPECT_EQ(gleich.size(), 2u);
    EXPECT_NE(zkw.m_Protokoll.back().find("dT1"), std::string::npos);
    CDefLines ohneU = {"V;0;0;0;1;0.00;"};
    EXPECT_EQ(zkw.RechnePSI(ohneU), 0);
    // The airs still have equal temperatures here, so this message also shows that the missing U
    // is reported ahead of the temperature difference.
    EXPECT_EQ(zkw.m_Protokoll.back(), "Czkw::RechnePSI(): Kein U-Wert U1 in Def-Datei gefunden");
}

// A range of four zero markers is the whole grid, the same as no range record at all.
TEST(RechneFRSI, ARangeOfZerosIsTheWholeGrid) {
    DetailFolder f("frsi0");
    Czkw zkw(f.doc.get());
    ASSERT_NO_FATAL_FAILURE(OpenSlabBetweenAirs(f, "i_t.f2d", zkw));
    // The insulation row borders the inside air; its colder cell gives TSI, and 16.25 is rounded
    // up to 16.3.
    g_CellTemperature[2][0] = 17.5, g_CellTemperature[2][1] = 16.25;
    CDefLines ohne = {"M;Beton;beton;"}, nullen = {"M;Beton;beton;", "F;0;0;0;0;"};
    ASSERT_EQ(zkw.RechneFRSI(ohne), 1) << zkw.m_Protokoll.back();
    ASSERT_EQ(zkw.RechneFRSI(nullen), 1) << zkw.m_Protokoll.back();
    EXPECT_EQ(FindRecord(nullen, "TSI", 1), "TSI;16.3;");
    for (const char* r : {"TE", "TI", "TSI", "FRSI"}) EXPECT_EQ(FindRecord(nullen, r, 1), FindRecord(ohne, r, 1)) << r;
}

TEST(CatalogueRun, ACancelKeepsTheProtocolAndTheFilesNotYetReached) {
    DetailFolder f("cancel");
    std::filesystem::create_directories(f / "k");
    f.MakeSlab("k/a.f2d");
    f.MakeSlab("k/b.f2d");
    for (const char* d : {"k/a.def", "k/b.def"})
        WriteBytes(f / d, Crlf({"M;Luft aussen;a;", "T;-5;"}));
    // Read before the run, to show afterwards that the second detail was not touched.
    const std::string b = ReadBytes(f / "k/b.f2d");
    // The cancel takes effect once a.f2d is finished: its script already has the FRSI record, and
    // the protocol names it as the last detail.
    f.host.cancelAtStep = 1;
    struct NoPictures : CatalogueRunHooks {
        void SaveBilderZKW(const std::string&, int, Czkw&) override {}
    } hooks;
    EXPECT_EQ(RunZkwAutomation(*f.doc, 4, f / "k/a.f2d", hooks), CatalogueRunResult::Cancelled);
    const std::string protokoll = ReadBytes(f / "k/Protokoll_ZKW.txt");
    EXPECT_NE(protokoll.find("Abbruch durch den Benutzer nach " + (f / "k/a.f2d")), std::string::npos)
        << protokoll;
    EXPECT_EQ(ReadBytes(f / "k/b.f2d"), b);
    EXPECT_NE(ReadBytes(f / "k/a.def").find("FRSI;"), std::string::npos);
}

TEST(CatalogueRun, AFolderRunWithoutExtensionListsNothing) {
    DetailFolder f("leer");
    // A detail that could be listed has to exist, otherwise a protocol holding just its heading
    // would prove nothing.
    f.MakeSlab("a.f2d");
    struct NoPictures : CatalogueRunHooks {
        void SaveBilderZKW(const std::string&, int, Czkw&) override {}
    } hooks;
    EXPECT_EQ(RunZkwAutomation(*f.doc, 3, f / "ohne_endung", hooks), CatalogueRunResult::Ok);
    EXPECT_EQ(ReadBytes(f / "Protokoll_ZKW.txt"), "Automatisierung ZKW, Art = 3, OHNE Rechnen\r\n");
}

TEST(ModifyTarnixFile, TheObjectsRecordsReachTheHostWithHostCoordinates) {
    DetailFolder f("objekt");
    f.MakeSlabPair();
    WriteBytes(f / "objekt.def", ObjectScript() + Crlf({"U;1;0;0.00;", "V;0;0;0;1;0.00;"}));
    // Snapshots of the object's own files; inserting it must change neither.
    const std::string objekt = ReadBytes(f / "objekt.f2d"), objektDef = ReadBytes(f / "objekt.def");
    ASSERT_TRUE(tarnix::files::OpenProjectFile(*f.doc, f / "w_slab.f2d"));
    Czkw zkw(f.doc.get());
    ASSERT_EQ(zkw.ModifyTarnixFile(f / "w_slab.def", 0), 1) << zkw.m_Protokoll.back();
    const CDefLines& z = zkw.m_DefZeilen;
    // the object's lines follow the script: its materials as they stand, its points and lengths
    // measured from its reference cell and placed at the host's
    EXPECT_NE(std::find(z.begin(), z.end(), "M;Daemmung2;daemm2;eingefügt;"), z.end());
    EXPECT_NE(std::find(z.begin(), z.end(), "U;2000;40000;0.00;eingefügt;"), z.end());
    EXPECT_NE(std::find(z.begin(), z.end(), "V;2000;40000;2000;50000;0.00;eingefügt;"), z.end());
    // written once to the host's script; a second application gives the same lines
    const std::string script = ReadBytes(f / "w_slab.def");
    // In memory the mark is compared as written in this source, in the file as the single byte FC
    // for the umlaut. The escape ends before the g, which is no hex digit.
    EXPECT_NE(script.find("U;2000;40000;0.00;eingef\xfcgt;\r\n"), std::string::npos);
    // The first run changed the grid, so the project is opened again; zkw is reused, and its
    // earlier lines must not be added twice.
    ASSERT_TRUE(tarnix::files::OpenProjectFile(*f.doc, f / "w_slab.f2d"));
    ASSERT_EQ(zkw.ModifyTarnixFile(f / "w_slab.def", 0), 1);
    EXPECT_EQ(ReadBytes(f / "w_slab.def"), script);
    EXPECT_EQ(ReadBytes(f / "objekt.f2d"), objekt);
    EXPECT_EQ(ReadBytes(f / "objekt.def"), objektDef);
}

TEST(Czkw, TheDetailTemplateIsCopiedWithItsTwin) {
    DetailFolder f("vorlage");
    std::filesystem::create_directories(f / "Vorlagen");
    std::filesystem::create_directories(f / "kat");
    // Each file contains its own name, so a copy under the wrong name would be noticed.
    for (const char* n : {"i_d.f2d", "i_d.def", "w_d.def", "w_d.f2d"})
        WriteBytes(f / (std::string("Vorlagen/") + n), n);
    // An existing file at the target must be replaced.
    WriteBytes(f / "kat/i_d.f2d", "alt");
    // The path alone tells where to copy; the contents are not real projects and could not be
    // opened.
    f.doc->SetPathName(f / "kat/i_d.f2d");
    Czkw zkw(f.doc.get());
    zkw.LoadDetailTemplate();
    for (const char* n : {"i_d.f2d", "i_d.def", "w_d.def", "w_d.f2d"})
        EXPECT_EQ(ReadBytes(f / (std::string("kat/") + n)), n);
    EXPECT_TRUE(zkw.m_Protokoll.empty());
}

TEST(ModifyTarnixFile, AnObjectThatCannotBePlacedFailsTheDetail) {
    DetailFolder f("platz");
    f.MakeSlabPair();
    // the object's reference row lies outside the object
    WriteBytes(f / "objekt.def", Crlf({"O;9;0;objekt.f2d;"}));
    const std::string script = ReadBytes(f / "w_slab.def");
    ASSERT_TRUE(tarnix::files::OpenProjectFile(*f.doc, f / "w_slab.f2d"));
    Czkw zkw(f.doc.get());
    EXPECT_EQ(zkw.ModifyTarnixFile(f / "w_slab.def", 0), -1);
    ASSERT_FALSE(zkw.m_Protokoll.empty());
    EXPECT_EQ(zkw.m_Protokoll.back(), "Satzart O: Fehler in Funktion CKelDoc::ObjektEinfuegen_Referenzpunkt_ZKW()");
    // The slab script holds D;80;-100;, which a successful run corrects to 100. Unchanged bytes
    // show that a failed run does not write corrections back.
    EXPECT_EQ(ReadBytes(f / "w_slab.def"), script);
}
