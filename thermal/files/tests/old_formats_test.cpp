/*
 * Takes a thermal project through the old binary .iso layout and the .w2d form, and feeds in files
 * of an earlier version and of the predecessor program to see which defaults fill the gaps. A test
 * fills the project or builds raw bytes with ArchiveWriter, puts them in the fixture's temporary
 * folder, runs an import and inspects the outcome. Grid lines, labels and fonts belong to the
 * CKelDoc, but cells, materials and many options are process-wide, so a second document shares
 * them. Answers to message boxes must be queued in the host before the call that asks.
 */
#include "thermal/files/RahmenKWert.h"
#include "thermal/files/document_files.h"
#include "thermal/files/iso_format.h"
#include "thermal/files/old_format_commands.h"
#include "thermal/files/tests/project_fixture.h"

#include <cmath>

using namespace tarnix::files;
using namespace tarnix::files::testing;

namespace {

class OldFormats : public ProjectTest {
protected:
    // Gives the project from SetUp something in each area the format stores: grid, materials,
    // cells, a label, a CAD line, text and options. The tests repeat these numbers in their
    // expectations, so a change here must be followed there.
    void buildProject()
    {
        // The grid already holds a line at 0 and one at 2000000000. With these additions the
        // columns are 0, 1000, 2500, 2000000000 and the rows 0, 700, 2000000000, which is why
        // later size sums count 4 and 3 lines.
        for (int v : {1000, 2500}) doc->m_SpaltenKoord.AddSortiert(v);
        doc->m_ZeilenKoord.AddSortiert(700);
        // Each pair is a value followed by its type code. AddMaterial takes three of them, for
        // heat transport, temperature and power, so "surface" is 0.13 of type 2 and "fixed" is a
        // temperature of 20.
        MATWERT solid{0.5, 1}, var{10, 2}, none{0, 1}, surface{0.13, 2}, fixed{20, 1}, varPower{0, 4};
        g_ProjectMaterials.AddMaterial("Ziegel", "Mauer", "Rohdichte 1800", &solid, &var, &none, 0x3355AA, 1, 0, 0, 0.5,
                                       0, 1800, 0, 900, 0, 0, 0.9, 0, 0, 1, 5);
        g_ProjectMaterials.AddMaterial("Luft innen 0,13", "", "", &surface, &fixed, &varPower, 0xEEEEEE, 2, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 1, 2);
        g_ProjectMaterials.AddMaterial("Luft aussen 0,04", "", "", &surface, &fixed, &varPower, 0xDDDDDD, 3, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 1, 3);
        g_ProjectMaterials.AddMaterial("Daemmung", "", "", &solid, &var, &none, 0x00FF00, 4, 0, 0, 0.04, 0, 30, 0, 0, 5,
                                       7, 0.9, 0, 0, 1, 6);
        // The row index comes first, then the column. A cell holds a material's number, not its
        // position in the list: Ziegel has number 1 but ends up at index 2.
        g_CellMaterial[0][0] = 1;
        g_CellMaterial[0][1] = -1;
        g_CellTemperature[0][0] = 12.5;
        g_CellCouplingX[0][1] = 0.75;
        doc->m_Texte.AddText(1, 0, 1100, 200, 0, 1, "Ziegel 12.50°C", 0xFF0000, doc->m_pLogFontBeschriftung.get(), 1,
                             1, 12.5, "Ziegel");
        CadLinieAnhaengen({0, 0, 2500, 0});
        g_ProjektInfo = "Wand";
        g_RahmenKWertWerte[25] = 42.5;
        // These options differ from the new-project values (step 5, footer 1, raster 100, Times
        // New Roman), so a reader that skipped one of them would leave a visible default.
        g_TisoSchritt = 2.0;
        g_Drucken_fuss = 0;
        doc->m_Raster = 25;
        SetFaceName(*doc->m_pLogFontDrucken, "Garamond");
        doc->m_bAnzeigeMinMaxOFT = 1;
    }
};

} // namespace

