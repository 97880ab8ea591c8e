// The project archive against its layout, byte by byte. The expected files are put together here
// with a byte builder of their own (no archive writer of the program), field by field in file
// order, with the option defaults typed in from the option tables rather than taken from the code.
#include "thermal/evaluation/RahmenKWert.h"
#include "thermal/files/archive_image.h"
#include "thermal/files/document_binding.h"
#include "thermal/files/tests/project_fixture.h"

#include <bit>
#include <cstring>

using namespace tarnix::files;
using namespace tarnix::files::testing;

namespace {

// Little-endian fields and the length-prefixed strings of the framework's archive. Text is given
// as Windows-1252 bytes.
struct Bytes {
    std::string b;
    void le(std::uint64_t v, int n)
    {
        for (int k = 0; k < n; ++k) b.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    }
    void u8(int v) { le(static_cast<std::uint8_t>(v), 1); }
    void i16(int v) { le(static_cast<std::uint16_t>(v), 2); }
    void i32(std::int64_t v) { le(static_cast<std::uint32_t>(v), 4); }
    void f32(float v) { le(std::bit_cast<std::uint32_t>(v), 4); }
    void f64(double v) { le(std::bit_cast<std::uint64_t>(v), 8); }
    void str(const std::string& s)
    {
        if (s.size() < 255) {
            u8(static_cast<int>(s.size()));
        } else if (s.size() < 0xFFFE) {
            u8(0xFF);
            i16(static_cast<int>(s.size()));
        } else {
            u8(0xFF);
            i16(0xFFFF);
            i32(static_cast<std::int64_t>(s.size()));
        }
        b += s;
    }
    void ints(std::initializer_list<std::int64_t> v)
    {
        for (auto x : v) i32(x);
    }
    // LOGFONT record: five int32, eight bytes, the face name.
    void font(int height, int weight, std::array<int, 8> bytes, const std::string& face)
    {
        ints({height, 0, 0, 0, weight});
        for (int x : bytes) u8(x);
        str(face);
    }
};

// What differs from a new document in the small project.
struct HeadValues {
    int outline = 1;
    int cadLines = 0;
    int labels = 0;
    int lineal = 0xB4FFFF;
    int temperaturfelder = 0;
    float relax = 0.8f;
    int zoom = 100;
    int firstColumn = 0, originX = 0;
    int legendeOben = 0;
    int tempIsoB = 0;
    float qges = 0, uValue = 0; // first and last of the 26 frame values
    int raster = 100;
    float tisoSchritt = 5.0f;
    int isoFlag = 1;
};

// Blocks 2 to 10 (tag included): the new document's defaults and the values of HeadValues.
void head(Bytes& o, const HeadValues& h)
{
    o.str("Tarnix1");
    // g_showIsotherms, Outline, GridDistances, MaterialNames, MaterialNumbers, CadLines, FullGrid,
    // MaterialFields, TemperatureFields, HeatFluxFields, NoFields, CellTemperatures,
    // IsothermLabels, Scale, Labels, g_useColours
    o.ints({0, h.outline, 0, 0, 0, h.cadLines, 0, 1, 0, 0, 0, 0, 0, 0, h.labels, 1});
    o.i32(0); // g_writeCalcLogs
    // isothermen, umrandung, lineal, matnamen, gitterbemassen, isothermenbemassen, tempfelder,
    // selzellen, cadlinien, zoomfenster
    o.ints({0x000000, 0x000000, h.lineal, 0x0000FF, 0xFF0000, 0xFF0000, 0x000000, 0x0000FF, 0x0000FF, 0x000000});
    o.i16(h.temperaturfelder), o.i16(0);
    ASSERT_EQ(o.b.size(), 120u);
    o.f32(0.00003f), o.f32(0.0003f), o.f32(h.relax); // epsilon_t, epsilon_q, relax
    // autorelax, TFlag, tempschleif, calc_laufAnz, zoom, first column, first row, origin x, y, abfrage_fuellen
    o.ints({1, 0, 5, 2, h.zoom, h.firstColumn, 0, h.originX, 0, 0});
    ASSERT_EQ(o.b.size(), 172u);
    o.ints({1, 1, 1, 1, 1, 1, 1, 1, 1}); // masstab datei bearbeiter datum zeit materialien skala gitter info
    o.i16(0), o.i16(0), o.i16(0), o.i16(h.legendeOben); // projekt_links/oben, legende_links/oben
    o.i32(1);                                          // fuss
    ASSERT_EQ(o.b.size(), 220u);
    o.ints({1, 0, 0, 0, 0, h.tempIsoB, 0}); // breite_iso, A, B, C, temp_isoA, B, C
    ASSERT_EQ(o.b.size(), 248u);
    o.f32(h.qges);
    for (int k = 1; k < 25; ++k) o.f32(0);
    o.f32(h.uValue);
    ASSERT_EQ(o.b.size(), 352u);
    o.i32(h.raster);
    for (int k = 0; k < 6; ++k) o.f32(0); // TprojektMin/Max, stromMin/Max, TisoMin/Max
    o.f32(h.tisoSchritt);
    o.ints({1, 1, h.isoFlag}); // tempFlag, stromFlag, isoFlag
    ASSERT_EQ(o.b.size(), 396u);
}

void material(Bytes& o, const std::string& name, const std::string& group, const std::string& remark,
              float wt, int wtType, float t, int tType, float p, int pType, int colour, int number, float area,
              float q, std::array<float, 10> wtk, int changeable, int hatch)
{
    const std::size_t start = o.b.size();
    o.str(name), o.str(group), o.str(remark);
    const std::size_t fixed = o.b.size();
    o.f32(wt), o.i16(wtType), o.f32(t), o.i16(tType), o.f32(p), o.i16(pType);
    o.i32(colour), o.i32(number), o.f32(area), o.f32(q);
    for (float w : wtk) o.f32(w);
    o.i32(changeable), o.i32(hatch);
    EXPECT_EQ(o.b.size() - fixed, 82u) << "a material record takes 82 bytes besides its strings";
    (void)start;
}

void reservedMaterials(Bytes& o)
{
    material(o, "**** ND ****", "", "", 0, 0, 0, 0, 0, 0, 0xFFFFFF, 0, 0, 0, {}, 1, 0);
    material(o, "****ADIABAT****", "", "", 1e30f, 2, 0, 1, 0, 4, 0x000000, -1, 0, 0, {}, 1, 1);
}

// The moisture block with the given print font face and g_showIsobars / g_PfeldMax.
void moisture(Bytes& o, int isobars, double pfeldMax, const std::string& printFace)
{
    const std::size_t start = o.b.size();
    // g_showIsobars, PressureFields, HumidityIsolines, IsolineLabels, VapourFlowFields,
    // CellPressure, IsobarLabels, HumidityFields, CellHumidity
    o.ints({isobars, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(o.b.size() - start, 36u);
    o.ints({1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}); // LBisobaren in its order
    EXPECT_EQ(o.b.size() - start, 92u);
    // g_PfeldMin/Max, g_RFfeldMin/Max, stromMin/Max_Feuchte, PisoMin/Max/Schritt, g_RFisoMin/Max/Schritt
    for (double v : {0.0, pfeldMax, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 100.0, 0.0, 0.0, 10.0}) o.f64(v);
    EXPECT_EQ(o.b.size() - start, 188u);
    o.ints({1, 1, 1, 1, 1}); // g_PfeldFlag, g_RFfeldFlag, stromFlag_Feuchte, isobarenFlag, g_RFisoFlag
    EXPECT_EQ(o.b.size() - start, 208u);
    o.font(-12, 400, {}, printFace);
    o.f64(0.0075), o.f64(0.0003); // epsilon_p, epsilon_g
}

class ArchiveBytes : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        std::fill(std::begin(g_RahmenKWertWerte), std::end(g_RahmenKWertWerte), 0.0);
    }
};

std::size_t firstDifference(const std::string& a, const std::string& b)
{
    std::size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    return k;
}

} // namespace

