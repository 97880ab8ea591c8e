/*
 * Drives the material editor dialogs without a window: a test builds a dialog, calls OnInitDialog,
 * fills or toggles entries of m_Controls and then calls the button handlers directly. The outcome
 * is read from m_EndResult, the recorded messages and the global material tables, and for project
 * materials also from the cell matrices and the document. The change dialogs take part of their
 * input from globals such as g_EditNummer and g_EditAlterName, so a test sets these before it
 * builds the dialog. An m_EndResult of IDOK means the dialog closed with success, while 0 means it
 * refused and is still open.
 */
#include "thermal/materials/material_editor.h"

#include "thermal/materials/tests/test_support.h"

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Options.h"

using namespace testing_support;
using namespace editor_ids;

namespace {

// Adds typing helpers to the shared fixture. They write the control text directly, so no change
// handler runs, and the dialog sees the text when a later handler such as OnOK reads it.
class MaterialEditor : public MaterialTest {
protected:
    static void Type(CMATERIALHINZUFUEGEN& dlg, int id, const std::string& text) { dlg.m_Controls[id].text = text; }
    // Fills the property edits from the first one on. Edits beyond the end of the list keep their
    // text, and the list must not be longer than WtkEdit.
    static void Wtk(CMATERIALHINZUFUEGEN& dlg, std::initializer_list<const char*> texts)
    {
        std::size_t k = 0;
        for (const char* t : texts)
            dlg.m_Controls[WtkEdit[k++]].text = t;
    }
    // OK puts a new or changed material at the end of its table, so this is the one just stored.
    // The table must not be empty, as the index would then be -1.
    const CMATERIAL& Last(const CMaterialTable& t) const { return *t.GetAt(t.GetSize() - 1); }
};

} // namespace

