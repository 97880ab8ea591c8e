/*
 * Checks whole project files against the archive layout, by comparing them with bytes written
 * field by field, with a stored reference file and with a second save after loading. Much of a
 * project lives in globals that the documents share, so loading into another CKelDoc also replaces
 * that state, and saving again shows whether it was restored. Further tests cover refused paths,
 * saved ranges, the section command, snapshots and backups.
 */
#include "thermal/files/RahmenKWert.h"
#include "thermal/files/archive_codec.h"
#include "thermal/files/document_files.h"
#include "thermal/files/section_command.h"
#include "thermal/files/tests/project_fixture.h"
#include "thermal/model/WindowServices.h"

#include "platform/archive.h"
#include "platform/codepage.h"

#include <cstdlib>
#include <sys/stat.h>
#include <limits>

using namespace tarnix::files;
using namespace tarnix::files::testing;

namespace {

// Mirrors the stored font: five 32-bit measures, eight bytes and the face name. The part before
// the name is 5 * 4 + 8 = 28 bytes, a number the label check below relies on.
void font(platform::ArchiveWriter& w, int height, const char* face)
{
    for (int v : {height, 0, 0, 0, 400}) w.writeInt32(v);
    for (int k = 0; k < 8; ++k) w.writeUInt8(0);
    w.writeString(face);
}

// Writes one material record in stored order: three strings, three pairs of a float value and a
// 16-bit type, colour, number, twelve floats, a constant 1 and the hatch.
void material(platform::ArchiveWriter& w, const char* name, float wt, int wtTyp, int tTyp, int pTyp, int colour,
              int number, int hatch)
{
    w.writeString(name);
    w.writeString("");
    w.writeString("");
    w.writeFloat(wt), w.writeInt16(static_cast<std::int16_t>(wtTyp));
    w.writeFloat(0), w.writeInt16(static_cast<std::int16_t>(tTyp));
    w.writeFloat(0), w.writeInt16(static_cast<std::int16_t>(pTyp));
    w.writeInt32(colour);
    w.writeInt32(number);
    for (int k = 0; k < 12; ++k) w.writeFloat(0);
    w.writeInt32(1);
    w.writeInt32(hatch);
}

// The empty project with every option at its default, written field by field from the layout.
std::string emptyProjectBytes()
{
    platform::ArchiveWriter w;
    w.writeString("Tarnix1");
    // Sixteen 32-bit values behind the 8-byte tag end at offset 72, where the calculation log flag
    // follows.
    for (int v : {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}) w.writeInt32(v); // display toggles
    w.writeInt32(0);                                                                 // calculation logs
    for (int v : {0x000000, 0x000000, 0xB4FFFF, 0x0000FF, 0xFF0000, 0xFF0000, 0x000000, 0x0000FF, 0x0000FF, 0x000000})
        w.writeInt32(v);
    // These are 16-bit fields; written as 32 bits they would shift everything behind them by four
    // bytes.
    w.writeInt16(0), w.writeInt16(0);
    w.writeFloat(0.00003f), w.writeFloat(0.0003f), w.writeFloat(0.8f);
    for (int v : {1, 0, 5, 2, 100, 0, 0, 0, 0, 0}) w.writeInt32(v);                // calc and view
    for (int v : {1, 1, 1, 1, 1, 1, 1, 1, 1}) w.writeInt32(v);                      // print flags
    for (int k = 0; k < 4; ++k) w.writeInt16(0);                                     // margins
    w.writeInt32(1);                                                                 // fuss
    for (int v : {1, 0, 0, 0, 0, 0, 0}) w.writeInt32(v);                             // isotherm widths
    for (int k = 0; k < 26; ++k) w.writeFloat(0);                                    // frame values
    w.writeInt32(100);                                                               // raster
    for (float v : {0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 5.f}) w.writeFloat(v);
    // The fixed head ends here, at offset 396; what follows varies with the project.
    for (int v : {1, 1, 1}) w.writeInt32(v);
    // For each axis the number of cells comes first, then the lines including the end marker
    // 2000000000. Zero cells therefore still store two lines, 0 and the marker.
    for (int v : {0, 0, 2000000000, 0, 0, 2000000000}) w.writeInt32(v);             // grid
    // Cells are stored with one extra column and row, so an empty grid still has (0 + 1) * (0 + 1)
    // = 1 record of five values.
    for (int k = 0; k < 5; ++k) w.writeInt32(0);                                     // the closing cell record
    // Even an empty project holds two materials; the adiabatic one has the number -1, which cells
    // use to refer to it.
    w.writeInt32(2);
    material(w, "**** ND ****", 0, 0, 0, 0, 0xFFFFFF, 0, 0);
    material(w, "****ADIABAT****", 1e30f, 2, 1, 4, 0x000000, -1, 1);
    w.writeInt32(1000);                                                              // free numbers
    for (int n = 1; n <= 1000; ++n) w.writeInt32(n);
    for (int k = 0; k < 4; ++k) w.writeString("");
    w.writeInt32(0);                                                                 // labels
    w.writeInt32(2), w.writeInt32(3), w.writeInt32(2);                               // fill kinds
    w.writeInt32(0);                                                                 // CAD lines
    font(w, -12, "Arial");
    w.writeInt32(0);
    for (int k = 0; k < 9; ++k) w.writeInt32(0);                                     // moisture toggles
    for (int v : {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}) w.writeInt32(v);
    // From here on reals are stored as doubles, unlike the floats of the head and the materials.
    for (double v : {0., 0., 0., 0., 0., 0., 0., 0., 100., 0., 0., 10.}) w.writeDouble(v);
    for (int k = 0; k < 5; ++k) w.writeInt32(1);
    font(w, -12, "Times New Roman");
    w.writeDouble(0.0075), w.writeDouble(0.0003);
    return w.take();
}

// A small project with everything the archive holds.
void buildRichProject(CKelDoc& d)
{
    // A new document already has its first line and the end marker, so both lists are emptied
    // before they are filled.
    d.m_SpaltenKoord.RemoveAll();
    d.m_ZeilenKoord.RemoveAll();
    // Gives three columns and, with the next line, one row; 2000000000 is the end marker and not a
    // real position.
    for (int v : {0, 1500, 2700, 4000, 2000000000}) d.m_SpaltenKoord.AddSortiert(v);
    for (int v : {0, 800, 2000000000}) d.m_ZeilenKoord.AddSortiert(v);
    MATWERT solid{0.16, 1}, variable{20.0, 2}, none{0.0, 1}, air{0.13, 2}, constant{20.0, 1}, power{0.0, 4};
    // 10 + 290 + 5 = 305 characters, beyond the 254 that a one-byte length can express.
    const std::string longRemark = "Bemerkung " + std::string(290, 'x') + " Ende";
    g_ProjectMaterials.AddMaterial("Holz (Fichte) – äöüß", "Hölzer", longRemark, &solid, &variable, &none, 0x2288CC,
                                   1, 0.5, 1.25, 0.16, 0, 500, 0, 1600, 20, 40, 0.9, 0, 0, 1, 7);
    g_ProjectMaterials.AddMaterial("Luft innen 0,13", "Luft", "", &air, &constant, &power, 0xFFEEDD, 2, 0, 0, 1, 50, 0,
                                   0, 0, 0, 0, 0, 0, 0, 1, 3);
    d.m_FuellArt.RemoveAll();
    for (int k : {3, 2, 1, 0}) d.m_FuellArt.Add(static_cast<uint16_t>(k));
    d.m_FreieNummern.RemoveAll();
    // Numbers 1 and 2 are taken by the two materials above, so the free ones begin at 3.
    for (int n = 3; n <= 10; ++n) d.m_FreieNummern.Add(static_cast<uint16_t>(n));
    for (int r = 0; r < 1; ++r)
        for (int c = 0; c < 3; ++c) {
            g_CellMaterial[r][c] = c == 2 ? 2 : 1;
            // The cell values, 10.25 to 12.25 and couplings of 0.75 and 0.5, are exact in 32-bit
            // floats, so storing them loses nothing.
            g_CellTemperature[r][c] = 10.25 + c;
            g_CellHeatSource[r][c] = c * 0.5;
            g_CellCouplingY[r][c] = 0;
            g_CellCouplingX[r][c] = c == 0 ? 0 : 1.5 / (c + 1);
        }
    g_ProjektInfo = "Fenster Süd, Variante A";
    g_InfoZeilen[0] = "Zeile 1";
    g_InfoZeilen[2] = "Zeile 3 €";
    LOGFONT f = DefaultLogFont("Courier New");
    f.lfHeight = -16;
    f.lfWeight = 700;
    f.lfItalic = 1;
    // Above 127, so a character set read as a signed byte would come back negative.
    f.lfCharSet = 161;
    d.m_Texte.AddText(1, 0, 1200, 300, 1, 0, "Rahmen;20.00°C;Holz (Fichte) – äöüß", 0x0000FF, &f, 1, 1, 20.0,
                      "Holz (Fichte) – äöüß");
    // The 300 characters force the long length prefix, and the name is left empty as the opposite
    // case.
    d.m_Texte.AddText(2, 0, 3800, 50, 0, 1, std::string(300, 'L'), 0xFF0000, d.m_pLogFontBeschriftung.get(), 0, 0,
                      -3.5, "");
    CadLinienLeeren();
    CadLinieAnhaengen({0, 0, 4000, 0});
    CadLinieAnhaengen({1500, 0, 1500, 800});
    // A negative coordinate shows that the line ends are stored with their sign.
    CadLinieAnhaengen({-1, 5, 6, 7});
    d.m_pLogFontBeschriftung->lfHeight = -10;
    SetFaceName(*d.m_pLogFontBeschriftung, "Verdana");
    SetFaceName(*d.m_pLogFontDrucken, "Georgia");
    d.m_bAnzeigeMinMaxOFT = 1;
    d.m_Raster = 50;
    // 0.8 has no exact 32-bit form, so the value changes slightly on its way through the file; the
    // test below expects just that.
    g_relax = 0.8;
    g_showIsobars = 1;
    g_showCellHumidity = 1;
    g_breite_relisoC = 3;
    // Needs more digits than a 32-bit float keeps, so it proves that the moisture block stores
    // doubles.
    g_PfeldMax = 2345.678;
    g_RFisoSchritt = 7.5;
    g_RFisoFlag = 2;
    g_epsilon_p = 0.0012345678;
    g_showLabels = 1;
    g_Farbe_lineal = 0x123456;
    g_Farbe_temperaturfelder = 1;
    g_Drucken_legende_oben = -7;
    g_temp_isoB = -5;
    for (int k = 0; k < kRahmenKWertAnzahl; ++k) g_RahmenKWertWerte[k] = k * 1.5;
}

std::string hexAt(const std::string& bytes, std::size_t at, std::size_t n)
{
    std::string r;
    static const char* d = "0123456789ABCDEF";
    // Also stops at the end of the data, so a file that is too short gives a shorter text and a
    // failed comparison, not a read past the end.
    for (std::size_t k = at; k < at + n && k < bytes.size(); ++k) {
        r += d[static_cast<unsigned char>(bytes[k]) >> 4];
        r += d[static_cast<unsigned char>(bytes[k]) & 15];
    }
    return r;
}

class ArchiveDocument : public ProjectTest {};

} // namespace