TEST_F(OldFormats, Version12RoundTripThroughTheDocument)
{
    buildProject();
    ASSERT_EQ(ExportIso(*doc, dir + "wand.iso"), 1);
    const std::string file = readBytes(dir + "wand.iso");
    // The file opens with its version as a little-endian 16-bit number: F4 FF is 0xFFF4, which is
    // -12. Later versions are more negative.
    EXPECT_EQ(file.substr(0, 2), std::string("\xF4\xFF", 2));
    // The head has a fixed size of 1024 bytes. Its fields end at byte 304 and the other 720 bytes
    // are filled with the letter x.
    EXPECT_EQ(file.substr(304, 720), std::string(720, '\x78'));

    auto other = std::make_unique<CKelDoc>();
    other->OnNewDocument();
    // Both documents use the same globals, so these two are spoiled first; finding 2.0 and 42.5
    // again then proves that they were read from the file.
    g_TisoSchritt = 5;
    g_RahmenKWertWerte[25] = 0;
    ASSERT_TRUE(OpenProjectFile(*other, dir + "wand.iso"));
    EXPECT_EQ(other->GetPathName(), dir + "wand.f2d"); // never the old file
    EXPECT_EQ(other->m_SpaltenKoord.Values(), (std::vector<int32_t>{0, 1000, 2500, 2000000000}));
    EXPECT_EQ(g_CellMaterial[0][1], -1);
    EXPECT_DOUBLE_EQ(g_CellTemperature[0][0], 12.5);
    EXPECT_DOUBLE_EQ(g_CellCouplingX[0][1], 0.75);
    // Two materials exist before buildProject adds its four, which puts Ziegel at index 2.
    ASSERT_EQ(g_ProjectMaterials.GetSize(), 6);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialBemerkung(2), "Rohdichte 1800");
    EXPECT_EQ(g_ProjectMaterials.GetMaterialSchraffur(2), 5);
    EXPECT_EQ(other->m_Texte.GetTextString(0), "Ziegel 12.50°C");
    EXPECT_EQ(g_CadAnzahl, 1);
    EXPECT_EQ(g_ProjektInfo, "Wand");
    EXPECT_DOUBLE_EQ(g_RahmenKWertWerte[25], 42.5);
    EXPECT_DOUBLE_EQ(g_TisoSchritt, 2.0);
    EXPECT_EQ(g_Drucken_fuss, 0);
    EXPECT_EQ(other->m_Raster, 25);
    EXPECT_STREQ(other->m_pLogFontDrucken->lfFaceName, "Garamond");
    EXPECT_EQ(other->m_bAnzeigeMinMaxOFT, 1);
    // writing it again gives the same file
    ASSERT_EQ(ExportIso(*other, dir + "wieder.iso"), 1);
    EXPECT_EQ(readBytes(dir + "wieder.iso"), file);
}

TEST_F(OldFormats, RefusedAndCancelledImportsKeepTheProject)
{
    buildProject();
    ASSERT_TRUE(doc->OnSaveDocument(dir + "wand.f2d"));
    // Opening the saved file gives the document the path wand.f2d, which the refused imports below
    // must leave in place. The snapshot is taken after this load, so both snapshots come from the
    // same loaded state.
    ASSERT_TRUE(OpenProjectFile(*doc, dir + "wand.f2d"));
    const std::string before = saved(*doc, "vorher.f2d");
    ExportIso(*doc, dir + "gross.iso");
    std::string big = readBytes(dir + "gross.iso");
    // The grid follows directly on the 1024-byte head and starts with the 32-bit column count. E8
    // 03 00 00 is 0x3E8 in little-endian order; only the count is changed, and the coordinates
    // after it stay as they were.
    big.replace(1024, 4, std::string("\xE8\x03\0\0", 4)); // 1000 columns
    writeBytes(dir + "gross.iso", big);
    // The predecessor's files have no negative version at the start. Here the first two 16-bit
    // words are both 1, and that is enough for the import to put its question about the format.
    writeBytes(dir + "valdrix.iso", std::string("\x01\0\x01\0", 4) + std::string(100, '\0'));
    // Only the version -12 and nothing behind it, so reading has to stop inside the head.
    writeBytes(dir + "kurz.iso", std::string("\xF4\xFF", 2));

    // Answers are used up in the order of the calls below, so the Cancel in third place belongs to
    // valdrix.iso. Reordering the imports means reordering this list.
    host.answers = {platform::MessageAnswer::Ok, platform::MessageAnswer::Ok, platform::MessageAnswer::Cancel,
                    platform::MessageAnswer::Ok};
    EXPECT_FALSE(OpenProjectFile(*doc, dir + "gross.iso"));
    EXPECT_EQ(messages().back(), "Projekt zu groß !");
    EXPECT_FALSE(OpenProjectFile(*doc, dir + "kurz.iso"));
    EXPECT_FALSE(OpenProjectFile(*doc, dir + "valdrix.iso")); // the question answered with Cancel
    EXPECT_NE(messages().back().find("Valdrix"), std::string::npos);
    EXPECT_EQ(doc->GetPathName(), dir + "wand.f2d");
    // Comparing whole saved files covers cells, materials and options at once, including anything
    // an import might have changed before it gave up.
    EXPECT_EQ(saved(*doc, "nachher.f2d"), before);
}

