// The shipped details: their sections, scripts, catalogue lines and material values.
#include "thermal/data/catalogue_details.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "platform/numbers.h"
#include "thermal/catalogue/czkw.h"
#include "thermal/data/section_builder.h"
#include "thermal/data/shipped_materials.h"
#include "thermal/model/GridLines.h"
#include "thermal/model/KelDoc.h"

namespace fs = std::filesystem;

namespace shipped {
namespace {

// Lengths are in mm, and x counts from the wall's cut edge until Build mirrors the drawing: the
// reveal at 1000 ends up at 300.
constexpr double kReveal = 1000.0, kWidth = 1300.0;
// The frame's top is also the outer face of the masonry and must equal 20 + kRender + kInsulation
// = 150. The drawing uses kFrameTop and the script kInsulation, so changing one alone makes them
// disagree.
constexpr double kFrameTop = 150.0, kFrameDepth = 68.0, kFrameWidth = 80.0;
constexpr double kGlassTop = 170.0; // 4-20-4, its middle at 184
constexpr double kRender = 10.0, kInsulation = 120.0;

// The drawing takes its conductivity from the database by the masonry's name; masonryLambda goes
// into the script alone, so the two have to agree.
struct Geometry {
    const char* masonry;
    const char* masonryKey;
    double masonryLambda;
    double masonryThickness;
    const char* joint; // between the reveal and the frame
    double jointWidth;
};

// What the variants differ in: the inside surface resistance (0.25 for the surface temperature,
// 0.13 for the heat flow).
Section Build(const Geometry& g, const char* innen) {
    // With 175 mm of masonry the wall ends at 325, its plaster at 340 and the section at 360.
    const double mEnd = kFrameTop + g.masonryThickness, plasterEnd = mEnd + 15.0;
    const double frame0 = kReveal + g.jointWidth, frame1 = frame0 + kFrameWidth;
    Section s;
    s.width = kWidth;
    s.height = plasterEnd + 20.0;
    // Order matters: the two air fields cover the whole section and the later shapes are laid over
    // them. The panes come after the frame because they reach 15 mm into it.
    s.shapes = {
        R(kAussen, 0, 0, kWidth, kGlassTop + 14),
        R(innen, 0, kGlassTop + 14, kWidth, s.height),
        R("Zementputz", 0, 20, kReveal, 20 + kRender),
        R("EPS 035", 0, 20 + kRender, kReveal, kFrameTop),
        R(g.masonry, 0, kFrameTop, kReveal, mEnd),
        R("Kalkgipsputz", 0, mEnd, kReveal, plasterEnd),
        // the insulation returned into the reveal over the frame's outer edge
        R("EPS 035", kReveal, 20 + kRender, kReveal + 30, kFrameTop),
        R(g.joint, kReveal, kFrameTop, frame0, kFrameTop + kFrameDepth),
        R("Weichholz", frame0, kFrameTop, frame1, kFrameTop + kFrameDepth),
        R("Glas (Kalk-Natron)", frame1 - 15, kGlassTop, kWidth, kGlassTop + 4),
        R("Gas aequivalent 0,034", frame1 - 15, kGlassTop + 4, kWidth, kGlassTop + 24),
        R("Glas (Kalk-Natron)", frame1 - 15, kGlassTop + 24, kWidth, kGlassTop + 28),
        R("Kalkgipsputz", kReveal, kFrameTop + kFrameDepth, kReveal + 15, plasterEnd),
    };
    // drawn with the opening at the left: every length of the evaluation then starts at a grid line
    for (Shape& shape : s.shapes)
        for (auto& corner : shape.corners) corner.first = kWidth - corner.first;
    // With a 10 mm joint the frame now runs from x 210 to 290 and the glazing from 0 to 225.
    return s;
}

struct Shipped {
    CatalogueDetail detail;
    Geometry geometry;
};

const std::vector<Shipped>& All() {
    // Built on the first call and kept, so references into it stay valid. The order here is the
    // order of the catalogue lines. Unused building parts and captions stay as empty strings,
    // because their place in the line gives them their meaning.
    static const std::vector<Shipped> all = {
        {{"Laibung_KS_WDVS.f2d",
          {"1", "Mauerwerk mit WDVS", "Fensteranschluss seitlich (Laibung)", "Kalksandstein 175 mm",
           "WDVS EPS 120 mm", "Holzfenster IV 68", "", ""},
          {"Außenwand", "Wärmedämmung", "Fenster", "", ""}},
         {"Kalksandstein 1800", "mauerwerk", 0.99, 175, "PU-Schaum", 10}},
        {{"Sturz_STB_WDVS.f2d",
          {"2", "Mauerwerk mit WDVS", "Fensteranschluss oben (Sturz)", "Stahlbeton 200 mm", "WDVS EPS 120 mm",
           "Holzfenster IV 68", "", ""},
          {"Sturz", "Wärmedämmung", "Fenster", "", ""}},
         {"Stahlbeton", "beton", 2.3, 200, "PU-Schaum", 10}},
        {{"Bruestung_KS_WDVS.f2d",
          {"3", "Mauerwerk mit WDVS", "Fensteranschluss unten (Brüstung)", "Kalksandstein 175 mm",
           "WDVS EPS 120 mm", "Holzfenster IV 68", "Dämmprofil XPS 30 mm", ""},
          {"Brüstung", "Wärmedämmung", "Fenster", "Anschlussprofil", ""}},
         {"Kalksandstein 1800", "mauerwerk", 0.99, 175, "XPS 035", 30}},
    };
    return all;
}

// The index of the grid line at mm (after the reduction to the minimal grid: the script marker).
int Marker(const CGridLineArray& lines, double mm) {
    // Grid lines are integers in hundredths of a mm, so 218 mm is looked up as 21800. The last
    // line is left out of the search because no cell starts there. A line that is not found
    // throws, so no script with a wrong index is written.
    const int at = static_cast<int>(std::lround(mm * 100.0));
    for (int i = 0; i < lines.GetSize() - 1; ++i)
        if (lines.GetKoordAt(i) == at) return i;
    throw std::runtime_error("no grid line at " + platform::formatC("%g", mm) + " mm");
}

std::string N(int i) {
    return std::to_string(i);
}

// The script of a detail on its reduced template: the boundary temperatures, the insulation's and
// the wall's thickness and conductivity, the frame's conductivity, a 10 mm grid, and the points,
// lengths and materials of the evaluation.
CDefLines Script(const Geometry& g, const char* innen, const CKelDoc& doc) {
    // The document must already be reduced, since the indices below count the remaining grid
    // lines.
    const CGridLineArray& x = doc.m_SpaltenKoord;
    const CGridLineArray& y = doc.m_ZeilenKoord;
    const int lastRow = y.GetZellenAnzahl() - 1, lastCol = x.GetZellenAnzahl() - 1;
    // The wall row starts at the frame's lower edge, y 218, and ends at 325. It is 107 mm high,
    // 175 less the frame's depth of 68, which is why its H record carries -68.
    const int insulationRow = Marker(y, 20 + kRender), wallRow = Marker(y, kFrameTop + kFrameDepth);
    const int glazingRow = Marker(y, kGlassTop + 4), reveal = Marker(x, kWidth - kReveal);
    // Completes "H;row": from column 0 to the last column of the same row.
    const std::string whole = ";0;" + N(insulationRow) + ";" + N(lastCol) + ";";
    // L, T, D and H lines follow the M line of their material, so they must move together. The two
    // V lengths meet at the reveal without overlapping: columns 0 to reveal - 1 are 300 mm, the
    // rest 1000 mm.
    return {
        "M;" + std::string(kAussen) + ";aussen;",
        "T;-5;",
        "M;" + std::string(innen) + ";innen;",
        "T;20;",
        "M;EPS 035;daemmung;",
        "L;0.035;",
        "D;" + platform::formatC("%g", kInsulation) + ";-40;",
        "H;" + N(insulationRow) + whole + "0;0;",
        "M;" + std::string(g.masonry) + ";" + g.masonryKey + ";",
        "L;" + platform::formatC("%g", g.masonryLambda) + ";",
        "D;" + platform::formatC("%g", g.masonryThickness) + ";;",
        "H;" + N(wallRow) + ";0;" + N(wallRow) + ";" + N(lastCol) + ";" + platform::formatC("%g", -kFrameDepth) + ";0;",
        "M;Weichholz;rahmen;",
        "L;0.13;",
        "S;0;0;" + N(lastRow) + ";" + N(lastCol) + ";10;",
        // the wall from the reveal to the cut edge, the glazing from its middle to the reveal
        "U;" + N(insulationRow) + ";" + N(lastCol) + ";0.00;",
        "V;0;" + N(reveal) + ";0;" + N(lastCol) + ";0.00;",
        "U;" + N(glazingRow) + ";0;0.00;",
        "V;0;0;0;" + N(reveal - 1) + ";0.00;",
        "QM;" + std::string(innen) + ";;;",
    };
}

void Write(Czkw& zkw, const fs::path& file, const CDefLines& lines) {
    // The return code becomes an exception, so WriteCatalogue needs no check after each file.
    if (zkw.WriteDefFile(file.string(), lines) != 1) throw std::runtime_error("cannot write " + file.string());
}

std::string Joined(const std::vector<std::string>& fields) {
    std::string s;
    // The last field gets its separator too, and an empty field still leaves one: "a", "", "b"
    // gives "a;;b;".
    for (const std::string& f : fields) s += f + ";";
    return s;
}

} // namespace

const std::vector<CatalogueDetail>& CatalogueDetails() {
    static const std::vector<CatalogueDetail> details = [] {
        std::vector<CatalogueDetail> v;
        for (const Shipped& s : All()) v.push_back(s.detail);
        return v;
    }();
    return details;
}

// An exception from any step ends up in error with false as the result. Files written before it
// stay on disk, and error is not touched on success.
bool WriteCatalogue(const std::string& folder, std::string& error) {
    try {
        const fs::path root = folder, katalog = root / "Katalog", vorlagen = root / "Vorlagen";
        fs::create_directories(katalog);
        fs::create_directories(vorlagen);
        Czkw zkw(nullptr);
        // The heading has the same 14 fields as the detail lines: eight of classification, the
        // file name and five captions.
        CDefLines catalogue = {"Nr.;Konstruktionsprinzip;Wärmebrückentyp;Bauteil 1;Bauteil 2;Bauteil 3;Bauteil 4;"
                               "Bauteil 5;Datei;Bezeichnung 1;Bezeichnung 2;Bezeichnung 3;Bezeichnung 4;"
                               "Bezeichnung 5;"};
        for (const Shipped& s : All()) {
            for (const auto& [prefix, innen] : {std::pair{"i_", kInnen25}, std::pair{"w_", kInnen13}}) {
                CKelDoc doc;
                // BuildSection fails if a material is not in the database list, so that list must
                // be filled before the call.
                if (!BuildSection(Build(s.geometry, innen), doc)) throw std::runtime_error("material missing");
                // This has to come before Script, whose row and column numbers refer to the
                // reduced grid, and before saving, so that project and script fit together.
                doc.Minimalgitter();
                const std::string name = prefix + s.detail.fileName;
                const CDefLines script = Script(s.geometry, innen, doc);
                for (const fs::path& dir : {katalog, vorlagen}) {
                    if (!doc.OnSaveDocument((dir / name).string()))
                        throw std::runtime_error("cannot write " + (dir / name).string());
                    Write(zkw, (dir / name).replace_extension(".def"), script);
                }
            }
            // A copy, because the shared list must stay unchanged. There is one line per detail,
            // not per variant, with the file name lacking its prefix; the editor puts "i_" or "w_"
            // in front.
            std::vector<std::string> line = s.detail.classification;
            line.push_back(s.detail.fileName);
            line.insert(line.end(), s.detail.captions.begin(), s.detail.captions.end());
            catalogue.push_back(Joined(line));
        }
        Write(zkw, root / "TarnixZKW.def", catalogue);

        // material values: number; three fields of the editors; name; key; three more; conductivity;
        // thickness; temperature
        const auto value = [](int n, const std::string& name, const char* key, const std::string& lambda,
                              const std::string& d, const std::string& t) {
            // Values are passed as text so that a missing one stays an empty field and does not
            // become 0.
            return Joined({"ZM", N(n), "", "", name, key, "", "", "", lambda, d, t});
        };
        // These are the materials the scripts name in their M records. Both inside air layers
        // share the key "innen". Thicknesses and conductivities repeat those of the geometries and
        // of Script and have to be changed together with them.
        CDefLines materials = {
            value(1, kAussen, "aussen", "", "", "-5"),
            value(2, kInnen25, "innen", "", "", "20"),
            value(3, kInnen13, "innen", "", "", "20"),
            value(4, "EPS 035", "daemmung", "0.035", "120", ""),
            value(5, "Kalksandstein 1800", "mauerwerk", "0.99", "175", ""),
            value(6, "Stahlbeton", "beton", "2.3", "200", ""),
            value(7, "Weichholz", "rahmen", "0.13", "", ""),
        };
        Write(zkw, root / "ZKWmaterial.def", materials);
        Write(zkw, katalog / "ZKWmaterial.def", materials);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace shipped