TEST_F(ArchiveDocument, EmptyProjectIsWrittenAsTheLayoutSays)
{
    std::string bytes = saved(*doc, "leer.f2d");
    // The length byte 07 followed by the seven letters of "Tarnix1".
    EXPECT_EQ(hexAt(bytes, 0, 8), "075461726E697831");
    const std::string layout = emptyProjectBytes();
    // Compared inside EXPECT_TRUE so that a failure reports the first differing byte and does not
    // print two binary files.
    EXPECT_TRUE(bytes == layout) << "the empty project differs from the layout at byte "
                                 << firstDifference(bytes, layout);

    CKelDoc other;
    ASSERT_TRUE(other.OnOpenDocument(dir + "leer.f2d"));
    // Saving the loaded project must give the same bytes, which shows that reading restores what
    // writing stores.
    EXPECT_EQ(saved(other, "wieder.f2d"), bytes);
}

TEST_F(ArchiveDocument, OnlyRegularFilesOpenAsProjects)
{
    ASSERT_EQ(::mkfifo((dir + "fifo.f2d").c_str(), 0600), 0);
    std::filesystem::create_directories(dir + "ordner.f2d");
    for (const char* name : {"fifo.f2d", "ordner.f2d", "/dev/zero"}) {
        // Names in the test folder get its path in front; the device is already absolute.
        const std::string path = name[0] == '/' ? name : dir + name;
        CKelDoc other;
        EXPECT_FALSE(other.OnOpenDocument(path)) << name; // refused at once: no wait, no endless read
    }
}

