// Settings holder of one export call: the paths of the call and the switches of the host's ini
// file (section "PARAM").
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lvexport {

// Reads keys of an ini file through the suite's profile functions.
class TIniFile {
public:
    explicit TIniFile(std::string path) : path_(std::move(path)) {}
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;

private:
    std::string path_;
};

class TDlgTestGaebIniInt {
public:
    TDlgTestGaebIniInt() = default;
    // Frees the ini reader and clears DlgTestGaebIniInt when it points here.
    ~TDlgTestGaebIniInt();
    TDlgTestGaebIniInt(const TDlgTestGaebIniInt&) = delete;
    TDlgTestGaebIniInt& operator=(const TDlgTestGaebIniInt&) = delete;

    // Takes the paths of the call and reads the ini switches; always -1.
    int32_t SetInstINIDaten(const std::string& iniFile, const std::string& workFolder, const std::string& target);

    std::unique_ptr<TIniFile> IniDatei;
    bool IniGelesen = false;
    bool MitPflege = false;
    bool MitHilfe = false;
    std::string ArbeitsPfad;
    std::string ExePfad;
    std::string IniDateiName;
    std::string ZielDatei;
};

extern TDlgTestGaebIniInt* DlgTestGaebIniInt;

} // namespace lvexport