// OK of a new material, per kind: pairs and kind-bound properties as stored.
TEST_F(MaterialEditor, NewMaterialPerKind)
{
    // The edit step acts on the open dialog after the kind is chosen, and the check step sees the
    // material as it was stored.
    struct Case {
        int kindButton;
        std::function<void(CMATERIALHINZUFUEGEN&)> edit;
        std::function<void(const CMATERIAL&)> check;
    };
    const Case cases[] = {
        {Feststoff,
         [](CMATERIALHINZUFUEGEN& d) { Wtk(d, {"0,16", "1e-4", "700", "0", "1600", "50", "40", "0.9"}); },
         [](const CMATERIAL& m) {
             EXPECT_EQ(m.m_Waermetransport.m_Typ, 1);
             // The comma typed in "0,16" is read as a decimal point. The first property is stored
             // twice, here as the transport value and below as m_WTK1.
             EXPECT_EQ(m.m_Waermetransport.m_Wert, 0.16);
             EXPECT_EQ(m.m_WTK1, 0.16);
             EXPECT_EQ(m.m_WTK8, 0.9);
         }},
        {Uebergang,
         [](CMATERIALHINZUFUEGEN& d) {
             Type(d, Widerstand, "0,13");
             // Constant humidity is chosen before the value is typed. The choice is stored as 1 in
             // m_WTK1 and the 65 in m_WTK2, so for this kind the two fields hold no conductivity
             // data.
             d.OnFeuchteKonstant();
             Type(d, Feuchte, "65");
         },
         [](const CMATERIAL& m) {
             EXPECT_EQ(m.m_Waermetransport.m_Typ, 2);
             EXPECT_EQ(m.m_Waermetransport.m_Wert, 0.13);
             EXPECT_EQ(m.m_WTK1, 1.0); // humidity constant
             EXPECT_EQ(m.m_WTK2, 65.0);
         }},
        {Luft,
         [](CMATERIALHINZUFUEGEN& d) {
             // The direction is stored as its position in this radio group counted from 0, so
             // YRichtung, the third button, becomes 2.0 in m_WTK10.
             d.m_Controls.CheckRadio({Automatisch, XRichtung, YRichtung}, YRichtung);
             // The check box is stored as 1.0 in m_WTK3.
             d.m_Controls[Lbh].checked = true;
         },
         [](const CMATERIAL& m) {
             EXPECT_EQ(m.m_Waermetransport.m_Typ, 3);
             EXPECT_EQ(m.m_Waermetransport.m_Wert, 1e-10); // left at 0
             EXPECT_EQ(m.m_WTK10, 2.0);
             EXPECT_EQ(m.m_WTK3, 1.0);
         }},
        {Gas,
         [](CMATERIALHINZUFUEGEN& d) { Wtk(d, {"0.0162", "5e-5", "1.699", "-0.0062", "519", "2e-5", "6e-8", "0", "0", "90"}); },
         [](const CMATERIAL& m) {
             EXPECT_EQ(m.m_Waermetransport.m_Typ, 4);
             EXPECT_EQ(m.m_Waermetransport.m_Wert, 0.0162);
             // A negative coefficient is accepted and keeps its sign.
             EXPECT_EQ(m.m_WTK4, -0.0062);
             EXPECT_EQ(m.m_WTK10, 90.0);
         }},
        {UserDef,
         [](CMATERIALHINZUFUEGEN& d) { Wtk(d, {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}); },
         [](const CMATERIAL& m) {
             EXPECT_EQ(m.m_Waermetransport.m_Typ, 5);
             EXPECT_EQ(m.m_Waermetransport.m_Wert, 0.1);
             EXPECT_EQ(m.m_WTK10, 1.0);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kindButton);
        CMATERIALHINZUFUEGEN dlg;
        dlg.OnInitDialog();
        // The kind has to be chosen before the fields are filled, because switching it can reset
        // the property edits to "0.".
        dlg.OnCommand(c.kindButton);
        // The table is not emptied between the cases, so each material needs a name of its own: M0
        // to M4.
        Type(dlg, Name, "M" + std::to_string(n++));
        Type(dlg, Gruppe, "G");
        c.edit(dlg);
        dlg.OnOK();
        ASSERT_EQ(dlg.m_EndResult, IDOK);
        const CMATERIAL& m = Last(g_DatabaseMaterials);
        // None of the cases touches these fields, so the values are what the dialog stores by
        // default: variable temperature, no heat power, changeable, hatch 1 and number 0.
        EXPECT_EQ(m.m_Temperatur.m_Typ, 2);
        EXPECT_EQ(m.m_Waermeleistung.m_Typ, 1);
        EXPECT_EQ(m.m_Aenderbar, 1);
        EXPECT_EQ(m.m_Schraffur, 1);
        EXPECT_EQ(m.m_Nummer, 0);
        c.check(m);
    }
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 5);
}

// Checks which labels, units and edits go with a kind, and that a fixed temperature and a given
// heat power exclude each other.
TEST_F(MaterialEditor, KindLabelsAndTemperaturePowerCoupling)
{
    CMATERIALHINZUFUEGEN dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_Controls.m_Caption, "MATERIALDATENBANK          *** NEU ***");
    // The dialog opens as a solid without any button being pressed. The fourth property edit and
    // the surface resistance are not used for that kind and stay disabled.
    EXPECT_EQ(dlg.m_Controls[WtkLabel[0]].text, "Leitf. (0°C)");
    EXPECT_FALSE(dlg.m_Controls[WtkEdit[3]].enabled);
    EXPECT_FALSE(dlg.m_Controls[Widerstand].enabled);
    dlg.OnGas();
    EXPECT_EQ(dlg.m_Controls[Ueberschrift].text, "Gaseigenschaften");
    EXPECT_EQ(dlg.m_Controls[WtkLabel[9]].text, "Winkel");
    EXPECT_EQ(dlg.m_Controls[WtkEinheit[5]].text, "kg/ms");
    EXPECT_FALSE(dlg.m_Controls[WtkEdit[7]].enabled);
    dlg.OnUserDef();
    EXPECT_EQ(dlg.m_Controls[WtkLabel[6]].text, "15 mm");
    EXPECT_TRUE(dlg.m_Controls[WtkEdit[9]].enabled);
    // The typed value shows that the next change of kind really clears the edit, since an
    // untouched one could read "0." anyway.
    Type(dlg, WtkEdit[0], "4,5");
    dlg.OnLuft(); // resets all ten
    EXPECT_EQ(dlg.m_Controls[WtkEdit[0]].text, "0.");
    EXPECT_TRUE(dlg.m_Controls[Automatisch].enabled);

    // Fixing the temperature moves the power choice to variable and swaps which temperature edit
    // is enabled.
    dlg.OnTempKonstant();
    EXPECT_TRUE(dlg.m_Controls[LeistungVariabel].checked);
    EXPECT_TRUE(dlg.m_Controls[TempKonstantEdit].enabled);
    EXPECT_FALSE(dlg.m_Controls[TempVariabelEdit].enabled);
    // The coupling also works the other way: choosing a total power moves the temperature back to
    // variable and resets the edit of the fixed temperature.
    dlg.OnGesamtleistung();
    EXPECT_TRUE(dlg.m_Controls[TempVariabel].checked);
    EXPECT_FALSE(dlg.m_Controls[LeistungVariabel].checked);
    EXPECT_TRUE(dlg.m_Controls[GesamtEdit].enabled);
    EXPECT_EQ(dlg.m_Controls[TempKonstantEdit].text, "0.");
}

