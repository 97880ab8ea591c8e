// Test-made details: a plain slab template (outside air, concrete, two insulations side by side,
// inside air) with a script that uses every record kind, the object it inserts, and the slab's
// analytic values.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/host_services.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/GridLines.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/tests/support/program_folder.h"

namespace catalogue_testing {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lines joined with CR LF, as the catalogue's own files are written.
inline std::string Crlf(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines)
        s += std::string(l) + "\r\n";
    return s;
}

// The values the script gives the slab.
struct Slab {
    static constexpr double te = -5.0, ti = 20.0, rse = 0.04, rsi = 0.13;
    static constexpr double beton = 0.240, lambdaBeton = 2.3; // after D and H
    static constexpr double daemmung = 0.100, lambdaDaemmung = 0.04;
    static constexpr double breite = 0.5; // after B, the object and the trimmed last column
    static double R() { return rse + beton / lambdaBeton + daemmung / lambdaDaemmung + rsi; }
    static double U() { return 1.0 / R(); }
    // The coldest inside surface cell: the centre of the insulation cell next to the inside air
    // (the script splits the insulation into two cells of 50 mm).
    static double Tsi() { return ti - U() * (ti - te) * (rsi + 0.5 * 0.050 / lambdaDaemmung); }
    static double FRsi() { return (Tsi() - te) / (ti - te); }
};

// The script of the slab: every record kind. The thickness 80 of the insulation is below its
// minimum 100, so the run corrects it.
inline std::string SlabScript() {
    return Crlf({"M;Beton;beton;",
                 "L;2.3;",
                 "D;240;;",
                 "H;1;0;1;1;0;0;",
                 "M;Daemmung;daemm;",
                 "L;0.04;",
                 "D;80;-100;",
                 "H;2;0;2;1;0;0;",
                 "M;Daemmung2;daemm2;",
                 "L;0.04;",
                 "D;150;;",
                 "B;0;1;3;1;0;0;",
                 "M;Luft aussen;aussen;",
                 "T;-5;",
                 "M;Luft innen;innen;",
                 "T;20;",
                 "O;3;1;objekt.f2d;",
                 "S;1;0;1;1;50;",
                 "E;X;1;",
                 "Z;Luft innen;10;",
                 "P;0;0;3;1;",
                 "F;0;0;3;1;",
                 "Q;0;0;3;1;",
                 "QM;Luft innen;;;",
                 "U;1;0;0.00;",
                 "V;0;0;0;1;0.00;"});
}

// The inserted object: one 100 mm column of the second insulation's layers, sized like the host's.
inline std::string ObjectScript() {
    return Crlf({"O;3;0;objekt.f2d;", "M;Beton;beton;", "L;2.3;", "D;240;;", "H;1;0;1;0;0;0;",
                 "M;Daemmung2;daemm2;", "L;0.04;", "D;100;;", "H;2;0;2;0;0;0;"});
}

// A document on a private program folder with recorded host services.
class DetailFolder {
public:
    explicit DetailFolder(const std::string& tag) : folder("zkw_" + tag) {
        g_bKeinUndo = 1;
        doc = std::make_unique<CKelDoc>();
        doc->OnNewDocument();
    }
    std::string operator/(const std::string& name) const { return dir + name; }

    int Material(const std::string& name, short transport, double value, double t, short leistung) {
        const MATWERT wt{value, transport}, te{t, static_cast<short>(transport == 2 ? 1 : 2)},
            wl{0.0, leistung};
        const int n = doc->m_FreieNummern.RemoveErstenIndex();
        g_ProjectMaterials.AddMaterial(name, "", "", &wt, &te, &wl, 0x808080, n, 0, 0, value, 0, 0, 0, 0, 0,
                                       0, 0.9, 0, 0, 1, 0);
        return n;
    }

