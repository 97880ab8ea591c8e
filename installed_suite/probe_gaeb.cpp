// A host of the installed tender export (liblvexport.so beside it, which loads the GAEB libraries
// from its own folder), for the tests only: a GAEB 90 (Angebot.D81) and a GAEB 2000 tender
// (Angebot.P81) of a small bill into the folder given.
//   suite_probe_gaeb <folder>
#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

#include "installed_suite/probe_print.h"
#include "tenderexport/gaebaufb.h"
#include "tenderexport/ungaeb_def.h"

namespace {

int gaeb(const std::string& folder) {
    using namespace lvexport;
    TMyGaeb bill("Wohnhaus Lindenweg", "Fenster", "EUR", 1, "", "");
    std::vector<std::unique_ptr<TMyPosition>> items;
    const auto add = [&](int32_t art, int32_t nr, const char* text, double menge) {
        items.push_back(std::make_unique<TMyPosition>(0, nr));
        TMyPosition& p = *items.back();
        p.Art = art;
        p.Kurztext = text;
        p.Menge = menge;
        p.Einheit = menge > 0 ? "Stk" : "";
        bill.Positionen.push_back(&p);
    };
    add(artTitel, 0, "Fenster Erdgeschoss", 0);
    add(artNormal, 1, "Dreh-Kipp-Fenster Holz IV 68, Uw 1,1", 4);
    add(artNormal, 2, "Fensterbank außen Aluminium", 4);
    add(artTitel, 0, "Fenster Obergeschoss", 0);
    add(artNormal, 1, "Dreh-Kipp-Fenster Kunststoff 70 mm", 6);
    for (const auto& [mode, name] : {std::pair{1, "Angebot.D81"}, std::pair{30, "Angebot.P81"}}) {
        const std::string target = folder + "/" + name;
        print(name, QString::number(StartGaeb(0, mode, &bill, "", target.c_str(), folder.c_str())));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    return gaeb(argv[1]);
}