// Each bad field must stop OK with one message, leave the dialog open, put the focus on that field
// and store nothing.
TEST_F(MaterialEditor, DataExchangeRefusesBadFields)
{
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    // The limits are tried just outside: the long name has 31 characters where 30 are allowed, and
    // hatch 21 lies one above the range of 1 to 20.
    const Case cases[] = {
        {WtkEdit[2], "1,2,3", "Please enter a number."},
        {Farbe, "rot", "Please enter an integer."},
        {Name, "0123456789012345678901234567890", "Please enter no more than 30 characters."},
        {Schraffur, "21", "Please enter an integer between 1 and 20."},
        {Name, "", "Kein Materialname definiert."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The host records messages until it is cleared, and the check below expects exactly the
        // one of this case.
        m_Host.clear();
        CMATERIALHINZUFUEGEN dlg;
        dlg.OnInitDialog();
        // A valid name comes first so that the field under test is the only bad one. The cases for
        // the name itself overwrite it in the next step.
        Type(dlg, Name, "Gut");
        Type(dlg, c.id, c.text);
        dlg.OnOK();
        EXPECT_EQ(dlg.m_EndResult, 0);
        EXPECT_EQ(dlg.m_Controls.m_Focus, c.id);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 0);
}

// A field holds only the rounded text, so OK must tell an untouched field from an edited one and
// keep the full stored number for the first.
TEST_F(MaterialEditor, ChangeKeepsUntouchedValuesExactly)
{
    // values the display formats would round: "%-10.3e", "%-7.3f", "%-7.3e"
    CMATERIAL m = Solid("Holz", "Holz", 0.123456789);
    m.m_WTK2 = 1.23456789e-4;
    m.m_Temperatur = {21.23456, 1};
    materials::AppendMaterial(g_DatabaseMaterials, m);
    materials::AppendMaterial(g_DatabaseMaterials, Solid("Kiefer", "Holz", 0.14));
    // The change dialog finds the entry to replace by this old name, which also lets the material
    // keep its own name without being refused as a duplicate.
    g_EditAlterName = "Holz";
    CMATERIALAENDERN dlg(m.m_Name, m.m_Gruppe, m.m_Bemerkung, &m.m_Waermetransport, &m.m_Temperatur,
                         &m.m_Waermeleistung, m.m_Farbe, materials::WtkArray(m), m.m_Aenderbar, m.m_Schraffur);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_Controls[WtkEdit[0]].text, "1.235e-001");
    // The format pads to seven characters on the right: 21.23456 becomes "21.235" and one blank.
    EXPECT_EQ(dlg.m_Controls[TempKonstantEdit].text, "21.235 ");
    EXPECT_TRUE(dlg.m_Controls[Loeschen].enabled);
    EXPECT_EQ(dlg.m_Controls.m_Caption, "MATERIALDATENBANK          *** AENDERN ***");
    dlg.OnOK();
    ASSERT_EQ(dlg.m_EndResult, IDOK);
    const CMATERIAL& changed = Last(g_DatabaseMaterials);
    EXPECT_EQ(changed.m_Name, "Holz");
    // Reading the displayed text back would have given 0.1235 here and 21.235 for the temperature.
    EXPECT_EQ(changed.m_Waermetransport.m_Wert, 0.123456789);
    EXPECT_EQ(changed.m_WTK2, 1.23456789e-4);
    EXPECT_EQ(changed.m_Temperatur.m_Wert, 21.23456);
    EXPECT_EQ(changed.m_Temperatur.m_Typ, 1);
    // The changed material was removed from its place and added at the end, so Kiefer moved up
    // from index 1 to 0.
    EXPECT_EQ(g_DatabaseMaterials.GetAt(0)->m_Name, "Kiefer");

    // an edited field takes the typed value; another material's name is refused
    CMATERIALAENDERN again(m.m_Name, m.m_Gruppe, m.m_Bemerkung, &m.m_Waermetransport, &m.m_Temperatur,
                           &m.m_Waermeleistung, m.m_Farbe, materials::WtkArray(m), m.m_Aenderbar, m.m_Schraffur);
    again.OnInitDialog();
    Type(again, WtkEdit[0], "0,2");
    Type(again, Name, "Kiefer");
    again.OnOK();
    EXPECT_EQ(again.m_EndResult, 0);
    // This is the only message so far, so the first dialog closed without one.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Material mit diesem Namen existiert bereits."});
    // The refusal left the dialog open, so the same object can be corrected and confirmed again.
    // The "0,2" typed earlier is still in its field.
    Type(again, Name, "Holz");
    again.OnOK();
    EXPECT_EQ(Last(g_DatabaseMaterials).m_Waermetransport.m_Wert, 0.2);
}

