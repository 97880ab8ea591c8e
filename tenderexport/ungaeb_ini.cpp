#include "tenderexport/ungaeb_ini.h"

#include "platform/codepage.h"
#include "tenderexport/library_loader.h"
#include "tenderexport/zus_fnc.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lvexport {

TDlgTestGaebIniInt* DlgTestGaebIniInt = nullptr;

namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool sameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
    std::ifstream f(NativePath(path_), std::ios::binary);
    if (!f) return def;
    std::stringstream ss;
    ss << f.rdbuf();
    std::string line;
    bool inSection = false;
    while (std::getline(ss, line)) {
        const std::string t = trim(line);
        if (t.empty() || t[0] == ';') continue;
        if (t[0] == '[') {
            const auto e = t.find(']');
            inSection = e != std::string::npos && sameNoCase(trim(t.substr(1, e - 1)), section);
            continue;
        }
        const auto eq = t.find('=');
        if (inSection && eq != std::string::npos && sameNoCase(trim(t.substr(0, eq)), key)) {
            std::string v = trim(t.substr(eq + 1));
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return platform::cp1252ToUtf8(v);
        }
    }
    return def;
}

TDlgTestGaebIniInt::~TDlgTestGaebIniInt() {
    if (DlgTestGaebIniInt == this) DlgTestGaebIniInt = nullptr;
}

int32_t TDlgTestGaebIniInt::SetInstINIDaten(const std::string& iniFile, const std::string& workFolder,
                                            const std::string& target) {
    ArbeitsPfad = workFolder;
    ExePfad = HostProgramFolder();
    IniDateiName = iniFile;
    ZielDatei = target;
    std::error_code ec;
    if (!iniFile.empty() && std::filesystem::is_regular_file(NativePath(iniFile), ec)) {
        if (!IniDatei) IniDatei = std::make_unique<TIniFile>(iniFile);
        MitPflege = upper(IniDatei->ReadString("PARAM", "Mit_Pflege", "NEIN")) == "JA";
        MitHilfe = upper(IniDatei->ReadString("PARAM", "Mit_Hilfe", "NEIN")) == "JA";
        IniGelesen = true;
    }
    return -1;
}

} // namespace lvexport