    // The slab (widths in mm: 400 and 100; heights 20, 200, 80, 20) or, with objekt, one 100 mm
    // column of it. Saved as name.
    void MakeSlab(const std::string& name, bool objekt = false, double tInnen = 10.0) {
        g_ProjectMaterials.RemoveAll();
        doc->OnNewDocument();
        const int aussen = Material("Luft aussen", 2, Slab::rse, -10.0, 4);
        const int beton = Material("Beton", 1, 2.0, 10.0, 1);
        const int daemm = Material("Daemmung", 1, 0.035, 10.0, 1);
        const int daemm2 = Material("Daemmung2", 1, 0.035, 10.0, 1);
        const int innen = Material("Luft innen", 2, Slab::rsi, tInnen, 4);
        CGridLineArray& s = doc->m_SpaltenKoord;
        CGridLineArray& z = doc->m_ZeilenKoord;
        s.RemoveAll();
        z.RemoveAll();
        s.AddSortiert(0);
        s.AddSortiert(kGridEndMarker);
        z.AddSortiert(0);
        z.AddSortiert(kGridEndMarker);
        if (objekt) {
            s.AddSortiert(10000);
        } else {
            s.AddSortiert(40000);
            s.AddSortiert(50000);
        }
        for (int y : {2000, 22000, 30000, 32000})
            z.AddSortiert(y);
        const int zeilen[4] = {aussen, beton, daemm, innen};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < s.GetZellenAnzahl(); ++j) {
                int m = zeilen[i];
                if (i == 2 && (j == 1 || objekt)) m = daemm2;
                const CMATERIAL* mat = g_ProjectMaterials.GetAt(g_ProjectMaterials.FindMaterialNummer(m));
                g_CellMaterial[i][j] = m;
                g_CellTemperature[i][j] = mat->m_Temperatur.m_Wert;
                g_CellHeatSource[i][j] = 0.0;
            }
        ASSERT_TRUE(doc->OnSaveDocument(dir + name));
    }

    // i_slab and w_slab with the slab script, the object beside them.
    void MakeSlabPair() {
        MakeSlab("objekt.f2d", true);
        WriteBytes(dir + "objekt.def", ObjectScript());
        for (const char* n : {"i_slab", "w_slab"}) {
            MakeSlab(std::string(n) + ".f2d");
            WriteBytes(dir + n + ".def", SlabScript());
        }
    }

    // i_d and w_d, whose scripts insert two different objects: four scripts that all hold the
    // insulation key "daemm" and the inside air "innen" (UserDetailScripts).
    void MakeUserDetail();

    ProgramFolder folder;
    std::string& dir = folder.dir;
    platform::RecordingHostServices& host = folder.host;
    std::unique_ptr<CKelDoc> doc;
};

// The four scripts of MakeUserDetail by file name.
inline std::map<std::string, std::string> UserDetailScripts() {
    const auto detail = [](const char* lambda, const char* objekt) {
        return Crlf({"M;Luft aussen;aussen;", "T;-5;", "M;Luft innen;innen;", "T;20;", "M;Beton;beton;", "L;2.3;",
                     "D;240;;", "H;1;0;1;1;0;0;", "M;Daemmung;daemm;", lambda, "D;80;;", "H;2;0;2;1;0;0;", objekt});
    };
    const auto objekt = [](const char* name) {
        return Crlf({name, "M;Daemmung2;daemm;", "L;0.035;", "D;80;;", "H;2;0;2;0;0;0;", "M;Luft innen;innen;",
                     "T;20;"});
    };
    return {{"i_d.def", detail("L;0.035;", "O;3;1;objekt.f2d;")},
            {"w_d.def", detail("L;0.04;", "O;3;1;objekt2.f2d;")},
            {"objekt.def", objekt("O;3;0;objekt.f2d;")},
            {"objekt2.def", objekt("O;3;0;objekt2.f2d;")}};
}

// A script of UserDetailScripts after the user window set the insulation's conductivity and the
// inside air's temperature: only those two fields differ.
inline std::string UserDetailScriptWith(const std::string& name, const std::string& lambda, const std::string& ti) {
    std::string s = UserDetailScripts()[name];
    const auto ersetze = [&s](const std::string& alt, const std::string& neu) {
        const size_t p = s.find(alt);
        if (p != std::string::npos) s.replace(p, alt.size(), neu);
    };
    ersetze("M;Luft innen;innen;\r\nT;20;", "M;Luft innen;innen;\r\nT;" + ti + ";");
    ersetze(name == "w_d.def" ? "L;0.04;" : "L;0.035;", "L;" + lambda + ";");
    return s;
}

inline void DetailFolder::MakeUserDetail() {
    MakeSlab("objekt.f2d", true);
    MakeSlab("objekt2.f2d", true);
    MakeSlab("i_d.f2d");
    MakeSlab("w_d.f2d");
    for (auto& [name, text] : UserDetailScripts())
        WriteBytes(dir + name, text);
}

} // namespace catalogue_testing