TEST_F(MaterialEditor, SurfaceResistanceFormatsAndHumidity)
{
    struct Case {
        double r;
        const char* text;
    };
    // Very small and very large resistances are shown with an exponent, ordinary ones with three
    // decimals padded to seven characters, so 0.13 gives "0.130" and two blanks.
    for (const Case c : {Case{0.0005, "5.000e-004"}, Case{0.13, "0.130  "}, Case{1e30, "1.000e+030"}}) {
        const MATWERT t{c.r, 2}, temp{-10, 1}, p{0, 4};
        // The first two properties carry the humidity for this kind: 1.0 selects constant humidity
        // and 80.0 is its value.
        CMATERIALAENDERN dlg("Luft", "G", "", &t, &temp, &p, 0, {1.0, 80.0}, 1, 0);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_Controls[Widerstand].text, c.text);
        EXPECT_TRUE(dlg.m_Controls[Widerstand].enabled);
        EXPECT_TRUE(dlg.m_Controls[FeuchteKonstant].checked);
        EXPECT_TRUE(dlg.m_Controls[Feuchte].enabled);
        EXPECT_EQ(dlg.m_Feuchte, 80.0);
    }
}

TEST_F(MaterialEditor, ProjectChangeSetsCellTemperaturesAndRedraws)
{
    MakeDocument(3, 2);
    CMATERIAL m = Solid("Innen", "Luft", 0.5);
    m.m_Nummer = 5;
    m.m_Temperatur = {20.0, 1};
    materials::AppendMaterial(g_ProjectMaterials, m);
    // The fill list runs parallel to the project table. MakeDocument made two entries in each, so
    // this one belongs to the material at index 2.
    m_Doc->m_FuellArt.Add(1);
    // Two cells use number 5. Cell [0][0] keeps material 0 and serves as the control that must not
    // change.
    g_CellMaterial[0][1] = 5;
    g_CellMaterial[1][2] = 5;
    g_CellTemperature[0][0] = 7.0;
    g_EditNummer = 5;
    g_EditAlterName = "Innen";

    auto run = [&](const std::function<void(CPROJEKTMATERIALAENDERN&)>& edit) {
        // A copy is taken because the dialog gets pointers to its values, and OK changes the table
        // entry it came from.
        const CMATERIAL cur = *g_ProjectMaterials.GetAt(materials::FindName(g_ProjectMaterials, "Innen"));
        CPROJEKTMATERIALAENDERN dlg(m_Doc.get(), cur.m_Name, cur.m_Gruppe, cur.m_Bemerkung, &cur.m_Waermetransport,
                                    &cur.m_Temperatur, &cur.m_Waermeleistung, cur.m_Farbe, materials::WtkArray(cur),
                                    cur.m_Aenderbar, cur.m_Schraffur);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_Controls.m_Caption, "MATERIALDATENBANK          *** PROJEKTMATERIAL  AENDERN ***");
        edit(dlg);
        dlg.OnOK();
        EXPECT_EQ(dlg.m_EndResult, IDOK);
    };
    run([](CPROJEKTMATERIALAENDERN& d) { Type(d, TempKonstantEdit, "25"); });
    EXPECT_EQ(g_CellTemperature[0][1], 25.0);
    EXPECT_EQ(g_CellTemperature[1][2], 25.0);
    EXPECT_EQ(g_CellTemperature[0][0], 7.0);
    const CMATERIAL& changed = Last(g_ProjectMaterials);
    EXPECT_EQ(changed.m_Nummer, 5);
    EXPECT_EQ(changed.m_Aenderbar, 1);
    // The list still has one entry per material, but the last one was written anew: it went in as
    // 1 and now reads 0.
    EXPECT_EQ(m_Doc->m_FuellArt.GetSize(), 3);
    EXPECT_EQ(m_Doc->m_FuellArt.GetIndexAt(2), 0);
    EXPECT_TRUE(m_View.m_Hints.empty()); // neither colour nor hatch changed

    // only the colour: temperatures alone, the view redrawn (colours shown)
    g_CellTemperature[0][1] = 3.0;
    run([](CPROJEKTMATERIALAENDERN& d) { Type(d, Farbe, "255"); });
    EXPECT_EQ(g_CellTemperature[0][1], 3.0);
    EXPECT_EQ(m_View.m_Hints, std::vector<long>{1});
}

