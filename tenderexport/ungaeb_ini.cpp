/*
 * Takes over the paths of one export call and reads its two yes/no switches from the host's ini
 * file, going through TIniFile to the suite's profile functions.
 */
#include "tenderexport/ungaeb_ini.h"

#include "platform/profile.h"
#include "tenderexport/library_loader.h"
#include "tenderexport/zus_fnc.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lvexport {

// Does not own its object; the code here only clears it.
TDlgTestGaebIniInt* DlgTestGaebIniInt = nullptr;

namespace {



std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
    return platform::readProfileString(section, key, def, path_);
}

TDlgTestGaebIniInt::~TDlgTestGaebIniInt() {
    // Compared first, so destroying a second holder leaves a pointer to another one intact.
    if (DlgTestGaebIniInt == this) DlgTestGaebIniInt = nullptr;
}

int32_t TDlgTestGaebIniInt::SetInstINIDaten(const std::string& iniFile, const std::string& workFolder,
                                            const std::string& target) {
    ArbeitsPfad = workFolder;
    ExePfad = HostProgramFolder();
    IniDateiName = iniFile;
    ZielDatei = target;
    std::error_code ec;
    // Without a regular file the switches and IniGelesen keep their values, false on a new object.
    if (!iniFile.empty() && std::filesystem::is_regular_file(NativePath(iniFile), ec)) {
        if (!IniDatei) IniDatei = std::make_unique<TIniFile>(iniFile);
        // Only "JA" in any case switches on; a missing key falls back to "NEIN".
        MitPflege = upper(IniDatei->ReadString("PARAM", "Mit_Pflege", "NEIN")) == "JA";
        MitHilfe = upper(IniDatei->ReadString("PARAM", "Mit_Hilfe", "NEIN")) == "JA";
        IniGelesen = true;
    }
    return -1;
}

} // namespace lvexport