TEST_F(ArchiveDocument, AFirstCellThatNoGridCanHaveIsReadAsTheGridsFirst)
{
    // Values below 0 or above kMaxCells fall back to 0, each on its own, and the limit itself is
    // still accepted. The column kMaxCells stays, while the row kMaxCells + 1 becomes 0.
    struct Case {
        int column, row, expectColumn, expectRow;
    } const cases[] = {
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0, 0},
        {-1, kMaxCells + 1, 0, 0},
        {kMaxCells, 5, kMaxCells, 5}, // past this grid, but a scroll position of some grid: kept
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        g_firstColumn = c.column, g_firstRow = c.row;
        saved(*doc, "view.f2d");
        // The position is global, so a 7 is put there first; otherwise the expected value could be
        // left over from before the load.
        g_firstColumn = g_firstRow = 7;
        CKelDoc other;
        ASSERT_TRUE(other.OnOpenDocument(dir + "view.f2d"));
        EXPECT_EQ(g_firstColumn, c.expectColumn) << c.column;
        EXPECT_EQ(g_firstRow, c.expectRow) << c.row;
    }
    buildRichProject(*doc); // a first cell on the grid stays
    g_firstColumn = g_firstRow = 1;
    saved(*doc, "view.f2d");
    g_firstColumn = g_firstRow = 7;
    CKelDoc other;
    ASSERT_TRUE(other.OnOpenDocument(dir + "view.f2d"));
    EXPECT_EQ(g_firstColumn, 1);
    EXPECT_EQ(g_firstRow, 1);
    // Puts the globals back to the origin, as they outlive the documents of this test.
    g_firstColumn = g_firstRow = 0;
}

