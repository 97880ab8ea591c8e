// The shell's settings: typed reads and writes on the registry store and the settings pass.
#include "shell/reg_manager.h"

#include "platform/registry.h"

#include <cstring>

namespace apptools {

namespace {

platform::RegistryStore& store() {
    static platform::RegistryStore s; // the default file at the time of each call
    return s;
}

std::string fullKey(const char* sub) {
    return std::string(kProductKey) + sub;
}

} // namespace

CRegManager::CRegManager() {
    rewriteAll();
}

CRegManager::CRegManager(HKEY root) : m_root(root) {}

int CRegManager::readInt(const std::string& key, const std::string& name, int def) {
    const auto v = store().value(key, name);
    if (!v || v->type != platform::RegistryType::DWord) return def;
    return static_cast<int>(v->dword);
}

void CRegManager::writeInt(const std::string& key, const std::string& name, int v) {
    store().setDWord(key, name, static_cast<std::uint32_t>(v)); // creates the key when missing
}

double CRegManager::readFloat(const std::string& key, const std::string& name, double def) {
    const auto v = store().value(key, name);
    if (!v || v->type != platform::RegistryType::Binary || v->bytes.size() != sizeof(double)) return def;
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | v->bytes[static_cast<std::size_t>(i)];
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

void CRegManager::writeFloat(const std::string& key, const std::string& name, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    std::vector<std::uint8_t> bytes(8);
    for (std::size_t i = 0; i < 8; ++i)
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i)); // little-endian
    store().setBinary(key, name, bytes);
}

std::string CRegManager::readString(const std::string& key, const std::string& name, const std::string& def) {
    const auto v = store().value(key, name);
    if (!v || v->type != platform::RegistryType::String || v->text.empty()) return def;
    return v->text;
}

void CRegManager::writeString(const std::string& key, const std::string& name, const std::string& v) {
    store().setString(key, name, v);
}

int CRegManager::getInt(const char* sub, const char* name, int def) {
    m_root = HKEY::CurrentUser;
    return readInt(fullKey(sub), name, def);
}

void CRegManager::setInt(const char* sub, const char* name, int v) {
    m_root = HKEY::CurrentUser;
    writeInt(fullKey(sub), name, v);
}

std::string CRegManager::getStr(const char* sub, const char* name, const char* def) {
    m_root = HKEY::CurrentUser;
    return readString(fullKey(sub), name, def);
}

void CRegManager::setStr(const char* sub, const char* name, const std::string& v) {
    m_root = HKEY::CurrentUser;
    writeString(fullKey(sub), name, v);
}

