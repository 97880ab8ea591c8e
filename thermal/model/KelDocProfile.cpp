// The document's settings in the program's profile file and the application switches in option.ini.
#include <filesystem>
#include <string>

#include "platform/profile.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"

namespace {
// The framework keeps an ini file named after the program; a bare name lies in the profile folder.
std::string s_profilePath = "tarnix2.ini";
const char* const kSettings = "Settings";

int LeseInt(const char* key, int def) {
    return platform::getPrivateProfileInt(kSettings, key, def, s_profilePath);
}

void SchreibeInt(const char* key, int value) {
    platform::writePrivateProfileString(kSettings, key, std::to_string(value), s_profilePath);
}
} // namespace

std::string GetProfilePath() {
    return s_profilePath;
}

// Affects later reads and writes only; a document that already exists keeps the settings it has
// loaded.
void SetProfilePath(const std::string& path) {
    s_profilePath = path;
}

std::string ProfilePathIn(const std::string& folder) {
    namespace fs = std::filesystem;
    const std::string name = "tarnix2.ini";
    fs::path dir(folder);
    // Without this step the name joined below would equal the proper profile path, and the
    // misplaced file would not be found.
    if (!dir.has_filename()) dir = dir.parent_path(); // "a/b/" names the folder b as well
    const fs::path profile = dir / name;
    // Joined as text without a separator on purpose: folder "a/b" gives "a/btarnix2.ini", beside
    // the folder.
    const fs::path misplaced = dir.string() + name;
    std::error_code ec;
    // An existing profile wins and is not overwritten. The error-code overloads keep file system
    // failures from throwing; the same path is returned whether or not the move worked.
    if (!fs::exists(profile, ec) && fs::is_regular_file(misplaced, ec)) {
        fs::create_directories(dir, ec);
        fs::rename(misplaced, profile, ec);
    }
    return profile.string();
}

// The defaults repeat the member initialisers in the class, so change both together.
void CKelDoc::LeseProfil() {
    // Kept as read: a 2 would be written back unchanged but counts as off, since only 1 switches
    // autosave on.
    m_Autosave = LeseInt("Autosave", 0);
    m_DivBMP = LeseInt("DivBMP", 3);
    m_SaveBMP = LeseInt("SaveBMP", 1);
    m_MaxRandom = LeseInt("MaxRandom", 50);
    m_MinRandom = LeseInt("MinRandom", -50);
    m_MaxRandom_Druck = LeseInt("MaxRandom_Druck", 20000);
    m_SaveBAK = LeseInt("SaveBAK", 1);
}

void CKelDoc::SchreibeProfil() const {
    SchreibeInt("Autosave", m_Autosave);
    SchreibeInt("DivBMP", m_DivBMP);
    SchreibeInt("SaveBMP", m_SaveBMP);
    SchreibeInt("MaxRandom", m_MaxRandom);
    SchreibeInt("MinRandom", m_MinRandom);
    // Read in every edition but written only here, so other editions leave a stored entry as it
    // is.
    if (g_moistureEdition) SchreibeInt("MaxRandom_Druck", m_MaxRandom_Druck);
    SchreibeInt("SaveBAK", m_SaveBAK);
}

void CKelApp::SchreibeOptionen() const {
    const std::string ini = m_ProgrammOrdner + g_strOptionIni;
    platform::writePrivateProfileString("Optionen", "FeuchteRechnen", g_FeuchteRechnen ? "1" : "0", ini);
    platform::writePrivateProfileString("Optionen", "RechnenAlt", g_RechnenAlt ? "1" : "0", ini);
}
