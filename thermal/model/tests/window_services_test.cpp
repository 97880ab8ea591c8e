/*
 * Exercises the model's window-side services without a real window: isoline and pixel arithmetic,
 * view updates, the main frame's material box, dialogs and text labels. Headless views, frame and
 * dialog runner take the place of windows, record what they are asked and answer from a script.
 * Two tests hook local objects into global state, the current document and the dialog runner, and
 * have to unhook them before those objects go out of scope.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/tests/support/temp_folder.h"

TEST(IsolineCrossing, DistanceFromTheFirstCentre) {
    // equal cells and conductivities: the temperatures fall linearly between the centres
    EXPECT_DOUBLE_EQ(IsolineCrossing(20, 10, 20, 100, 100, 1, 1), 0.0);
    // The arguments are the two centre temperatures, the isoline's temperature, the two cell
    // widths and the two conductivities. The centres lie 50 + 50 = 100 apart, so the second
    // centre's own temperature is found at 100.
    EXPECT_DOUBLE_EQ(IsolineCrossing(20, 10, 10, 100, 100, 1, 1), 100.0);
    EXPECT_DOUBLE_EQ(IsolineCrossing(20, 10, 15, 100, 100, 1, 1), 50.0);
    EXPECT_DOUBLE_EQ(IsolineCrossing(10, 20, 12.5, 100, 100, 1, 1), 25.0);
    // the second cell conducts four times better: most of the drop lies in the first half
    EXPECT_DOUBLE_EQ(IsolineCrossing(20, 10, 12, 100, 100, 1, 4), 50.0);
    // The half cells resist with 50/1 = 50 and 50/4 = 12.5. Of the 10 degrees, 10 * 50 / 62.5 = 8
    // fall in the first half, which puts the cell border at 12 degrees. 11 is halfway through the
    // remaining 2 degrees, hence 50 + 25.
    EXPECT_DOUBLE_EQ(IsolineCrossing(20, 10, 11, 100, 100, 1, 4), 75.0);
    // The centres are then 0.25 + 0.25 = 0.5 apart, and the middle temperature lies at half of
    // that.
    EXPECT_DOUBLE_EQ(IsolineCrossing(20, 10, 15, 0, 0, 1, 1), 0.25); // zero widths count as 0.5
}

TEST(ModelToPixel, ScaleOriginAndClientArea) {
    CKelDoc doc;
    CHeadlessView view;
    view.m_ClientWidth = 500;
    view.m_ClientHeight = 300;
    doc.AddView(&view);
    g_pDoc = &doc;
    g_zoomPercent = 10;
    g_viewOriginX = 1000;
    g_viewOriginY = 0;
    // At 10 percent a model length shrinks to a tenth, and 24 pixels are added: 2000 gives (2000 -
    // 1000) / 10 + 24 = 124.
    EXPECT_EQ(ModelToPixelX(1000), 24);
    EXPECT_EQ(ModelToPixelX(2000), 124);
    // 99000 / 10 + 24 = 9924 lies outside the 500 pixels of the client width, which is reported as
    // -1.
    EXPECT_EQ(ModelToPixelX(100000), -1);
    // 276 + 24 = 300 equals the client height and still counts as inside; ten model units more
    // give 301 and so -1.
    EXPECT_EQ(ModelToPixelY(2760), 300);
    EXPECT_EQ(ModelToPixelY(2770), -1);
    // The document is a local object, so the global pointer must not outlive this test; zoom and
    // origin go back for the same reason.
    g_pDoc = nullptr;
    g_zoomPercent = 100;
    g_viewOriginX = 0;
}

TEST(Views, UpdatesReachEveryViewButTheSender) {
    CKelDoc doc;
    CHeadlessView a, b;
    doc.AddView(&a);
    doc.AddView(&b);
    // Adding a view again must not leave a second entry: a single RemoveView below is enough to
    // make b the first view.
    doc.AddView(&a);
    EXPECT_EQ(doc.GetView(), &a);
    doc.UpdateAllViews(&a, 4);
    EXPECT_TRUE(a.m_Hints.empty());
    EXPECT_EQ(b.m_Hints, std::vector<long>{4});
    doc.RemoveView(&a);
    EXPECT_EQ(doc.GetView(), &b);
}

TEST(HeadlessFrame, MaterialBoxAndGridCheck) {
    CHeadlessMainFrame frame;
    frame.AddMaterialToCombo("PVC");
    frame.AddMaterialToCombo("Alu");
    EXPECT_EQ(frame.GetMaterialComboCount(), 2);
    // The box sorts its entries, so Alu comes before PVC although it was added later. An index
    // past the end yields an empty text.
    EXPECT_EQ(frame.GetMaterialComboText(0), "Alu");
    EXPECT_EQ(frame.GetMaterialComboText(5), "");
    frame.SelectMaterialInCombo("PVC");
    EXPECT_EQ(frame.m_ComboSelection, 1);
    frame.ClearMaterialCombo();
    EXPECT_EQ(frame.GetMaterialComboCount(), 0);
    g_showFullGrid = 0;
    frame.ToggleGitterVoll();
    EXPECT_EQ(g_showFullGrid, 1);
    EXPECT_TRUE(frame.GetMenuCheck(32773));
    frame.ToggleGitterVoll();
    EXPECT_EQ(g_showFullGrid, 0);
}

TEST(Dialogs, ScriptedAnswersFillTheMembers) {
    CHeadlessDialogRunner runner;
    SetDialogRunner(&runner);
    // Answers are used up in the order they were pushed. Each callback casts to the dialog type
    // expected at its turn, so the script has to match the order of the DoModal calls below.
    runner.Push(IDOK, [](CModelDialog& d) { static_cast<CAutoFuellen&>(d).m_Material = "Luft"; });
    runner.Push(IDCANCEL, [](CModelDialog& d) { static_cast<CAutoFuellen&>(d).m_Material = "Holz"; });
    {
        CAutoFuellen dlg;
        EXPECT_EQ(dlg.DoModal(), 1);
        EXPECT_EQ(CAutoFuellen::GetFuellMaterial(), "Luft");
    }
    {
        // A new object, yet the earlier choice is still known: the fill material is kept outside
        // the single dialog, and the cancelled Holz does not replace it.
        CAutoFuellen dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(CAutoFuellen::GetFuellMaterial(), "Luft"); // only a confirmed choice is kept
    }
    CGITTERDLG gitter;
    EXPECT_EQ(gitter.DoModal(), IDCANCEL); // nothing scripted
    EXPECT_EQ(gitter.m_Spalten, 20);
    // The unscripted grid dialog is recorded as well, although it was cancelled at once.
    EXPECT_EQ(runner.m_Shown, (std::vector<int>{296, 296, 168}));
    // The runner is a local object and must be unhooked before it is destroyed. Null brings back
    // the headless default runner.
    SetDialogRunner(nullptr);
    EXPECT_EQ(&GetDialogRunner(), &GetHeadlessDialogRunner());

    CTEMPFELDERMINMAX bereich(nullptr, -20.123456, 19.99999, 2.34567, 1, 2);
    // Limits are rounded to four decimals, the step to three: 2.34567 becomes 2.346.
    EXPECT_DOUBLE_EQ(bereich.m_Min, -20.1235);
    EXPECT_DOUBLE_EQ(bereich.m_Max, 20.0);
    EXPECT_DOUBLE_EQ(bereich.m_Schritt, 2.346);
    CSCHRAFFUREN schraffur(5);
    EXPECT_EQ(schraffur.m_Auswahl, 4);
}

TEST(Dialogs, LayerChoiceKeepsTheSelectedNamesInOrder) {
    CKelDoc doc;
    for (int i = 0; i < 120; ++i)
        doc.m_LayerNamen.AddLayer("L" + std::to_string(i));
    CLAYER dlg(&doc);
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.m_Namen.size(), 120u);
    EXPECT_TRUE(dlg.m_Ausgewaehlt[0]);
    EXPECT_FALSE(dlg.m_Ausgewaehlt[1]);
    for (size_t i = 0; i < 120; ++i)
        dlg.m_Ausgewaehlt[i] = i % 1 == 0 && i != 0;
    // All names but L0 are ticked, which makes 119. OnOK keeps the first 100 of them, L1 to L100,
    // and replaces the document's list with them.
    dlg.OnOK();
    ASSERT_EQ(doc.m_LayerNamen.GetAnzahl(), 100);
    EXPECT_EQ(doc.m_LayerNamen.GetLayer(0), "L1");
    EXPECT_EQ(doc.m_LayerNamen.GetLayer(99), "L100");
}

TEST(Dialogs, BatchFileListAllFilesOfTheFolder) {
    TempFolder f;
    f.Write("a.iso", "");
    f.Write("b.iso", "");
    f.Write("c.f2d", "");
    CStapelFileDialog dlg(true, "iso", "", "*.iso");
    dlg.m_Gewaehlt = {f.Path() + "a.iso"};
    std::vector<std::string> liste;
    dlg.GetFileList(liste);
    EXPECT_EQ(liste, std::vector<std::string>{f.Path() + "a.iso"});
    dlg.m_OeffneAlle = 1;
    dlg.m_Ordner = f.Path();
    // GetFileList appends, so the result of the first call has to go before the second.
    liste.clear();
    dlg.GetFileList(liste);
    EXPECT_EQ(liste, (std::vector<std::string>{f.Path() + "a.iso", f.Path() + "b.iso"}));

    // the chosen file's extension counts, not the default one; the list is appended to
    CStapelFileDialog batch(true, "iso", "", "*.f2d");
    batch.m_Gewaehlt = {f.Path() + "c.f2d"};
    batch.m_OeffneAlle = 1;
    batch.m_Ordner = f.Path();
    liste = {"first"};
    batch.GetFileList(liste);
    EXPECT_EQ(liste, (std::vector<std::string>{"first", f.Path() + "c.f2d"}));

    // nothing chosen: every file the filter offers, in the filter's order; a filter
    // without a pattern of its own falls back on the default extension
    f.Write("d.w2d", "");
    const struct {
        const char* filter;
        std::vector<std::string> namen;
    } ohneWahl[] = {
        {"Tarnix-Dateien (*.f2d)|*.f2d|Tarnix-Dateien (*.w2d)|*.w2d||", {"c.f2d", "d.w2d"}},
        {"Alle Dateien|*.*||", {"a.iso", "b.iso"}},
    };
    for (const auto& c : ohneWahl) {
        CStapelFileDialog alle(true, "iso", "", c.filter);
        alle.m_OeffneAlle = 1;
        alle.m_Ordner = f.Path();
        liste.clear();
        alle.GetFileList(liste);
        std::vector<std::string> erwartet;
        for (const auto& n : c.namen) erwartet.push_back(f.Path() + n);
        EXPECT_EQ(liste, erwartet) << c.filter;
    }
}

TEST(Labels, ReplaceAndDeleteCheckTheIndex) {
    CTextArray texte;
    LOGFONT font = DefaultLogFont("Courier New");
    font.lfCharSet = 161;
    texte.AddText(1, 2, 300, 400, 1, 0, "Text", 0xFF, &font, 1, 0, 21.5, "PVC");
    ASSERT_EQ(texte.GetSize(), 1);
    EXPECT_STREQ(texte.GetTextFont(0)->lfFaceName, "Courier New");
    EXPECT_EQ(texte.GetTextFont(0)->lfCharSet, 161);
    EXPECT_EQ(texte.GetTextTemperatur(0), 21.5);
    // With one label stored, 0 is the only valid index. The throw has to come before any change,
    // so the size is checked again.
    EXPECT_THROW(texte.ReplaceText(1, 0, 0, 0, 0, 0, 0, "x", 0, nullptr, 0, 0, 0, ""), CInvalidArgException);
    EXPECT_EQ(texte.GetSize(), 1);
    // A null font is accepted and replaced by a default one, Times New Roman with height 0.
    texte.ReplaceText(0, 5, 6, 0, 0, 0, 1, "Neu", 0, nullptr, 0, 1, 0, "Alu");
    EXPECT_EQ(texte.GetTextString(0), "Neu");
    EXPECT_STREQ(texte.GetTextFont(0)->lfFaceName, "Times New Roman");
    EXPECT_EQ(texte.GetTextFont(0)->lfHeight, 0);
    EXPECT_THROW(texte.DeleteText(3), CInvalidArgException);
    EXPECT_THROW(texte.GetTextSpalte(-1), CInvalidArgException);
    texte.DeleteText(0);
    EXPECT_EQ(texte.GetSize(), 0);

    LOGFONT lang;
    SetFaceName(lang, "Ein sehr langer Schriftname über einunddreißig Bytes");
    // lfFaceName holds 32 bytes with the terminating zero, so a longer name has to be cut. The
    // length counts bytes, and the umlaut takes two of them in UTF-8.
    EXPECT_LE(std::strlen(lang.lfFaceName), 31u);
}
