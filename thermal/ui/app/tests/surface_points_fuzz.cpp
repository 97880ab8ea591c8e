// Surface points of the chain's assignment file: whatever its OFT section holds (empty keys,
// negative, huge or malformed numbers, points on the lines or beyond the grid), the surface
// temperatures are written without reading outside the grid.
#include "platform/winpath.h"
#include "thermal/files/tests/fuzz_document.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"
#include "thermal/ui/app/dxf_automation.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Outside air, a wall and inside air side by side, four rows; a calculated field of sorts.
CKelDoc& Section() {
    CKelDoc& doc = tarnix::files::fuzzing::fuzzDocument();
    static const bool built = [&doc] {
        for (int x : {1000, 3000, 4000}) doc.m_SpaltenKoord.AddSortiert(x);
        for (int y : {500, 1000, 1500, 2000}) doc.m_ZeilenKoord.AddSortiert(y);
        const MATWERT luft{0.13, 2}, wand{1.0, 1}, konstant{20.0, 1}, variabel{10.0, 2}, keine{0.0, 1};
        g_ProjectMaterials.AddMaterial("aussen", "", "", &luft, &konstant, &keine, 0, 501, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 1, 1);
        g_ProjectMaterials.AddMaterial("wand", "", "", &wand, &variabel, &keine, 0, 502, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 1, 1);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) {
                g_CellMaterial[r][c] = c == 1 ? 502 : 501;
                g_CellTemperature[r][c] = c == 0 ? -5.0 : c == 1 ? 8.0 + r : 20.0;
            }
        return true;
    }();
    (void)built;
    g_pDoc = &doc;
    return doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Section();
    static const std::string folder = platform::processTempFolder();
    const std::string zuordnung = folder + "zuordnung.ini", oft = folder + "OFT.ini";
    std::ofstream(zuordnung, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
    std::vector<std::string> refused;
    WriteSurfaceTemperatures(zuordnung, oft, 20.0, -5.0, &refused);
    return 0;
}
