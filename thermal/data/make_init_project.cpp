// Writes the start project Init.f2d: a new project with the option defaults on a grid of 20 x 20
// cells of 10 mm, no cell filled yet, shown at 20/100 mm per pixel.
//   tarnix_make_init <output path>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/GridLines.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarnix_make_init <output path>" << std::endl;
        return 2;
    }
    // option.ini and the profile of this machine must not leak into the shipped file
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("tarnix_make_init_" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    SetProgrammPfad(work.string());
    SetProfilePath((work / "tarnix2.ini").string());

    AllocateCellMatrices();
    g_maxGridLines = 1000;
    CKelDoc doc;
    doc.OnNewDocument();
    for (int i = 1; i <= 20; ++i) {
        doc.m_SpaltenKoord.AddSortiert(i * 1000);
        doc.m_ZeilenKoord.AddSortiert(i * 1000);
    }
    g_zoomPercent = 20;
    g_firstColumn = g_firstRow = g_viewOriginX = g_viewOriginY = 0;
    const bool ok = doc.OnSaveDocument(argv[1]);
    std::filesystem::remove_all(work);
    if (!ok) {
        std::cerr << "tarnix_make_init: cannot write " << argv[1] << std::endl;
        return 1;
    }
    return 0;
}
