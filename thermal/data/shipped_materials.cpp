// The records of the shipped database.
#include "thermal/data/shipped_materials.h"

namespace shipped {
namespace {

// Fills the fields that solids, air and cavities share. The m_WTK values are left to the three
// callers, and the material number is not set here.
CMATERIAL Record(const char* name, const char* group, const char* remark, MATWERT transport, MATWERT temperature,
                 MATWERT power, COLORREF colour) {
    CMATERIAL m;
    m.m_Name = name;
    m.m_Gruppe = group;
    m.m_Bemerkung = remark;
    m.m_Waermetransport = transport;
    m.m_Temperatur = temperature;
    m.m_Waermeleistung = power;
    m.m_Farbe = colour;
    return m;
}

// mu: the water vapour resistance factor (dry-cup design values; 1e6 for vapour-tight metal and
// glass).
CMATERIAL Solid(const char* name, const char* group, double lambda, double mu, COLORREF colour,
                const char* remark = "") {
    // The 10.0 is the temperature BuildSection writes into the cells of this material before any
    // calculation. It is paired with 2 here and in Cavity, while the held temperature of boundary
    // air is paired with 1.
    CMATERIAL m = Record(name, group, remark, {lambda, 1}, {10.0, 2}, {0.0, 1}, colour);
    // The conductivity is stored twice, here and in m_Waermetransport. Both come from the one
    // parameter, so a later change to one must be made to the other as well.
    m.m_WTK1 = lambda;
    m.m_WTK6 = mu;
    // The surface emissivity, the same for every solid, bare metals included.
    m.m_WTK8 = 0.9;
    return m;
}

// Boundary air: surface resistance, held air temperature, humidity mode 1 at 50 % r.h.
CMATERIAL Air(const char* name, double r, double t, COLORREF colour, const char* remark) {
    // The first value is a resistance in m²K/W, not a conductivity, and its second number 2 sets
    // it apart from the 1 used by solids. 0.13 is therefore stored as it stands and not inverted.
    CMATERIAL m = Record(name, kGroup10077, remark, {r, 2}, {t, 1}, {0.0, 4}, colour);
    m.m_WTK1 = 1.0;
    m.m_WTK2 = 50.0;
    return m;
}

// The conductivity 0.025 is paired with 3, which neither solids nor boundary air use. Apart from
// name, colour and remark, the two cavity records differ only in m_WTK3, 1.0 for the ventilated
// one and 0.0 for the other.
CMATERIAL Cavity(const char* name, bool ventilated, COLORREF colour, const char* remark) {
    CMATERIAL m = Record(name, kGroup10077, remark, {0.025, 3}, {10.0, 2}, {0.0, 1}, colour);
    m.m_WTK1 = 0.025;
    m.m_WTK3 = ventilated ? 1.0 : 0.0;
    m.m_WTK8 = 0.9;
    return m;
}

} // namespace

// Builds a fresh list on each call. Sections refer to these records by name, so renaming one makes
// BuildSection return false for every section that uses the old name. The gas record stands for
// the filled gap as a solid: 20 mm at 0.034 gives 0.588 m²K/W, and with two 4 mm panes of
// conductivity 1.0 and the surfaces 0.13 and 0.04 the sum is 0.766, so Ug is about 1.3.
std::vector<CMATERIAL> DatabaseMaterials() {
    const char* rahmen = "Rahmen";
    const char* glas = "Verglasung";
    const char* wand = "Wand";
    return {
        Air(kAussen, 0.04, 0.0, RGB(0, 128, 255), "Rse aussen"),
        Air(kInnen13, 0.13, 20.0, RGB(255, 0, 0), "Rsi innen"),
        Air(kInnen20, 0.20, 20.0, RGB(255, 128, 0), "Rsi innen, Ecken und Kanten"),
        Air(kInnen25, 0.25, 20.0, RGB(255, 64, 128), "Rsi innen, Oberflaechentemperatur und fRsi"),
        Air("Innenluft", 0.13, 20.0, RGB(255, 32, 32), "Rsi innen, Randschicht der Automatisierung"),
        Cavity(kHohlraum, false, RGB(255, 255, 192), "unbeluefteter Hohlraum"),
        Cavity(kHohlraumBelueftet, true, RGB(224, 255, 255), "leicht beluefteter Hohlraum"),
        Solid("Aluminium (Legierung)", kGroup10077, 160.0, 1e6, RGB(192, 192, 192)),
        Solid("Stahl", kGroup10077, 50.0, 1e6, RGB(96, 96, 96)),
        Solid("Edelstahl", kGroup10077, 17.0, 1e6, RGB(128, 128, 144)),
        Solid("PVC hart", kGroup10077, 0.17, 50000, RGB(240, 240, 240)),
        Solid("Weichholz", kGroup10077, 0.13, 50, RGB(222, 184, 135)),
        Solid("Hartholz", kGroup10077, 0.18, 200, RGB(160, 110, 60)),
        Solid("Polyamid", kGroup10077, 0.25, 50000, RGB(64, 64, 64)),
        Solid("Polyamid 6.6 + 25% Glasfaser", kGroup10077, 0.30, 50000, RGB(48, 48, 48)),
        Solid("EPDM", kGroup10077, 0.25, 6000, RGB(0, 0, 0)),
        Solid("Silikon", kGroup10077, 0.35, 5000, RGB(80, 80, 120)),
        Solid("Butyl", kGroup10077, 0.24, 200000, RGB(40, 40, 40)),
        Solid("Polysulfid", kGroup10077, 0.40, 10000, RGB(90, 60, 90)),
        Solid("Polyurethan hart", kGroup10077, 0.25, 60, RGB(255, 220, 120)),
        Solid("Polyester-Buerstendichtung", kGroup10077, 0.14, 1, RGB(120, 90, 60)),
        Solid("Trockenmittel (Kieselgel)", kGroup10077, 0.13, 1, RGB(200, 255, 200)),
        Solid("Daemmplatte 0,035", kGroup10077, 0.035, 60, RGB(255, 255, 0), "Paneel der Rahmenberechnung"),
        Solid("Glas (Kalk-Natron)", glas, 1.0, 1e6, RGB(160, 224, 255)),
        Solid("Gas aequivalent 0,034", glas, 0.034, 1, RGB(210, 240, 255), "SZR als Festkoerper, Ug 1,3"),
        Solid("Acrylglas (PMMA)", glas, 0.18, 10000, RGB(200, 230, 255)),
        Solid("Beton unbewehrt", wand, 2.0, 130, RGB(170, 170, 170)),
        Solid("Stahlbeton", wand, 2.3, 130, RGB(150, 150, 150)),
        Solid("Kalksandstein 1800", wand, 0.99, 25, RGB(230, 230, 210)),
        Solid("Zementputz", wand, 1.0, 10, RGB(210, 200, 190)),
        Solid("Gipskarton", wand, 0.25, 10, RGB(245, 245, 235)),
        Solid("Kalkgipsputz", wand, 0.70, 10, RGB(235, 225, 215)),
        Solid("Hochlochziegel 0,16", wand, 0.16, 5, RGB(200, 90, 60), "Mauerwerk, Bemessungswert"),
        Solid("Mineralwolle 035", wand, 0.035, 1, RGB(255, 240, 0)),
        Solid("EPS 035", wand, 0.035, 60, RGB(250, 250, 250)),
        Solid("XPS 035", wand, 0.035, 150, RGB(180, 220, 255)),
        Solid("PU-Schaum", rahmen, 0.05, 60, RGB(255, 230, 150)),
    };
}

} // namespace shipped