TEST_F(ArchiveDocument, RichProjectKeepsEveryByte)
{
    buildRichProject(*doc);
    std::string bytes = saved(*doc, "reich.f2d");

    const std::string golden = std::string(TEST_DATA_DIR) + "/rich.f2d";
    // With this variable set, the reference is rewritten first, so the comparison after it holds
    // in that run and checks nothing.
    if (std::getenv("TARNIX_REGENERATE_GOLDEN")) writeBytes(golden, bytes);
    EXPECT_EQ(bytes, readBytes(golden)) << "the layout changed; regenerate tests/data/rich.f2d only on purpose";

    // A 300-character string takes the 0xFF prefix and a 16-bit length; umlauts are single bytes.
    EXPECT_NE(bytes.find(std::string("\xFF\x2C\x01", 3) + std::string(300, 'L')), std::string::npos);
    // Characters are stored as Windows-1252 bytes: the dash is 96 and the letters äöüß are E4 F6
    // FC DF.
    EXPECT_NE(bytes.find("Holz (Fichte) \x96 \xE4\xF6\xFC\xDF"), std::string::npos);

    // The first label field by field around its text: font, anchor, position, flags, text, colour,
    // content flags, temperature, name.
    const std::string text = platform::utf8ToCp1252("Rahmen;20.00°C;Holz (Fichte) – äöüß");
    // The text has 35 characters in this encoding, so its length fits the single byte searched for
    // in front of it.
    const std::size_t at = bytes.find(std::string(1, static_cast<char>(text.size())) + text);
    ASSERT_NE(at, std::string::npos);
    // Steps back from the text to the start of its record: 24 bytes for six integers, 28 for the
    // fixed font part and 12 for "Courier New" with its length byte. That is 64 bytes in total.
    const std::size_t font = at - 24 - (28 + 12);
    platform::ArchiveReader label(std::string_view(bytes).substr(font));
    for (int v : {-16, 0, 0, 0, 700}) EXPECT_EQ(label.readInt32(), v);
    EXPECT_EQ(label.readUInt8(), 1);   // italic
    (void)label.readView(2);
    EXPECT_EQ(label.readUInt8(), 161); // character set
    (void)label.readView(4);
    EXPECT_EQ(label.readString(), "Courier New");
    // The six integers between font and text: anchor cell, position and two flags, in the order in
    // which AddText takes them.
    for (int v : {1, 0, 1200, 300, 1, 0}) EXPECT_EQ(label.readInt32(), v);
    EXPECT_EQ(label.readString(), "Rahmen;20.00°C;Holz (Fichte) – äöüß");
    for (int v : {0x0000FF, 1, 1}) EXPECT_EQ(label.readInt32(), v);
    EXPECT_EQ(label.readFloat(), 20.0f);
    EXPECT_EQ(label.readString(), "Holz (Fichte) – äöüß");
    // the CAD lines follow the fill kinds: 4 kinds, then 3 lines
    const std::string cad = std::string("\x04\0\0\0\x03\0\0\0\x02\0\0\0\x01\0\0\0\x00\0\0\0\x03\0\0\0", 24);
    // The pattern holds the count 4, the kinds 3, 2, 1, 0 and the line count 3, long enough to be
    // found only in the right place.
    const std::size_t kinds = bytes.find(cad);
    ASSERT_NE(kinds, std::string::npos);
    // Skips the kind count and the four kinds, 5 * 4 = 20 bytes, and starts at the line count.
    platform::ArchiveReader lines(std::string_view(bytes).substr(kinds + 20));
    EXPECT_EQ(lines.readInt32(), 3);
    for (int v : {0, 0, 4000, 0, 1500, 0, 1500, 800, -1, 5, 6, 7}) EXPECT_EQ(lines.readInt32(), v);

    std::string path = dir + "reich.f2d";
    auto other = std::make_unique<CKelDoc>();
    ASSERT_TRUE(other->OnOpenDocument(path));
    // Looks the material up by its number, because the built-in materials share the table and the
    // index is not the number.
    const int holz = g_ProjectMaterials.FindMaterialNummer(1);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialName(holz), "Holz (Fichte) – äöüß");
    EXPECT_EQ(g_ProjectMaterials.GetMaterialBemerkung(holz).size(), 305u);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialSchraffur(holz), 7);
    EXPECT_EQ(other->m_FuellArt.Values(), (std::vector<uint16_t>{3, 2, 1, 0}));
    EXPECT_EQ(other->m_Texte.GetSize(), 2);
    EXPECT_EQ(other->m_Texte.GetTextFont(0)->lfCharSet, 161);
    EXPECT_STREQ(other->m_Texte.GetTextFont(0)->lfFaceName, "Courier New");
    EXPECT_EQ(g_CadAnzahl, 3);
    EXPECT_EQ(g_CadLinien[2].x1, -1);
    EXPECT_EQ(g_ProjektInfo, "Fenster Süd, Variante A");
    EXPECT_EQ(other->m_Raster, 50);
    // The expectation is the float widened to double; comparing with 0.8 itself would fail.
    EXPECT_DOUBLE_EQ(g_relax, static_cast<double>(0.8f)); // reals outside the moisture block are float32
    EXPECT_DOUBLE_EQ(g_PfeldMax, 2345.678);               // the moisture block keeps doubles
    EXPECT_DOUBLE_EQ(g_epsilon_p, 0.0012345678);
    EXPECT_EQ(g_Farbe_lineal, 0x123456u);
    EXPECT_EQ(g_Drucken_legende_oben, -7);
    EXPECT_DOUBLE_EQ(g_RahmenKWertWerte[25], 25 * 1.5);
    EXPECT_EQ(other->m_LadeSpalten, 3);
    EXPECT_EQ(other->m_LadeZeilen, 1);
    // The reals were rounded to 32 bits by the first save already, so a second save has nothing
    // left to round and must match exactly.
    EXPECT_EQ(saved(*other, "reich2.f2d"), bytes);
}

