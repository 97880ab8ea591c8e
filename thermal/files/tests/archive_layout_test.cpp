// The project archive against its layout, byte by byte. The expected files are put together here
// with a byte builder of their own (no archive writer of the program), field by field in file
// order, with the option defaults typed in from the option tables rather than taken from the code.
#include "thermal/files/RahmenKWert.h"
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

// The fixed fields of blocks 2 to 10 and of the moisture block, in file order; the initial
// values are those of a new document.
struct HeadValues {
    // g_showIsotherms, Outline, GridDistances, MaterialNames, MaterialNumbers, CadLines, FullGrid,
    // MaterialFields, TemperatureFields, HeatFluxFields, NoFields, CellTemperatures,
    // IsothermLabels, Scale, Labels, g_useColours
    std::array<int, 16> toggles{0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1};
    int calcLogs = 0;
    // isothermen, umrandung, lineal, matnamen, gitterbemassen, isothermenbemassen, tempfelder,
    // selzellen, cadlinien, zoomfenster
    std::array<int, 10> colours{0x000000, 0x000000, 0xB4FFFF, 0x0000FF, 0xFF0000,
                                0xFF0000, 0x000000, 0x0000FF, 0x0000FF, 0x000000};
    std::array<int, 2> schemes{0, 0}; // temperaturfelder, waermestromfelder
    std::array<float, 3> convergence{0.00003f, 0.0003f, 0.8f}; // epsilon_t, epsilon_q, relax
    // autorelax, TFlag, tempschleif, calc_laufAnz, zoom, first column, first row, origin x, y,
    // abfrage_fuellen
    std::array<int, 10> calcView{1, 0, 5, 2, 100, 0, 0, 0, 0, 0};
    // masstab, datei, bearbeiter, datum, zeit, materialien, skala, gitter, info
    std::array<int, 9> print{1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<int, 4> margins{0, 0, 0, 0}; // projekt_links, projekt_oben, legende_links, legende_oben
    int fuss = 1;
    std::array<int, 7> isoWidths{1, 0, 0, 0, 0, 0, 0}; // breite_iso, A, B, C, temp_isoA, B, C
    std::array<float, 26> kr{};                        // "Qges" first, "u-value" last
    int raster = 100;
    // TprojektMin, TprojektMax, stromMin, stromMax, TisoMin, TisoMax, TisoSchritt
    std::array<float, 7> ranges{0, 0, 0, 0, 0, 0, 5.0f};
    std::array<int, 3> rangeFlags{1, 1, 1}; // tempFlag, stromFlag, isoFlag

    // g_showIsobars, PressureFields, HumidityIsolines, IsolineLabels, VapourFlowFields,
    // CellPressure, IsobarLabels, HumidityFields, CellHumidity
    std::array<int, 9> moistureToggles{};
    std::array<int, 14> isobarWidths{1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}; // LBisobaren in its order
    // g_PfeldMin/Max, g_RFfeldMin/Max, stromMin/Max_Feuchte, PisoMin/Max/Schritt,
    // g_RFisoMin/Max/Schritt
    std::array<double, 12> moistureRanges{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 0, 0, 10.0};
    // g_PfeldFlag, g_RFfeldFlag, stromFlag_Feuchte, isobarenFlag, g_RFisoFlag
    std::array<int, 5> moistureFlags{1, 1, 1, 1, 1};
    std::array<double, 2> moistureEpsilon{0.0075, 0.0003}; // epsilon_p, epsilon_g
};

// Blocks 2 to 10, tag included.
void head(Bytes& o, const HeadValues& h)
{
    o.str("Tarnix1");
    for (int v : h.toggles) o.i32(v);
    o.i32(h.calcLogs);
    for (int v : h.colours) o.i32(v);
    for (int v : h.schemes) o.i16(v);
    ASSERT_EQ(o.b.size(), 120u);
    for (float v : h.convergence) o.f32(v);
    for (int v : h.calcView) o.i32(v);
    ASSERT_EQ(o.b.size(), 172u);
    for (int v : h.print) o.i32(v);
    for (int v : h.margins) o.i16(v);
    o.i32(h.fuss);
    ASSERT_EQ(o.b.size(), 220u);
    for (int v : h.isoWidths) o.i32(v);
    ASSERT_EQ(o.b.size(), 248u);
    for (float v : h.kr) o.f32(v);
    ASSERT_EQ(o.b.size(), 352u);
    o.i32(h.raster);
    for (float v : h.ranges) o.f32(v);
    for (int v : h.rangeFlags) o.i32(v);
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

// Block 21 with the print font.
void moisture(Bytes& o, const HeadValues& h, const std::string& printFace)
{
    const std::size_t start = o.b.size();
    for (int v : h.moistureToggles) o.i32(v);
    EXPECT_EQ(o.b.size() - start, 36u);
    for (int v : h.isobarWidths) o.i32(v);
    EXPECT_EQ(o.b.size() - start, 92u);
    for (double v : h.moistureRanges) o.f64(v);
    EXPECT_EQ(o.b.size() - start, 188u);
    for (int v : h.moistureFlags) o.i32(v);
    EXPECT_EQ(o.b.size() - start, 208u);
    o.font(-12, 400, {}, printFace);
    for (double v : h.moistureEpsilon) o.f64(v);
}

// One cell of 12.5 x 8 mm with one material, one label, two CAD lines, options off their defaults.
HeadValues buildSmallProject(CKelDoc& d)
{
    d.m_SpaltenKoord.AddSortiert(1250);
    d.m_ZeilenKoord.AddSortiert(800);
    MATWERT solid{1.0, 1}, variable{20.0, 2}, none{0.0, 1};
    g_ProjectMaterials.AddMaterial("Glas \xC3\xA4\xC3\xB6", "Gl\xC3\xA4ser", std::string(300, 'r'), &solid, &variable,
                                   &none, 0x112233, 1, 0.5, 1.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 5);
    d.m_FreieNummern.RemoveAll();
    for (int n : {2, 3}) d.m_FreieNummern.Add(static_cast<uint16_t>(n));
    d.m_FuellArt.RemoveAll();
    for (int k : {3, 2, 1}) d.m_FuellArt.Add(static_cast<uint16_t>(k));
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
    d.m_Texte.AddText(0, 0, 100, 200, 1, 0, "T=20,0 \xC2\xB0" "C", 0x0000FF, &f, 1, 0, 20.5, "Glas \xC3\xA4\xC3\xB6");
    CadLinienLeeren();
    CadLinieAnhaengen({0, 0, 1250, 800});
    CadLinieAnhaengen({-1, 2, 3, 4});
    SetFaceName(*d.m_pLogFontDrucken, "Georgia");
    d.m_bAnzeigeMinMaxOFT = 1;

    // Every option of the fixed blocks gets a value of its own, so that two fields that change
    // places show. The holders are listed in file order.
    HeadValues h;
    auto set = [](auto holders, auto& values, auto value) {
        for (std::size_t k = 0; k < values.size(); ++k) {
            values[k] = static_cast<std::remove_reference_t<decltype(values[k])>>(value(k));
            *holders[k] = static_cast<std::remove_pointer_t<typename decltype(holders)::value_type>>(values[k]);
        }
    };
    using IntList = std::vector<int*>;
    set(IntList{&g_showIsotherms, &g_showOutline, &g_showGridDistances, &g_showMaterialNames, &g_showMaterialNumbers,
                &g_showCadLines, &g_showFullGrid, &g_showMaterialFields, &g_showTemperatureFields,
                &g_showHeatFluxFields, &g_showNoFields, &g_showCellTemperatures, &g_showIsothermLabels, &g_showScale,
                &g_showLabels, &g_useColours},
        h.toggles, [](std::size_t k) { return k == 0 ? 0 : k + 1; }); // a user's save turns the isotherms off
    g_writeCalcLogs = h.calcLogs = 17;
    set(std::vector<COLORREF*>{&g_Farbe_isothermen, &g_Farbe_umrandung, &g_Farbe_lineal, &g_Farbe_matnamen,
                               &g_Farbe_gitterbemassen, &g_Farbe_isothermenbemassen, &g_Farbe_tempfelder,
                               &g_Farbe_selzellen, &g_Farbe_cadlinien, &g_Farbe_zoomfenster},
        h.colours, [](std::size_t k) { return 0x010203 * static_cast<int>(k + 1); });
    set(std::vector<std::int16_t*>{&g_Farbe_temperaturfelder, &g_Farbe_waermestromfelder}, h.schemes,
        [](std::size_t k) { return k == 0 ? 1 : -2; });
    const double convergence[3] = {0.00002, 0.0004, 0.7};
    for (int k = 0; k < 3; ++k) h.convergence[k] = static_cast<float>(convergence[k]);
    g_epsilon_t = convergence[0], g_epsilon_q = convergence[1], g_relax = convergence[2];
    const int calcView[10] = {0, 1, 7, 3, 150, 3, 4, -250, 300, 1};
    set(IntList{&g_autorelax, &g_TFlag, &g_tempschleif, &g_calc_laufAnz, &g_zoomPercent, &g_firstColumn, &g_firstRow,
                &g_viewOriginX, &g_viewOriginY, &g_abfrage_fuellen},
        h.calcView, [&](std::size_t k) { return calcView[k]; });
    set(IntList{&g_Drucken_masstab, &g_Drucken_datei, &g_Drucken_bearbeiter, &g_Drucken_datum, &g_Drucken_zeit,
                &g_Drucken_materialien, &g_Drucken_skala, &g_Drucken_gitter, &g_Drucken_info},
        h.print, [](std::size_t k) { return k + 11; });
    const int margins[4] = {5, 6, -7, -3};
    set(std::vector<std::int16_t*>{&g_Drucken_projekt_links, &g_Drucken_projekt_oben, &g_Drucken_legende_links,
                                   &g_Drucken_legende_oben},
        h.margins, [&](std::size_t k) { return margins[k]; });
    g_Drucken_fuss = h.fuss = 20;
    const int isoWidths[7] = {2, 3, 4, 5, -6, -5, 7};
    set(IntList{&g_breite_iso, &g_breite_isoA, &g_breite_isoB, &g_breite_isoC, &g_temp_isoA, &g_temp_isoB,
                &g_temp_isoC},
        h.isoWidths, [&](std::size_t k) { return isoWidths[k]; });
    // The frame window holds its values the other way round: Q_ges last, k_R ("u-value") first.
    for (int k = 0; k < kRahmenKWertAnzahl; ++k) {
        h.kr[k] = 0.5f + static_cast<float>(k);
        g_RahmenKWertWerte[kRahmenKWertAnzahl - 1 - k] = h.kr[k];
    }
    d.m_Raster = h.raster = 50;
    const double ranges[7] = {-10.5, 30.25, 1, 2, 3, 4, 2.5};
    set(std::vector<double*>{&g_TprojektMin, &g_TprojektMax, &g_stromMin, &g_stromMax, &g_TisoMin, &g_TisoMax,
                             &g_TisoSchritt},
        h.ranges, [&](std::size_t k) { return ranges[k]; });
    const int rangeFlags[3] = {2, 0, 2};
    set(IntList{&g_tempFlag, &g_stromFlag, &g_isoFlag}, h.rangeFlags, [&](std::size_t k) { return rangeFlags[k]; });

    set(IntList{&g_showIsobars, &g_showPressureFields, &g_showHumidityIsolines, &g_showIsolineLabels,
                &g_showVapourFlowFields, &g_showCellPressure, &g_showIsobarLabels, &g_showHumidityFields,
                &g_showCellHumidity},
        h.moistureToggles, [](std::size_t k) { return k + 1; });
    set(IntList{&g_breite_isobaren, &g_breite_isobarenA, &g_breite_isobarenB, &g_breite_isobarenC, &g_druck_isobarenA,
                &g_druck_isobarenB, &g_druck_isobarenC, &g_breite_reliso, &g_breite_relisoA, &g_breite_relisoB,
                &g_breite_relisoC, &g_prozent_relisoA, &g_prozent_relisoB, &g_prozent_relisoC},
        h.isobarWidths, [](std::size_t k) { return k + 21; });
    const double moistureRanges[12] = {0.1, 1234.5678, 0.3, 0.4, 1e-9, 2e-9, 0.7, 0.8, 0.9, 1.1, 1.2, 1.3};
    set(std::vector<double*>{&g_PfeldMin, &g_PfeldMax, &g_RFfeldMin, &g_RFfeldMax, &g_stromMin_Feuchte,
                             &g_stromMax_Feuchte, &g_PisoMin, &g_PisoMax, &g_PisoSchritt, &g_RFisoMin, &g_RFisoMax,
                             &g_RFisoSchritt},
        h.moistureRanges, [&](std::size_t k) { return moistureRanges[k]; });
    const int moistureFlags[5] = {0, 2, 0, 2, 0};
    set(IntList{&g_PfeldFlag, &g_RFfeldFlag, &g_stromFlag_Feuchte, &g_isobarenFlag, &g_RFisoFlag}, h.moistureFlags,
        [&](std::size_t k) { return moistureFlags[k]; });
    set(std::vector<double*>{&g_epsilon_p, &g_epsilon_g}, h.moistureEpsilon,
        [](std::size_t k) { return k == 0 ? 0.0012345678 : 0.00042; });
    return h;
}

class ArchiveBytes : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        std::fill(std::begin(g_RahmenKWertWerte), std::end(g_RahmenKWertWerte), 0.0);
    }
};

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
    moisture(o, {}, "Times New Roman");

    const std::string bytes = saved(*doc, "leer.f2d");
    EXPECT_EQ(bytes.size(), o.b.size());
    EXPECT_TRUE(bytes == o.b) << "first difference at byte " << firstDifference(bytes, o.b);
}

