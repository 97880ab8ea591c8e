// Writes the Word report templates shipped in "Vorlagen" beside the program: a heading, the
// project's values as bracketed placeholders, the bookmarks "picture" and "material", and for the
// Uf/psi reports the values of the two-part relation. Users edit them to the firm's layout.
//
//     tarnix_make_word_templates <folder>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/docx/docx_document.h"

namespace {


void Projektwerte(docx::Document& d) {
    for (const char* z : {"Projekt: [file]", "Datum: [date]      Tarnix [version]",
                          "Abmessungen: [width] mm x [height] mm, Raster [countX] x [countY] Zellen",
                          // a section has one or two airs on each side: the unit stands before
                          // the values, so that an empty second one leaves nothing dangling
                          "Außen: Te = [Te] °C, Rse (m²K/W): [Rse1]   [Rse2]",
                          "Innen: Ti = [Ti] °C, Rsi (m²K/W): [Rsi1]   [Rsi2]",
                          "Temperaturdifferenz: [dT] K", "Wärmestrom: Q = [Q] W/m, L2D = [L2D] W/(mK)", "[Check10077]"})
        d.AppendParagraph(z);
}

void Vorlage(const std::filesystem::path& ordner, const char* name, const char* titel,
             const std::vector<const char*>& werte) {
    docx::Document d = docx::Document::CreateEmpty();
    d.AppendParagraph(titel, 16);
    d.AppendParagraph("");
    d.AppendBookmark("picture");
    d.AppendParagraph("");
    Projektwerte(d);
    if (!werte.empty()) {
        d.AppendParagraph("");
        for (const char* w : werte) d.AppendParagraph(w);
    }
    d.AppendParagraph("");
    d.AppendParagraph("Materialien", 12);
    d.AppendBookmark("material");
    d.Save((ordner / name).string());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path ordner = argv[1];
        std::filesystem::create_directories(ordner);
        const std::vector<const char*> teile = {"b1 = [Lol] mm, U1 = [Uol] W/(m²K)", "b2 = [Lur] mm, U2 = [Uur] W/(m²K)"};
        auto mit = [&teile](std::vector<const char*> mehr) {
            std::vector<const char*> v = teile;
            v.insert(v.end(), mehr.begin(), mehr.end());
            return v;
        };
        Vorlage(ordner, "WordExport.docx", "Wärmebrückenberechnung", {});
        Vorlage(ordner, "WordExport_Uf.docx", "Uf nach DIN EN ISO 10077-2", mit({"Psi = [Psi] W/(mK)"}));
        Vorlage(ordner, "WordExport_Psi10077.docx", "Psi nach DIN EN ISO 10077-2", mit({"Psi = [Psi] W/(mK)"}));
        Vorlage(ordner, "WordExport_Psi.docx", "Längenbezogener Wärmedurchgangskoeffizient Psi",
                mit({"Psi = [Psi] W/(mK)"}));
        Vorlage(ordner, "WordExport_Ufauto.docx", "Uf nach DIN EN ISO 10077-2 (Paneel)",
                mit({"L2D = [L2D] W/(mK), Q = [Q] W/m", "Uf = [Uf] W/(m²K)"}));
        Vorlage(ordner, "WordExport_Psiauto.docx", "Psi nach DIN EN ISO 10077-2 (Verglasung)",
                mit({"L2D = [L2D] W/(mK), Q = [Q] W/m", "Uf = [Uf] W/(m²K), Psi = [Psi] W/(mK)"}));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