TEST_F(ArchiveBytes, EmptyProjectByteForByte)
{
    Bytes o;
    head(o, {});
    o.ints({0, 0, 2000000000, 0, 0, 2000000000}); // nC, the one column line, end; the same for rows
    for (int k = 0; k < 20; ++k) o.u8(0);         // the closing cell record
    o.i32(2);
    reservedMaterials(o);
    o.i32(1000);
    for (int n = 1; n <= 1000; ++n) o.i32(n);
    for (int k = 0; k < 4; ++k) o.str("");
    o.i32(0);              // labels
    o.ints({2, 3, 2});     // one fill kind per material: undefined white, adiabatic black
    o.i32(0);              // CAD lines
    o.font(-12, 400, {}, "Arial");
    o.i32(0);              // min./max. surface temperature
    moisture(o, 0, 0.0, "Times New Roman");

    const std::string bytes = saved(*doc, "leer.f2d");
    EXPECT_EQ(bytes.size(), o.b.size());
    EXPECT_TRUE(bytes == o.b) << "first difference at byte " << firstDifference(bytes, o.b);
}

TEST_F(ArchiveBytes, SmallProjectByteForByte)
{
    // One cell of 12.5 x 8 mm with one material, one label, two CAD lines, options off their defaults.
    doc->m_SpaltenKoord.AddSortiert(1250);
    doc->m_ZeilenKoord.AddSortiert(800);
    MATWERT solid{1.0, 1}, variable{20.0, 2}, none{0.0, 1};
    g_ProjectMaterials.AddMaterial("Glas \xC3\xA4\xC3\xB6", "Gl\xC3\xA4ser", std::string(300, 'r'), &solid, &variable,
                                   &none, 0x112233, 1, 0.5, 1.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 5);
    doc->m_FreieNummern.RemoveAll();
    for (int n : {2, 3}) doc->m_FreieNummern.Add(static_cast<uint16_t>(n));
    doc->m_FuellArt.RemoveAll();
    for (int k : {3, 2, 1}) doc->m_FuellArt.Add(static_cast<uint16_t>(k));
    g_CellMaterial[0][0] = 1;
    g_CellTemperature[0][0] = 12.5;
    g_CellHeatSource[0][0] = 0.25;
    g_CellCouplingY[0][0] = 0.5;
    g_CellCouplingX[0][0] = 0.75;
    g_ProjektInfo = "Notiz \xE2\x82\xAC";
    g_InfoZeilen[0] = "a";
    g_InfoZeilen[1] = "";
    g_InfoZeilen[2] = "c";
    LOGFONT f = DefaultLogFont("Courier New");
    f.lfHeight = -14;
    f.lfWeight = 700;
    f.lfItalic = 1;
    f.lfCharSet = 161;
    f.lfPitchAndFamily = 49;
    doc->m_Texte.AddText(0, 0, 100, 200, 1, 0, "T=20,0 \xC2\xB0" "C", 0x0000FF, &f, 1, 0, 20.5, "Glas \xC3\xA4\xC3\xB6");
    CadLinienLeeren();
    CadLinieAnhaengen({0, 0, 1250, 800});
    CadLinieAnhaengen({-1, 2, 3, 4});
    SetFaceName(*doc->m_pLogFontDrucken, "Georgia");
    doc->m_bAnzeigeMinMaxOFT = 1;
    doc->m_Raster = 50;
    g_showCadLines = 1;
    g_showLabels = 1;
    g_Farbe_lineal = 0x123456;
    g_Farbe_temperaturfelder = 1;
    g_relax = 0.7;
    g_zoomPercent = 150;
    g_firstColumn = 3;
    g_viewOriginX = -250;
    g_Drucken_legende_oben = -3;
    g_temp_isoB = -5;
    g_RahmenKWertWerte[kRahmenKWertAnzahl - 1] = 12.5; // Q_ges, first in the file
    g_RahmenKWertWerte[0] = 1.75;                        // k_R ("u-value" result), last in the file
    g_TisoSchritt = 2.5;
    g_isoFlag = 2;
    g_showIsobars = 1;
    g_PfeldMax = 1234.5678;

    Bytes o;
    HeadValues h;
    h.cadLines = 1;
    h.labels = 1;
    h.lineal = 0x123456;
    h.temperaturfelder = 1;
    h.relax = 0.7f;
    h.zoom = 150;
    h.firstColumn = 3;
    h.originX = -250;
    h.legendeOben = -3;
    h.tempIsoB = -5;
    h.qges = 12.5f;
    h.uValue = 1.75f;
    h.raster = 50;
    h.tisoSchritt = 2.5f;
    h.isoFlag = 2;
    head(o, h);
    o.ints({1, 0, 1250, 2000000000, 1, 0, 800, 2000000000});
    o.i32(1), o.f32(12.5f), o.f32(0.25f), o.f32(0.5f), o.f32(0.75f);
    for (int k = 0; k < 3 * 20; ++k) o.u8(0); // closing column of row 0, the whole closing row
    o.i32(3);
    reservedMaterials(o);
    material(o, "Glas \xE4\xF6", "Gl\xE4ser", std::string(300, 'r'), 1.0f, 1, 20.0f, 2, 0.0f, 1, 0x112233, 1, 0.5f,
             1.5f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 5);
    o.ints({2, 2, 3});
    o.str("Notiz \x80"), o.str("a"), o.str(""), o.str("c");
    o.i32(1);
    o.font(-14, 700, {1, 0, 0, 161, 0, 0, 0, 49}, "Courier New");
    o.ints({0, 0, 100, 200, 1, 0});
    o.str("T=20,0 \xB0" "C");
    o.ints({0x0000FF, 1, 0});
    o.f32(20.5f);
    o.str("Glas \xE4\xF6");
    o.ints({3, 3, 2, 1});
    o.ints({2, 0, 0, 1250, 800, -1, 2, 3, 4});
    o.font(-12, 400, {}, "Arial");
    o.i32(1);
    moisture(o, 1, 1234.5678, "Georgia");

    const std::string bytes = saved(*doc, "klein.f2d");
    EXPECT_EQ(bytes.size(), o.b.size());
    EXPECT_TRUE(bytes == o.b) << "first difference at byte " << firstDifference(bytes, o.b);

    // Reading the hand-made file gives the same project back.
    writeBytes(dir + "hand.f2d", o.b);
    CKelDoc other;
    ASSERT_TRUE(other.OnOpenDocument(dir + "hand.f2d"));
    EXPECT_EQ(saved(other, "wieder.f2d"), o.b);
}

// Every field of the fixed blocks has a holder of its kind: a whole-number field an integer
// option, a real field a double.
TEST_F(ArchiveBytes, EveryFieldHasAHolderOfItsKind)
{
    auto check = [&](const FieldDef& f) {
        HolderPtr p;
        ASSERT_TRUE(findHolder(*doc, f.name, p)) << f.name;
        const bool real = f.type == FieldType::f32 || f.type == FieldType::f64;
        EXPECT_EQ(std::holds_alternative<double*>(p), real) << f.name;
        if (f.type == FieldType::i16) {
            EXPECT_TRUE(std::holds_alternative<std::int16_t*>(p)) << f.name;
        }
    };
    for (const auto& f : kHeadFields) check(f);
    for (const auto& f : kMoistureFields) check(f);
    for (const auto& f : kMoistureTailFields) check(f);
}