TEST_F(MaterialEditor, DeleteProjectMaterial)
{
    MakeDocument(3, 2);
    CMATERIAL m = Solid("Weg", "G", 0.5);
    // Takes the first free number, which is 1 after MakeDocument, so that the deletion has a
    // number to give back.
    m.m_Nummer = m_Doc->m_FreieNummern.RemoveErstenIndex();
    materials::AppendMaterial(g_ProjectMaterials, m);
    m_Doc->m_FuellArt.Add(0);
    g_EditNummer = m.m_Nummer;
    g_EditAlterName = "Weg";
    CPROJEKTMATERIALAENDERN dlg(m_Doc.get(), m.m_Name, m.m_Gruppe, m.m_Bemerkung, &m.m_Waermetransport,
                                &m.m_Temperatur, &m.m_Waermeleistung, m.m_Farbe, materials::WtkArray(m), 1, 4);
    dlg.OnInitDialog();

    // A single cell with this number is enough to block the deletion. No question is asked, and
    // the dialog stays open.
    g_CellMaterial[1][1] = m.m_Nummer;
    dlg.OnMaterialLoeschen();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Material wird in Projekt verwendet!"});
    EXPECT_EQ(dlg.m_EndResult, 0);

    g_CellMaterial[1][1] = 0;
    // Drops the refusal from the record, so that index 0 below is the confirmation question.
    m_Host.clear();
    m_Host.answers.push_back(platform::MessageAnswer::Yes);
    dlg.OnMaterialLoeschen();
    EXPECT_EQ(dlg.m_EndResult, IDOK);
    EXPECT_EQ(m_Host.callsOf("messageBox")[0].message.caption, "Hinweis");
    // The two reserved materials remain, and the fill list shrinks along with the table.
    EXPECT_EQ(g_ProjectMaterials.GetSize(), 2);
    EXPECT_EQ(m_Doc->m_FuellArt.GetSize(), 2);
    EXPECT_EQ(m_Doc->m_FreieNummern.GetIndexAt(0), 1); // the number is free again
}