TEST_F(ArchiveDocument, RangesAreStoredRelativeToTheirFirstLine)
{
    doc->m_SpaltenKoord.RemoveAll();
    for (int v : {0, 400, 800, 1200, 1500, 2100, 2500, 2000000000}) doc->m_SpaltenKoord.AddSortiert(v);
    doc->m_ZeilenKoord.RemoveAll();
    for (int v : {0, 100, 2000000000}) doc->m_ZeilenKoord.AddSortiert(v);
    // These two cells lie inside the saved range and should turn up as columns 0 and 1 of the new
    // file.
    g_CellMaterial[0][3] = 1;
    g_CellMaterial[0][4] = -1;
    ASSERT_EQ(doc->BereichSpeichern(0, 3, 1, 5, dir + "teil.f2d"), 1);
    std::string bytes = readBytes(dir + "teil.f2d");
    platform::ArchiveReader in(bytes);
    (void)in.readView(396);
    // The head has a fixed size, so the grid begins right behind it; the count is two cells,
    // although four lines follow.
    EXPECT_EQ(in.readInt32(), 2);
    EXPECT_EQ(in.readInt32(), 0);
    EXPECT_EQ(in.readInt32(), 300);
    EXPECT_EQ(in.readInt32(), 900);
    EXPECT_EQ(in.readInt32(), 2000000000);

    CKelDoc other;
    ASSERT_TRUE(other.OnOpenDocument(dir + "teil.f2d"));
    EXPECT_EQ(other.m_SpaltenKoord.Values(), (std::vector<int32_t>{0, 300, 900, 2000000000}));
    EXPECT_EQ(g_CellMaterial[0][0], 1);
    EXPECT_EQ(g_CellMaterial[0][1], -1);
    EXPECT_EQ(g_CellMaterial[0][2], 0); // the closing column is written as zeros

    // Column 9 does not exist. The call returns 0 and must not leave a file behind.
    EXPECT_EQ(doc->BereichSpeichern(0, 3, 1, 9, dir + "falsch.f2d"), 0); // beyond the grid
    EXPECT_FALSE(std::filesystem::exists(dir + "falsch.f2d"));
}

