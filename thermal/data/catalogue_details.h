// The detail catalogue shipped with the thermal program: window connections in walls with
// external insulation, at the jamb, the head and the sill. Each detail is a template project
// with its definition script in two variants (the "i_" file for the surface temperature and fRsi,
// the "w_" file for psi), kept in "Katalog\" and, as the templates the catalogue restores from,
// in "Vorlagen\". The catalogue "TarnixZKW.def" classifies them; "ZKWmaterial.def" (beside the
// program and beside the details) holds the material values the user window resets to.
//
// The sections are drawn with the exterior at the top and heat flowing downwards through the
// layers: the glazing from its middle (x 0) and the frame fill the opening up to the reveal at
// x 300 mm, the wall runs from there to its cut edge at x 1300 mm.
#pragma once

#include <string>
#include <vector>

namespace shipped {

struct CatalogueDetail {
    std::string fileName;                 // without the "i_"/"w_" prefix, e.g. "Laibung_KS_WDVS.f2d"
    std::vector<std::string> classification; // fields 1 to 8 of its catalogue line
    std::vector<std::string> captions;    // fields 10 to 14
};

const std::vector<CatalogueDetail>& CatalogueDetails();

// Writes the catalogue below the program folder `folder`; the materials are taken from the
// database list g_DatabaseMaterials. The reason in `error` when it fails.
bool WriteCatalogue(const std::string& folder, std::string& error);

} // namespace shipped
