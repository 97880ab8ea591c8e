// Writes the files shipped beside the thermal program that are built from code: the material
// database MATERIAL.DAT (and its backup MATERIAL.DAT.bak, which the unattended run restores it
// from), the chain's material list isomat.ini, the seven validation examples below Beispiele\,
// the wizard's parts below wand\ and fenster\ and the detail catalogue (Katalog\, its templates
// in Vorlagen\, TarnixZKW.def and ZKWmaterial.def).
//   tarnix_make_examples <output folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "autochain/common/ChainFiles.h"
#include "platform/numbers.h"
#include "platform/winpath.h"
#include "thermal/data/catalogue_details.h"
#include "thermal/data/shipped_materials.h"
#include "thermal/data/validation_examples.h"
#include "thermal/data/wizard_parts.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/GridLines.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"

namespace fs = std::filesystem;

namespace {

// The view of a maximised program window on a small (1366 x 768) screen, rulers included.
constexpr int kViewWidth = 1340, kViewHeight = 560;

// Saved as the user first wants to see it: the whole section in the window, the colour legend
// and the isotherms on (so that they show as soon as the example is calculated). The program's
// own save switches the isotherms off, so the grid goes straight to the archive.
bool SaveWithFirstView(CKelDoc& doc, const std::string& path) {
    doc.ZoomBereich(0, doc.m_SpaltenKoord.GetZellenAnzahl() - 1, 0, doc.m_ZeilenKoord.GetZellenAnzahl() - 1,
                    kViewWidth, kViewHeight);
    g_showMaterialFields = 1;
    g_showScale = 1;
    g_showIsotherms = 1;
    return doc.BereichSpeichern(0, 0, doc.m_ZeilenKoord.GetSize() - 2, doc.m_SpaltenKoord.GetSize() - 2, path) == 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarnix_make_examples <output folder>" << std::endl;
        return 2;
    }
    const fs::path out = argv[1];
    // option.ini and the profile of this machine must not leak into the shipped files
    const fs::path work = fs::temp_directory_path() / ("tarnix_make_examples_" + std::to_string(::getpid()));
    fs::create_directories(work);
    SetProgrammPfad(work.string());
    SetProfilePath((work / "tarnix2.ini").string());

    const std::vector<CMATERIAL> records = shipped::DatabaseMaterials();
    std::vector<const CMATERIAL*> list;
    g_DatabaseMaterials.RemoveAll();
    for (const CMATERIAL& m : records) {
        list.push_back(&m);
        g_DatabaseMaterials.Add(std::make_unique<CMATERIAL>(m));
    }
    int rc = 0;
    try {
        fs::create_directories(out);
        const std::string db = materials::SerializeDb(list);
        platform::writeFileReplacing(out / "MATERIAL.DAT", db);
        platform::writeFileReplacing(out / "MATERIAL.DAT.bak", db);
        // the chain's material list: what the assignment editor offers, all of it in the database
        std::vector<chain::TMaterial> chainList;
        for (const CMATERIAL& m : records) {
            const short kind = m.m_Waermetransport.m_Typ;
            if (kind != 1 && kind != 3) continue;
            chainList.push_back({m.m_Name, platform::formatC("%g", m.m_Waermetransport.m_Wert),
                                 platform::formatC("%g", m.m_WTK8), kind == 1 ? "Feststoff" : "Luft"});
        }
        if (!chain::writeMaterialList((out / "isomat.ini").string(), chainList))
            throw std::runtime_error("cannot write isomat.ini");
    } catch (const std::exception& e) {
        std::cerr << "tarnix_make_examples: " << e.what() << std::endl;
        rc = 1;
    }

    AllocateCellMatrices();
    g_maxGridLines = 1000;
    for (const shipped::Example& e : shipped::ValidationExamples()) {
        if (rc) break;
        CKelDoc doc;
        const fs::path file = out / platform::toNativeSeparators(e.fileName);
        fs::create_directories(file.parent_path());
        g_firstColumn = g_firstRow = g_viewOriginX = g_viewOriginY = 0;
        if (!shipped::BuildExample(e, doc) || !SaveWithFirstView(doc, file.string())) {
            std::cerr << "tarnix_make_examples: cannot write " << file << std::endl;
            rc = 1;
        }
    }
    for (const shipped::WizardPart& p : shipped::WizardParts()) {
        if (rc) break;
        CKelDoc doc;
        const fs::path file = out / platform::toNativeSeparators(p.fileName);
        fs::create_directories(file.parent_path());
        if (!shipped::BuildSection(p.section, doc) || !doc.OnSaveDocument(file.string())) {
            std::cerr << "tarnix_make_examples: cannot write " << file << std::endl;
            rc = 1;
        }
    }
    std::string error;
    if (!rc && !shipped::WriteCatalogue(out.string(), error)) {
        std::cerr << "tarnix_make_examples: catalogue: " << error << std::endl;
        rc = 1;
    }
    fs::remove_all(work);
    return rc;
}
