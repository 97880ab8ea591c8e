// apptools::CRegManager: the shell's per-user settings under one product key of the registry
// store (platform/registry.h), one getter and one setter per setting, built on six typed read and
// write functions that never fail towards the caller (reads give the default, failed writes are
// dropped). The default constructor runs rewriteAll, so every setting exists with its default
// from the first start on; the root-key constructor runs no pass.
//
// Product key "\Software\solvanq\Fenolux 2.0"; below it "\Options", "\Options\FirmData", the
// value "LocalUserDir", "\DesktopSettings" (window placement), "updcfg" (update check) and
// "orvane3d\settings" (3D view). Strings are stored as UTF-8 (the store's own text form), so the
// euro sign default survives on every system.
#pragma once

#include <string>

#include "platform/registry.h"

namespace apptools {

// Root keys. The store holds the current user's keys only.
enum class HKEY { CurrentUser };

using platform::kProductKey;
inline constexpr const char* kOptionsKey = "\\Options";
inline constexpr const char* kFirmDataKey = "\\Options\\FirmData";
// The application key the shell passes to the update check.
inline constexpr const char* kUpdateAppKey = "solvanq\\Fenolux 2.0";

class CRegManager {
public:
    CRegManager();                   // HKEY_CURRENT_USER, then rewriteAll
    explicit CRegManager(HKEY root); // no pass
    void setRootKey(HKEY root) { m_root = root; }

    void rewriteAll();

    int getLanguage();
    void setLanguage(int v);
    int getDBType();
    void setDBType(int v);
    std::string getDBNameBase();
    void setDBNameBase(const std::string& v);
    std::string getDBNameUser();
    void setDBNameUser(const std::string& v);
    std::string getFirmName();
    void setFirmName(const std::string& v);
    std::string getFirmAdd1();
    void setFirmAdd1(const std::string& v);
    std::string getFirmAdd2();
    void setFirmAdd2(const std::string& v);
    std::string getFirmFon();
    void setFirmFon(const std::string& v);
    std::string getFirmFax();
    void setFirmFax(const std::string& v);
    std::string getFirmWeb();
    void setFirmWeb(const std::string& v);
    bool getUseLastProject();
    void setUseLastProject(bool v);
    int getLastProjectID();
    void setLastProjectID(int v);
    double getMwst();
    void setMwst(double v);
    int getSaleArea();
    void setSaleArea(int v);
    std::string getLocalUserDir();
    void setLocalUserDir(const std::string& v);
    bool getDocumentHeader();
    void setDocumentHeader(bool v);
    int getPixelWidthPos();
    void setPixelWidthPos(int v);
    std::string getCurrencyName();
    void setCurrencyName(const std::string& v);
    std::string getCurrencySymbol();
    void setCurrencySymbol(const std::string& v);
    bool getUpdateAtProgStart();
    void setUpdateAtProgStart(bool v);

    // Typed access: key is a path below the root ("\Software\..."), name the value's name.
    int readInt(const std::string& key, const std::string& name, int def);
    void writeInt(const std::string& key, const std::string& name, int v);
    double readFloat(const std::string& key, const std::string& name, double def);
    void writeFloat(const std::string& key, const std::string& name, double v);
    std::string readString(const std::string& key, const std::string& name, const std::string& def);
    void writeString(const std::string& key, const std::string& name, const std::string& v);

private:
    int getInt(const char* sub, const char* name, int def);
    void setInt(const char* sub, const char* name, int v);
    std::string getStr(const char* sub, const char* name, const char* def);
    void setStr(const char* sub, const char* name, const std::string& v);

    HKEY m_root = HKEY::CurrentUser;
};

} // namespace apptools
