// The catalogue and the scripts as the catalogue editors read them: any bytes taken as
// "TarnixZKW.def" run the whole cascade of the classification, and taken as a detail's script
// fill the rows of the user window and go through its value check; nothing is raised and no row
// or level goes past its end.
#include <cstdint>
#include <string>

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/catalogue/catalogue_user.h"
#include "thermal/catalogue/detail_classification.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"

namespace {

struct Fixture {
    Fixture() {
        platform::setHostServices(&host);
        dir = platform::processTempFolder();
        SetProgrammPfad(dir);
        const MATWERT solid{1.0, 1}, air{0.13, 2}, t{10.0, 2}, p1{0, 1};
        g_ProjectMaterials.AddMaterial("Beton", "", "", &solid, &t, &p1, 0, 11, 0, 0, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       1, 0);
        g_ProjectMaterials.AddMaterial("Luft", "", "", &air, &t, &p1, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    }
    platform::RecordingHostServices host;
    std::string dir;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    platform::writeFileReplacing(f.dir + "TarnixZKW.def", bytes);
    CEditorZKW_Art art;
    art.OnInitDialog();
    for (int e = 0; e < CEditorZKW_Art::kEbenen; ++e)
        for (int i = 0; i < static_cast<int>(art.m_Ebenen[e].eintraege.size()) && i < 3; ++i)
            art.OnSelChange(e, i);

    CEditorZKW_User user(nullptr, f.dir + "i_x.f2d");
    user.m_pZkw->m_DefZeilen = art.m_KatalogZeilen;
    user.FillFromScript();
    for (auto& z : user.m_Materialien)
        z.wert1 = bytes.substr(0, 12);
    user.m_Exit = [](int) {};
    user.TakeValues();
    f.host.clear();
    return 0;
}