TEST_F(ArchiveBytes, SmallProjectByteForByte)
{
    const HeadValues h = buildSmallProject(*doc);

    Bytes o;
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
    moisture(o, h, "Georgia");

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

namespace {

void fixedText(Bytes& o, const std::string& text, std::size_t n)
{
    std::string s = text.substr(0, n - 1);
    s.resize(n, '\0');
    o.b += s;
}

// ctext: int16 length, then the bytes; the writer adds the NUL except to face names.
void ctext(Bytes& o, const std::string& text, bool nul)
{
    o.i16(static_cast<int>(text.size() + (nul ? 1 : 0)));
    o.b += text;
    if (nul) o.b.push_back('\0');
}

void isoFont(Bytes& o, int height, int weight, std::array<int, 8> bytes, const std::string& face)
{
    o.ints({height, 0, 0, 0, weight});
    for (int x : bytes) o.u8(x);
    ctext(o, face, false);
}

void isoMaterial(Bytes& o, const std::string& name, const std::string& group, const std::string& remark, float wt,
                 int wtType, float t, int tType, float p, int pType, int colour, int number, float area, float q,
                 std::array<float, 10> wtk, int changeable, int hatch)
{
    fixedText(o, name, 31), fixedText(o, group, 21), fixedText(o, remark, 41);
    o.f32(wt), o.i16(wtType), o.f32(t), o.i16(tType), o.f32(p), o.i16(pType);
    o.i32(colour), o.i16(number), o.f32(area), o.f32(q);
    for (float w : wtk) o.f32(w);
    o.i16(changeable), o.i16(hatch);
}

} // namespace

TEST_F(ArchiveBytes, OldFormatVersion12ByteForByte)
{
    const HeadValues h = buildSmallProject(*doc);
    ASSERT_EQ(doc->SpeichernIso(dir + "klein.iso", 0, 0, 1, 1), 1);

    Bytes o;
    o.i16(-12);
    for (int k = 0; k < 14; ++k) o.i16(h.toggles[k]);
    ASSERT_EQ(o.b.size(), 30u);
    o.i16(h.toggles[14]), o.i16(h.toggles[15]), o.i16(h.calcLogs); // g_showLabels, g_useColours
    ASSERT_EQ(o.b.size(), 36u);
    for (int v : h.colours) o.i32(v);
    for (int v : h.schemes) o.i16(v);
    ASSERT_EQ(o.b.size(), 80u);
    for (float v : h.convergence) o.f32(v);
    const auto& cv = h.calcView;
    o.i16(cv[0]), o.i16(cv[1]), o.i32(cv[2]), o.i16(cv[3]); // autorelax, TFlag, tempschleif, calc_laufAnz
    ASSERT_EQ(o.b.size(), 102u);
    o.i32(cv[4]), o.i16(cv[5]), o.i16(cv[6]), o.i32(cv[7]), o.i32(cv[8]); // zoom, first column/row, origin
    o.i16(cv[9]);                                                         // abfrage_fuellen
    ASSERT_EQ(o.b.size(), 120u);
    for (int v : h.print) o.i16(v); // masstab .. gitter, info
    for (int v : h.margins) o.i16(v);
    o.i16(h.fuss);
    ASSERT_EQ(o.b.size(), 148u);
    for (int v : h.isoWidths) o.i16(v);
    ASSERT_EQ(o.b.size(), 162u);
    for (float v : h.kr) o.f32(v);
    ASSERT_EQ(o.b.size(), 266u);
    o.i32(h.raster);
    for (float v : h.ranges) o.f32(v);
    for (int v : h.rangeFlags) o.i16(v);
    ASSERT_EQ(o.b.size(), 304u);
    o.b += std::string(720, '\x78');
    o.ints({1, 0, 1250, 2000000000, 1, 0, 800, 2000000000});
    o.i16(1), o.f32(12.5f), o.f32(0.25f), o.f32(0.5f), o.f32(0.75f);
    for (int k = 0; k < 3 * 18; ++k) o.u8(0);
    o.i16(3);
    isoMaterial(o, "**** ND ****", "", "", 0, 0, 0, 0, 0, 0, 0xFFFFFF, 0, 0, 0, {}, 1, 0);
    isoMaterial(o, "****ADIABAT****", "", "", 1e30f, 2, 0, 1, 0, 4, 0x000000, -1, 0, 0, {}, 1, 1);
    isoMaterial(o, "Glas \xE4\xF6", "Gl\xE4ser", std::string(300, 'r'), 1.0f, 1, 20.0f, 2, 0.0f, 1, 0x112233, 1, 0.5f,
                1.5f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 5);
    o.i16(2), o.i16(2), o.i16(3); // free numbers
    ctext(o, "Notiz \x80", true);
    ctext(o, "a", true), ctext(o, "", true), ctext(o, "c", true);
    o.i16(1);
    isoFont(o, -14, 700, {1, 0, 0, 161, 0, 0, 0, 49}, "Courier New");
    o.i16(0), o.i16(0), o.i32(100), o.i32(200), o.i16(1), o.i16(0);
    ctext(o, "T=20,0 \xB0" "C", true);
    o.i32(0x0000FF), o.i16(1), o.i16(0), o.f32(20.5f);
    ctext(o, "Glas \xE4\xF6", true);
    o.i16(3), o.i16(3), o.i16(2), o.i16(1); // fill kinds
    o.i16(2), o.ints({0, 0, 1250, 800, -1, 2, 3, 4});
    isoFont(o, -12, 400, {}, "Georgia");
    o.i32(1);

    const std::string bytes = readBytes(dir + "klein.iso");
    EXPECT_EQ(bytes.size(), o.b.size());
    EXPECT_TRUE(bytes == o.b) << "first difference at byte " << firstDifference(bytes, o.b);

    // Reading the hand-made file and writing it again gives the same bytes.
    writeBytes(dir + "hand.iso", o.b);
    CKelDoc other;
    ASSERT_TRUE(other.OnOpenDocument(dir + "hand.iso"));
    ASSERT_EQ(other.SpeichernIso(dir + "wieder.iso", 0, 0, 1, 1), 1);
    const std::string again = readBytes(dir + "wieder.iso");
    EXPECT_TRUE(again == o.b) << "first difference at byte " << firstDifference(again, o.b);
}

// A version -5 file put together from the header table: the fields of -6 and later (g_useColours,
// the colour schemes, info, the margins, fuss, frame values 15 to 22) are left out, the others
// move up; cells have no couplings, materials no hatch, and the file ends after the notes.
TEST_F(ArchiveBytes, OldFormatVersion5FieldsMoveUp)
{
    Bytes o;
    o.i16(-5);
    for (int k = 0; k < 14; ++k) o.i16(k == 1 ? 1 : 0);  // toggles, the outline on
    o.i16(1);                                            // g_showLabels
    o.i16(0);                                            // g_writeCalcLogs
    for (int k = 0; k < 10; ++k) o.i32(0x010203 * (k + 1));
    o.f32(0.00002f), o.f32(0.0004f), o.f32(0.6f);
    o.i16(0), o.i16(1), o.i32(9), o.i16(4);              // autorelax, TFlag, tempschleif, calc_laufAnz
    o.i32(120), o.i16(2), o.i16(3), o.i32(-40), o.i32(50); // zoom, first column/row, origin
    o.i16(1);                                            // abfrage_fuellen
    for (int k = 0; k < 8; ++k) o.i16(k % 2);            // masstab .. gitter
    for (int v : {3, 4, 5, 6, -7, -8, 9}) o.i16(v);      // line widths, exception temperatures
    for (int k = 0; k < 14; ++k) o.f32(1.0f + k);        // frame values 1 to 14
    for (int k = 0; k < 4; ++k) o.f32(23.0f + k);        // frame values 23 to 26
    o.i32(250);                                          // m_raster
    for (float v : {-10.f, 20.f, 1.f, 2.f, 3.f, 4.f, 2.5f}) o.f32(v);
    o.i16(2), o.i16(0), o.i16(2);
    ASSERT_EQ(o.b.size(), 254u);
    o.b += std::string(1024 - 254, '\x78');
    o.ints({1, 0, 1000, 2000000000, 1, 0, 500, 2000000000});
    for (int c = 0; c < 4; ++c) o.i16(c == 0 ? 1 : 0), o.f32(c == 0 ? 7.5f : 0), o.f32(0);
    o.i16(3);
    for (const char* name : {"**** ND ****", "Beton", "Holz"}) {
        fixedText(o, name, 31), fixedText(o, "", 21), fixedText(o, "", 41);
        o.f32(1), o.i16(1), o.f32(20), o.i16(2), o.f32(0), o.i16(1);
        o.i32(0x445566), o.i16(name[0] == 'B' ? 1 : name[0] == 'H' ? 2 : 0), o.f32(0), o.f32(0);
        for (int k = 0; k < 10; ++k) o.f32(0);
        o.i16(1);
    }
    o.i16(1), o.i16(3);
    ctext(o, "alt", true);
    writeBytes(dir + "alt.iso", o.b);

    g_Drucken_fuss = 0; // the new-document step gives the fields the file lacks their defaults
    ASSERT_TRUE(doc->OnOpenDocument(dir + "alt.iso"));
    EXPECT_EQ(g_showOutline, 1);
    EXPECT_EQ(g_showLabels, 1);
    EXPECT_EQ(g_useColours, 1);
    EXPECT_EQ(g_Farbe_isothermen, 0x010203u);
    EXPECT_EQ(g_Farbe_zoomfenster, 0x0A141Eu);
    EXPECT_EQ(g_Farbe_temperaturfelder, 0);
    EXPECT_DOUBLE_EQ(g_relax, static_cast<double>(0.6f));
    EXPECT_EQ(g_TFlag, 1);
    EXPECT_EQ(g_tempschleif, 9);
    EXPECT_EQ(g_calc_laufAnz, 4);
    EXPECT_EQ(g_zoomPercent, 120);
    EXPECT_EQ(g_firstRow, 3);
    EXPECT_EQ(g_viewOriginY, 50);
    EXPECT_EQ(g_abfrage_fuellen, 1);
    EXPECT_EQ(g_Drucken_masstab, 0);
    EXPECT_EQ(g_Drucken_gitter, 1);
    EXPECT_EQ(g_Drucken_info, 1);
    EXPECT_EQ(g_Drucken_fuss, 1);
    EXPECT_EQ(g_Drucken_legende_oben, 0);
    EXPECT_EQ(g_breite_iso, 3);
    EXPECT_EQ(g_temp_isoA, -7);
    EXPECT_EQ(g_temp_isoC, 9);
    // the frame window's order is the file's reversed: file value k is entry 25 - k
    EXPECT_DOUBLE_EQ(g_RahmenKWertWerte[25], 1.0);
    EXPECT_DOUBLE_EQ(g_RahmenKWertWerte[25 - 13], 14.0);
    for (int k = 14; k < 22; ++k) EXPECT_DOUBLE_EQ(g_RahmenKWertWerte[25 - k], 0.0) << k;
    EXPECT_DOUBLE_EQ(g_RahmenKWertWerte[25 - 22], 23.0);
    EXPECT_DOUBLE_EQ(g_RahmenKWertWerte[0], 26.0);
    EXPECT_EQ(doc->m_Raster, 250);
    EXPECT_DOUBLE_EQ(g_TprojektMin, -10.0);
    EXPECT_DOUBLE_EQ(g_TisoSchritt, 2.5);
    EXPECT_EQ(g_isoFlag, 2);
    EXPECT_EQ(doc->m_SpaltenKoord.Values(), (std::vector<int32_t>{0, 1000, 2000000000}));
    EXPECT_EQ(g_CellMaterial[0][0], 1);
    EXPECT_DOUBLE_EQ(g_CellTemperature[0][0], 7.5);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialSchraffur(0), 0);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialSchraffur(1), 2);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialSchraffur(2), 3);
    EXPECT_EQ(doc->m_FuellArt.Values(), (std::vector<uint16_t>{3, 0, 0}));
    EXPECT_EQ(doc->m_FreieNummern.Values(), (std::vector<uint16_t>{3}));
    EXPECT_EQ(g_ProjektInfo, "alt");
}