TEST_F(ArchiveDocument, SelectionSectionAndObjectHead)
{
    // Added to the lines a new document already has, so the columns run 0, 300, 600, 900 and the
    // rows 0, 200, 400.
    for (int v : {300, 600, 900}) doc->m_SpaltenKoord.AddSortiert(v);
    for (int v : {200, 400}) doc->m_ZeilenKoord.AddSortiert(v);
    g_CellMaterial[1][1] = -1;
    doc->OnAusschnittSpeichern(); // no range: the message, no dialog
    EXPECT_EQ(messages().back(), "Kein Projektbereich definiert !");
    EXPECT_EQ(doc->AuswahlSpeichern(dir + "copy.f2d"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir + "copy.f2d"));

    CHeadlessView view;
    doc->AddView(&view);
    // The marking is given as column and row: columns 1 to 3 and rows 1 to 2. Its first cell is
    // therefore the adiabatic one set above.
    doc->m_MarkierRechteck.SetAnfang(1, 1);
    doc->m_MarkierRechteck.SetEnde(3, 2);
    // The answer is queued before the command runs, because the command asks for the file name
    // while it is executing.
    GetHeadlessDialogRunner().Push(IDOK, [&](CModelDialog& d) {
        static_cast<CAusschnittDialog&>(d).m_Pfad = dir + "ausschnitt.f2d";
    });
    doc->OnAusschnittSpeichern();
    doc->RemoveView(&view);
    // A successful section save removes the marking and tells the view with a single update, hint
    // 4.
    EXPECT_FALSE(doc->m_MarkierRechteck.IstAnfangGesetzt());
    EXPECT_EQ(view.m_Hints, (std::vector<long>{4}));

    ArchiveObject o = readArchiveObject(readBytes(dir + "ausschnitt.f2d"));
    EXPECT_EQ(o.tag, "Tarnix1");
    EXPECT_EQ(o.grid.columns, (std::vector<int32_t>{0, 300, 600, 2000000000}));
    EXPECT_EQ(o.grid.rows, (std::vector<int32_t>{0, 200, 2000000000}));
    // Two columns and one row are stored with their closing ones, (2 + 1) * (1 + 1) = 6 cells.
    ASSERT_EQ(o.cells.size(), 6u);
    EXPECT_EQ(o.cells[0].material, -1);
    EXPECT_EQ(o.materials.size(), 2u);
    // Foreign data gives an object with an empty tag, which is how a caller recognises it.
    EXPECT_TRUE(readArchiveObject("GIF89a").tag.empty());

    // A snapshot save leaves display and selection alone; a user save does not.
    g_showIsotherms = 1;
    // Something must be selected and displayed beforehand, or the two saves could not be told
    // apart.
    doc->m_SelSpalten.Add(2);
    doc->m_bUndoSpeichern = 1;
    ASSERT_TRUE(doc->OnSaveDocument(dir + "snap.f2d"));
    EXPECT_EQ(g_showIsotherms, 1);
    EXPECT_EQ(doc->m_SelSpalten.GetSize(), 1);
    // The same document is saved again as a user save, which resets the isotherm display and the
    // selection.
    doc->m_bUndoSpeichern = 0;
    ASSERT_TRUE(doc->OnSaveDocument(dir + "user.f2d"));
    EXPECT_EQ(g_showIsotherms, 0);
    EXPECT_EQ(doc->m_SelSpalten.GetSize(), 0);

    doc->CopyToBak(dir + "user.f2d");
    EXPECT_EQ(readBytes(dir + "user.bak"), readBytes(dir + "user.f2d"));

    // The backup's name comes from the extension; a link in its place is replaced, not written through.
    namespace fs = std::filesystem;
    // The folder name contains a dot on purpose. For "dot.ted/plain" the last dot of the whole
    // path belongs to the folder, and cutting there would produce "dot.bak" beside it.
    fs::create_directories(dir + "dot.ted");
    fs::copy_file(dir + "user.f2d", dir + "dot.ted/project.f2d");
    fs::copy_file(dir + "user.f2d", dir + "dot.ted/plain");
    fs::create_symlink(dir + "target.txt", dir + "dot.ted/project.bak");
    { std::ofstream(dir + "target.txt") << "not a backup"; }
    doc->CopyToBak(dir + "dot.ted/project.f2d");
    doc->CopyToBak(dir + "dot.ted/plain");
    EXPECT_FALSE(fs::exists(dir + "dot.bak"));
    // The link must have given way to a regular file; the unchanged target checked at the end
    // proves that nothing was written through it.
    EXPECT_FALSE(fs::is_symlink(dir + "dot.ted/project.bak"));
    EXPECT_EQ(readBytes(dir + "dot.ted/project.bak"), readBytes(dir + "user.f2d"));
    // A file without an extension gets ".bak" appended to its full name.
    EXPECT_EQ(readBytes(dir + "dot.ted/plain.bak"), readBytes(dir + "user.f2d"));
    EXPECT_EQ(readBytes(dir + "target.txt"), "not a backup");
}