TEST_F(OldFormats, SyntheticOldVersionsFillWhatTheyHave)
{
    // A version -5 file from the current writer's fields, cut down: no print flag info, no
    // frame values 15 to 22, no stored hatches, no labels, fill kinds or CAD lines.
    buildProject();
    ExportIso(*doc, dir + "neu.iso");
    // Parsing the current file supplies the field values in readable form, so the older layout
    // below is rebuilt from the same project and not from invented numbers.
    IsoProject p = readIsoProject(readBytes(dir + "neu.iso"));
    platform::ArchiveWriter w;
    w.writeInt16(-5);
    // Counts the head bytes written so far, starting with the 2 of the version word. The padding
    // depends on it, so each write in the loop must add its own size.
    int used = 2;
    for (std::size_t k = 0; k < kIsoHeadFields.size(); ++k) {
        const auto& f = kIsoHeadFields[k];
        // Versions count downwards, so the comparison looks reversed. A field introduced at -6 is
        // skipped because -5 > -6, while one from -5 or from an earlier version such as -3 is
        // written.
        if (-5 > f.fromVersion) continue;
        if (f.type == FieldType::i16) w.writeInt16(static_cast<int16_t>(p.head[k].i)), used += 2;
        else if (f.type == FieldType::i32) w.writeInt32(static_cast<int32_t>(p.head[k].i)), used += 4;
        else w.writeFloat(static_cast<float>(p.head[k].d)), used += 4;
    }
    // Pads the shorter head to the same 1024 bytes, because the grid starts there whatever the
    // version.
    const std::string filler(1024 - used, 'x');
    w.writeBytes(filler.data(), filler.size());
    std::string full = readBytes(dir + "neu.iso");
    // A 32-bit count and 4 coordinates for the columns, then a count and 3 coordinates for the
    // rows: 20 + 16 = 36 bytes.
    const std::size_t lines = 4 * (1 + 4) + 4 * (1 + 3); // two cell columns, one cell row
    // The current layout spends 18 bytes on a cell, a 16-bit number and four floats. There are 2 x
    // 3 = 6 of them, since the strips reaching to the outer line at 2000000000 are stored too.
    const std::string grid = full.substr(1024, lines + 18 * 2 * 3);
    // cells without couplings: int16 + 2 floats each
    w.writeBytes(grid.data(), lines);
    platform::ArchiveReader cells(std::string_view(grid).substr(lines));
    for (int k = 0; k < 6; ++k) {
        w.writeInt16(cells.readInt16());
        w.writeFloat(cells.readFloat());
        w.writeFloat(cells.readFloat());
        // The two couplings are read only to move on to the next cell. Without this the second
        // cell would start 8 bytes too early; each 18-byte cell shrinks to 10.
        cells.readFloat(), cells.readFloat();
    }
    w.writeInt16(static_cast<int16_t>(p.materials.size()));
    for (const auto& m : p.materials) {
        std::string fixed[3] = {m.name, m.group, m.remark};
        const std::size_t size[3] = {31, 21, 41};
        for (int k = 0; k < 3; ++k) {
            // Names take a fixed width in this layout. resize pads a short one with zero bytes and
            // would cut a longer one, so the following numbers stay at their offsets.
            fixed[k].resize(size[k], '\0');
            w.writeBytes(fixed[k].data(), size[k]);
        }
        w.writeFloat(m.transportValue), w.writeInt16(m.transportType);
        w.writeFloat(m.temperatureValue), w.writeInt16(m.temperatureType);
        w.writeFloat(m.powerValue), w.writeInt16(m.powerType);
        w.writeInt32(m.colour), w.writeInt16(static_cast<int16_t>(m.number));
        w.writeFloat(m.area), w.writeFloat(m.heatFlow);
        for (float x : m.wtk) w.writeFloat(x);
        w.writeInt16(static_cast<int16_t>(m.changeable));
    }
    // One free material number, 5, written as a count and its entry. It returns in m_FreieNummern
    // at the end of the test.
    w.writeInt16(1), w.writeInt16(5);
    // The length of 4 includes the closing zero byte of "alt"; the imported text has to come back
    // without it.
    w.writeInt16(4), w.writeBytes("alt", 4);
    writeBytes(dir + "alt.iso", w.bytes());

    g_Drucken_info = 0;         // from -6: keeps the new-document default 1
    g_RahmenKWertWerte[10] = 9; // frame value 16 (from -9): back to 0
    auto other = std::make_unique<CKelDoc>();
    ASSERT_TRUE(OpenProjectFile(*other, dir + "alt.iso")) << (messages().empty() ? "" : messages().back());
    EXPECT_EQ(g_Drucken_info, 1);
    EXPECT_DOUBLE_EQ(g_RahmenKWertWerte[10], 0);
    EXPECT_DOUBLE_EQ(g_RahmenKWertWerte[25], 42.5);
    EXPECT_EQ(other->m_Raster, 25);
    // buildProject had set 0.75 here and the array is shared, so the import must clear couplings
    // which its version does not supply.
    EXPECT_DOUBLE_EQ(g_CellCouplingX[0][1], 0.0); // couplings from -8 only
    // hatches counted from 2 for the ordinary materials in file order
    EXPECT_EQ(g_ProjectMaterials.GetMaterialSchraffur(0), 0);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialSchraffur(1), 1);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialSchraffur(2), 2);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialSchraffur(5), 5);
    // Fill kinds are not in this file and are worked out on import: the two materials ahead of
    // buildProject's get 3 and 2, the four added ones 0.
    EXPECT_EQ(other->m_FuellArt.Values(), (std::vector<uint16_t>{3, 2, 0, 0, 0, 0}));
    EXPECT_EQ(other->m_Texte.GetSize(), 0);
    EXPECT_EQ(g_ProjektInfo, "alt");
    EXPECT_EQ(other->m_FreieNummern.Values(), (std::vector<uint16_t>{5}));
}