// clang-format off
int CRegManager::getLanguage() { return getInt(kOptionsKey, "Language", 1); }
void CRegManager::setLanguage(int v) { setInt(kOptionsKey, "Language", v); }
int CRegManager::getDBType() { return getInt(kOptionsKey, "DBType", 2); }
void CRegManager::setDBType(int v) { setInt(kOptionsKey, "DBType", v); }
std::string CRegManager::getDBNameBase() { return getStr(kOptionsKey, "DBNameBase", ""); }
void CRegManager::setDBNameBase(const std::string& v) { setStr(kOptionsKey, "DBNameBase", v); }
std::string CRegManager::getDBNameUser() { return getStr(kOptionsKey, "DBNameUser", ""); }
void CRegManager::setDBNameUser(const std::string& v) { setStr(kOptionsKey, "DBNameUser", v); }
std::string CRegManager::getFirmName() { return getStr(kFirmDataKey, "FirmName", ""); }
void CRegManager::setFirmName(const std::string& v) { setStr(kFirmDataKey, "FirmName", v); }
std::string CRegManager::getFirmAdd1() { return getStr(kFirmDataKey, "FirmAdd1", ""); }
void CRegManager::setFirmAdd1(const std::string& v) { setStr(kFirmDataKey, "FirmAdd1", v); }
std::string CRegManager::getFirmAdd2() { return getStr(kFirmDataKey, "FirmAdd2", ""); }
void CRegManager::setFirmAdd2(const std::string& v) { setStr(kFirmDataKey, "FirmAdd2", v); }
std::string CRegManager::getFirmFon() { return getStr(kFirmDataKey, "FirmFon", ""); }
void CRegManager::setFirmFon(const std::string& v) { setStr(kFirmDataKey, "FirmFon", v); }
std::string CRegManager::getFirmFax() { return getStr(kFirmDataKey, "FirmFax", ""); }
void CRegManager::setFirmFax(const std::string& v) { setStr(kFirmDataKey, "FirmFax", v); }
std::string CRegManager::getFirmWeb() { return getStr(kFirmDataKey, "FirmWeb", ""); }
void CRegManager::setFirmWeb(const std::string& v) { setStr(kFirmDataKey, "FirmWeb", v); }
bool CRegManager::getUseLastProject() { return getInt(kOptionsKey, "UseLastProject", 1) != 0; }
void CRegManager::setUseLastProject(bool v) { setInt(kOptionsKey, "UseLastProject", v ? 1 : 0); }
int CRegManager::getLastProjectID() { return getInt(kOptionsKey, "LastProjectID", 1); }
void CRegManager::setLastProjectID(int v) { setInt(kOptionsKey, "LastProjectID", v); }
double CRegManager::getMwst() { m_root = HKEY::CurrentUser; return readFloat(fullKey(kOptionsKey), "Mwst", 19.0); }
void CRegManager::setMwst(double v) { m_root = HKEY::CurrentUser; writeFloat(fullKey(kOptionsKey), "Mwst", v); }
int CRegManager::getSaleArea() { return getInt(kOptionsKey, "SaleArea", 44); }
void CRegManager::setSaleArea(int v) { setInt(kOptionsKey, "SaleArea", v); }
std::string CRegManager::getLocalUserDir() { return getStr("", "LocalUserDir", ""); }
void CRegManager::setLocalUserDir(const std::string& v) { setStr("", "LocalUserDir", v); }
bool CRegManager::getDocumentHeader() { return getInt(kOptionsKey, "DocumentHeader", 1) != 0; }
void CRegManager::setDocumentHeader(bool v) { setInt(kOptionsKey, "DocumentHeader", v ? 1 : 0); }
int CRegManager::getPixelWidthPos() { return getInt(kOptionsKey, "PixelWidthPos", 2); }
void CRegManager::setPixelWidthPos(int v) { setInt(kOptionsKey, "PixelWidthPos", v); }
std::string CRegManager::getCurrencyName() { return getStr(kOptionsKey, "CurrencyName", "EUR"); }
void CRegManager::setCurrencyName(const std::string& v) { setStr(kOptionsKey, "CurrencyName", v); }
std::string CRegManager::getCurrencySymbol() { return getStr(kOptionsKey, "CurrencySymbol", "\u20AC"); }
void CRegManager::setCurrencySymbol(const std::string& v) { setStr(kOptionsKey, "CurrencySymbol", v); }
bool CRegManager::getUpdateAtProgStart() { return getInt(kOptionsKey, "UpdateAtProgStart", 1) != 0; }
void CRegManager::setUpdateAtProgStart(bool v) { setInt(kOptionsKey, "UpdateAtProgStart", v ? 1 : 0); }
// clang-format on

void CRegManager::rewriteAll() {
    setLanguage(getLanguage());
    setDBType(getDBType());
    setDBNameBase(getDBNameBase());
    setDBNameUser(getDBNameUser());
    setFirmName(getFirmName());
    setFirmAdd1(getFirmAdd1());
    setFirmAdd2(getFirmAdd2());
    setFirmFon(getFirmFon());
    setFirmFax(getFirmFax());
    setFirmWeb(getFirmWeb());
    setUseLastProject(getUseLastProject());
    setLastProjectID(getLastProjectID());
    setMwst(getMwst());
    setSaleArea(getSaleArea());
    setLocalUserDir(getLocalUserDir());
    setDocumentHeader(getDocumentHeader());
    setPixelWidthPos(getPixelWidthPos());
    setCurrencyName(getCurrencyName());
    setCurrencySymbol(getCurrencySymbol());
}

} // namespace apptools