TEST_F(MaterialEditor, DeleteDatabaseMaterialShowsWhatIsDeleted)
{
    materials::AppendMaterial(g_DatabaseMaterials, Solid("Holz", "Holz", 0.13));
    // A copy is needed because the table entry is gone by the end of the test.
    const CMATERIAL m = *g_DatabaseMaterials.GetAt(0);
    CMATERIALAENDERN dlg(m.m_Name, m.m_Gruppe, m.m_Bemerkung, &m.m_Waermetransport, &m.m_Temperatur,
                         &m.m_Waermeleistung, m.m_Farbe, materials::WtkArray(m), 1, 4);
    dlg.OnInitDialog();
    // The stored material is what gets deleted, not the typed text, so the handler puts the stored
    // name and group back into the fields before it asks.
    Type(dlg, Name, "Umbenannt");
    Type(dlg, Gruppe, "Andere");
    m_Host.answers.push_back(platform::MessageAnswer::No);
    dlg.OnMaterialLoeschen();
    EXPECT_EQ(dlg.m_Controls[Name].text, "Holz");
    EXPECT_EQ(dlg.m_Controls[Gruppe].text, "Holz");
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 1);
    m_Host.answers.push_back(platform::MessageAnswer::Yes);
    dlg.OnMaterialLoeschen();
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 0);
    EXPECT_EQ(dlg.m_EndResult, IDOK);
}

TEST_F(MaterialEditor, InfoModesChangeNothing)
{
    // The reverse of the Luft case above: 1.0 in the third property checks Lbh, and 2.0 in the
    // tenth selects YRichtung.
    const MATWERT t{1e-10, 3}, temp{0, 2}, p{0, 1};
    CPROJEKTMATERIALINFO dlg("Spalt", "Luft", "", &t, &temp, &p, 0, {0, 0, 1.0, 0, 0, 0, 0, 0, 0, 2.0}, 0, 3);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_Controls.m_Caption, "MATERIALDATENBANK          *** PROJEKTMATERIAL INFO ***");
    EXPECT_TRUE(dlg.m_Controls[Name].readOnly);
    EXPECT_TRUE(dlg.m_Controls[WtkEdit[4]].readOnly);
    EXPECT_FALSE(dlg.m_Controls[Feststoff].enabled);
    EXPECT_FALSE(dlg.m_Controls[Loeschen].enabled);
    EXPECT_TRUE(dlg.m_Controls[YRichtung].checked);
    EXPECT_TRUE(dlg.m_Controls[Lbh].checked);
    EXPECT_FALSE(dlg.m_Controls[Aenderbar].checked);
    // OK ends an info dialog with IDOK like the others, but both tables stay empty.
    dlg.OnOK();
    EXPECT_EQ(dlg.m_EndResult, IDOK);
    EXPECT_EQ(g_DatabaseMaterials.GetSize(), 0);
    EXPECT_EQ(g_ProjectMaterials.GetSize(), 0);
}

TEST_F(MaterialEditor, ColourAndHatchButtons)
{
    g_EditFarbe = 0x123456;
    CMATERIALHINZUFUEGEN dlg;
    dlg.OnInitDialog();
    dlg.OnFarbe(std::nullopt); // cancelled: the colour handed in
    EXPECT_EQ(dlg.m_Controls[Farbe].text, std::to_string(0x123456));
    dlg.OnFarbe(0xFFFFFFu);
    EXPECT_EQ(dlg.m_Controls[Farbe].text, "16777215");
    EXPECT_EQ(dlg.SwatchColour(), 0xFFFFFFu);

    // Stands in for the hatch dialog, which counts from 0 while the edit field counts from 1: 7
    // arrives as 6, and the chosen 11 comes back as 12.
    m_Runner.handlers[195] = [](CModelDialog& d) {
        auto& hatch = dynamic_cast<CSCHRAFFUREN&>(d);
        EXPECT_EQ(hatch.m_Auswahl, 6); // edit 115 held 7
        hatch.m_Auswahl = 11;
        return IDOK;
    };
    Type(dlg, Schraffur, "7");
    dlg.OnSchraffur();
    EXPECT_EQ(dlg.m_Controls[Schraffur].text, "12");
    EXPECT_EQ(dlg.SwatchHatch(), 12);
    // Without a handler the runner answers IDCANCEL.
    m_Runner.handlers.erase(195); // cancelled: nothing changes
    dlg.OnSchraffur();
    EXPECT_EQ(dlg.m_Controls[Schraffur].text, "12");
}