TEST_F(OldFormats, PredecessorMaterialsGetTheirOwnNumbersAndNames)
{
    platform::ArchiveWriter w;
    // The words hold the highest index, not the count: 0 means one row and 2 means three columns.
    w.writeUInt16(0), w.writeUInt16(2); // one row, three columns
    w.writeUInt16(10);
    // Widths, not positions, and in units a hundred times coarser than the grid. 20, 30 and 40
    // become lines at 2000, 5000 and 9000; the single height of 10 gives the row line at 1000.
    w.writeUInt16(20), w.writeUInt16(30), w.writeUInt16(40);
    // The material table has 32 records whether used or not. One takes 1 + 8 + 8 + 2 + 2 + 17 = 38
    // bytes, so a change to one write below shifts the records after it.
    for (int t = 0; t < 32; ++t) {
        std::uint8_t flags = 0x09;      // solid, constant temperature
        double a = 0.5;
        std::string name = "Beton";     // the same name in several records
        if (t == 1) flags = 0x40, name = "Rand";
        // Records 2 and 3 are alike on purpose. The value 4 selects a gas whose own name, Argon
        // 0.1, replaces "Gas", and the second one must become "Argon 0.1*" to stay unique.
        if (t == 2) flags = 0x0C, a = 4, name = "Gas";
        if (t == 3) flags = 0x0C, a = 4, name = "Gas";
        if (t == 4) flags = 0x0C, a = 9, name = "Unbekannt";
        if (t == 6) flags = 0x0C, a = 1e300, name = "Riesig"; // beyond int: no gas either
        if (t == 7) flags = 0x0C, a = std::nan(""), name = "NaN";
        // The literal is split after \xE1 because the next letter, e, is a hex digit and would be
        // read as part of the escape.
        if (t == 5) flags = 0x06, a = 0.13, name = "Luft \x84u\xE1" "ere"; // OEM umlaut and sharp s
        w.writeUInt8(flags), w.writeDouble(a), w.writeDouble(0), w.writeUInt16(20), w.writeUInt16(0);
        name.resize(17, '\0');
        w.writeBytes(name.data(), 17);
    }
    // One byte per cell, the index of its record: record 0, record 4, and FF, which turns into -1.
    const std::string cells("\x00\x04\xFF", 3);
    w.writeBytes(cells.data(), 3);
    w.writeUInt16(0);
    // Cell temperatures in hundredths of a degree: the middle cell's 1001 becomes 10.01.
    for (int k = 0; k < 3; ++k) w.writeUInt16(static_cast<uint16_t>(1000 + k));
    writeBytes(dir + "valdrix.iso", w.bytes());

    host.answers = {platform::MessageAnswer::Ok};
    ASSERT_TRUE(ImportIso(*doc, dir + "valdrix.iso", {}));
    EXPECT_EQ(doc->GetPathName(), dir + "valdrix.f2d");
    EXPECT_EQ(doc->m_ZeilenKoord.Values(), (std::vector<int32_t>{0, 1000, 2000000000}));
    EXPECT_EQ(doc->m_SpaltenKoord.Values(), (std::vector<int32_t>{0, 2000, 5000, 9000, 2000000000}));
    // record 0 keeps its own material (number 1), not the undefined one
    const int beton = g_ProjectMaterials.FindMaterialNummer(g_CellMaterial[0][0]);
    ASSERT_GE(beton, 0);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialName(beton), "Beton");
    EXPECT_EQ(g_CellMaterial[0][0], 1);
    EXPECT_EQ(g_CellMaterial[0][1], 0); // record 4 has no material: the cell stays undefined
    EXPECT_EQ(g_CellMaterial[0][2], -1);
    EXPECT_DOUBLE_EQ(g_CellTemperature[0][1], 10.01);
    // every number once, every name once
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        for (int j = i + 1; j < g_ProjectMaterials.GetSize(); ++j) {
            EXPECT_NE(g_ProjectMaterials.GetMaterialNummer(i), g_ProjectMaterials.GetMaterialNummer(j));
            EXPECT_NE(g_ProjectMaterials.GetMaterialName(i), g_ProjectMaterials.GetMaterialName(j));
        }
    EXPECT_EQ(g_ProjectMaterials.ContainsMaterialName("Argon 0.1"), 1);
    EXPECT_EQ(g_ProjectMaterials.ContainsMaterialName("Argon 0.1*"), 1);
    EXPECT_EQ(g_ProjectMaterials.ContainsMaterialName("Beton*"), 1);
    EXPECT_EQ(g_ProjectMaterials.ContainsMaterialName("Luft äußere"), 1); // from the OEM code page
    EXPECT_EQ(g_ProjectMaterials.ContainsMaterialName("Riesig"), 0);
    EXPECT_EQ(g_ProjectMaterials.ContainsMaterialName("NaN"), 0);
    const int rand = g_ProjectMaterials.FindMaterialNummer(2);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialWaermetransport(rand)->m_Typ, 2);
    // For flag 0x40 the stored 0.5 is not used; the material gets type 2 and the huge value 1e30.
    EXPECT_DOUBLE_EQ(g_ProjectMaterials.GetMaterialWaermetransport(rand)->m_Wert, 1e30);
    EXPECT_EQ(doc->m_FuellArt.GetSize(), g_ProjectMaterials.GetSize());
}

TEST_F(OldFormats, MoistureDefaultsAndHeatOnlyCommands)
{
    buildProject();
    MATWERT solid{0.7, 1}, var{10, 2}, none{0, 1};
    g_ProjectMaterials.AddMaterial("Holz", "", "", &solid, &var, &none, 0, 5, 0, 0, 0.13, 0, 0, 0, 0, 5, 8, 0, 0, 0, 1, 2);
    g_ProjectMaterials.AddMaterial("Innenputz", "", "", &solid, &var, &none, 0, 6, 0, 0, 0.7, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   1, 2);
    g_DatabaseMaterials.RemoveAll();
    // Same name as the project material but with 15 and 10 where the project has 0, so the import
    // can be seen to look up missing moisture values by name.
    g_DatabaseMaterials.AddMaterial("Innenputz", "", "", &solid, &var, &none, 0, 0, 0, 0, 0.7, 0, 0, 0, 0, 15, 10, 0, 0,
                                    0, 1, 2);
    doc->SetPathName(dir + "eigen.f2d");
    doc->SetModifiedFlag(TRUE);
    ASSERT_EQ(ExportW2d(*doc, dir + "Haus.w2d"), 1);
    EXPECT_EQ(doc->GetPathName(), dir + "eigen.f2d");
    EXPECT_TRUE(doc->IsModified()); // the project itself was not saved
    EXPECT_EQ(readBytes(dir + "Haus.w2d"), saved(*doc, "gleich.f2d")); // moisture block included

    // The three numbers are defaults: 80 for outside air, 50 for inside air and 3 for other
    // materials. A material's own values come first (Holz keeps 5 and 8), then the database
    // (Innenputz gets 15 and 10), and only then the 3, as for Ziegel.
    ASSERT_TRUE(ImportW2d(*doc, dir + "Haus.w2d", {80, 50, 3}));
    EXPECT_EQ(doc->GetPathName(), dir + "Haus.f2d");
    EXPECT_EQ(g_moistureEdition, 1);
    auto find = [](const char* name) {
        for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
            if (g_ProjectMaterials.GetMaterialName(i) == name) return i;
        return -1;
    };
    EXPECT_DOUBLE_EQ(g_ProjectMaterials.GetMaterialWTK2(find("Luft innen 0,13")), 50);
    EXPECT_DOUBLE_EQ(g_ProjectMaterials.GetMaterialWTK2(find("Luft aussen 0,04")), 80);
    EXPECT_DOUBLE_EQ(g_ProjectMaterials.GetMaterialWTK1(find("Luft aussen 0,04")), 1.0);
    const int ziegel = find("Ziegel");
    EXPECT_DOUBLE_EQ(g_ProjectMaterials.GetMaterialWTK6(ziegel), 3);
    EXPECT_DOUBLE_EQ(g_ProjectMaterials.GetMaterialWTK7(ziegel), 3);
    EXPECT_NEAR(g_ProjectMaterials.GetMaterialWTK1(ziegel), 0.5, 1e-7); // the conductivity stays
    EXPECT_DOUBLE_EQ(g_ProjectMaterials.GetMaterialWTK6(find("Holz")), 5);
    EXPECT_DOUBLE_EQ(g_ProjectMaterials.GetMaterialWTK7(find("Holz")), 8);
    EXPECT_DOUBLE_EQ(g_ProjectMaterials.GetMaterialWTK6(find("Innenputz")), 15);
    EXPECT_DOUBLE_EQ(g_ProjectMaterials.GetMaterialWTK7(find("Innenputz")), 10);

    // A batch keeps the open project as it was and converts beside each file.
    std::filesystem::copy_file(dir + "Haus.w2d", dir + "b.W2D");
    // Only the last extension may be exchanged, so x.y.w2d has to give x.y.f2d and not x.f2d.
    std::filesystem::copy_file(dir + "Haus.w2d", dir + "x.y.w2d");
    writeBytes(dir + "kaputt.w2d", "kaputt");
    const std::string before = saved(*doc, "vorher.f2d");
    // Path and flag are set after the snapshot has been saved, so the checks after the batch start
    // from known values.
    doc->SetPathName(dir + "Haus.f2d");
    doc->SetModifiedFlag(TRUE);
    // The broken file stands in the middle to show that a failure does not end the run. The result
    // counts converted files, 2 of 3.
    EXPECT_EQ(StapelW2dZuF2d(*doc, {dir + "b.W2D", dir + "kaputt.w2d", dir + "x.y.w2d"}, {}), 2);
    EXPECT_TRUE(std::filesystem::exists(dir + "b.f2d"));
    EXPECT_TRUE(std::filesystem::exists(dir + "x.y.f2d"));
    EXPECT_FALSE(std::filesystem::exists(dir + "kaputt.f2d"));
    EXPECT_EQ(doc->GetPathName(), dir + "Haus.f2d");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(saved(*doc, "nachher.f2d"), before);

    ExportIso(*doc, dir + "a.iso");
    std::filesystem::copy_file(dir + "a.iso", dir + "c.ISO");
    host.cancelAtStep = 2;
    host.answers = {platform::MessageAnswer::No, platform::MessageAnswer::Yes};
    // Three entries are passed while the host is set to cancel at step 2, with No and then Yes as
    // answers. The count is 2, and c.f2d must be among the results.
    EXPECT_EQ(StapelIsoZuF2d(*doc, {dir + "a.iso", dir + "c.ISO", dir + "a.iso"}, {}), 2);
    EXPECT_TRUE(std::filesystem::exists(dir + "c.f2d"));
    EXPECT_EQ(doc->GetPathName(), dir + "Haus.f2d");
}
