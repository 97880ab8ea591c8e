#include "langupdate/multilang/multilang.h"

#include "platform/codepage.h"
#include "platform/winpath.h"

#include <dlfcn.h>
#include <exception>
#include <filesystem>

langFile* glbLangFile = nullptr;
int iLanguageGlb = 1;
std::string sTitel = " mit Stringlisten";
std::string sMYID = "STRL";

bool ML_StartMultilang(const std::string& file, int language) {
    try {
        if (!glbLangFile) glbLangFile = new langFile();
        std::string path = file;
        std::error_code ec;
        if (path.empty() || !std::filesystem::exists(platform::resolvePath(path), ec))
            path = ML_getCurrentPath() + "strings.ini";
        glbLangFile->setData(language, path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ML_EndMultilang() {
    delete glbLangFile;
    glbLangFile = nullptr;
    return true;
}

bool ML_ReadComponents(MLComponent* form) {
    if (!glbLangFile || !form) return false;
    return glbLangFile->readFormStrings(form, "");
}

bool ML_WriteComponents(MLComponent* form) {
    if (!glbLangFile || !form) return false;
    return glbLangFile->writeFormStrings(form, "");
}

std::string ML_ReadString(const std::string& key) {
    if (!glbLangFile) return {};
    return glbLangFile->getString(key);
}

std::string ML_ReadStringErw(const std::string& key, int language) {
    if (!glbLangFile) return {};
    glbLangFile->setData2(language);
    return ML_ReadString(key);
}

std::u16string ML_ReadStringWS(const std::string& key) {
    if (!glbLangFile) return {};
    bool found = false;
    return glbLangFile->getWString(platform::utf8ToUtf16(key), found);
}

std::u16string ML_ReadStringErwWS(const std::string& key, int language) {
    if (!glbLangFile) return {};
    glbLangFile->setData2(language);
    return ML_ReadStringWS(key);
}

std::string ML_GetSpracheStr(int codePage, const std::u16string& text) {
    switch (codePage) {
    case 0:
    case 1252:
        return platform::utf8ToCp1252(platform::utf16ToUtf8(text));
    case 65001:
        return platform::utf16ToUtf8(text);
    default:
        return {};
    }
}

std::string ML_getCurrentPath() {
    Dl_info info{};
    std::filesystem::path module;
    if (dladdr(reinterpret_cast<void*>(&ML_getCurrentPath), &info) && info.dli_fname && *info.dli_fname)
        module = info.dli_fname;
    std::error_code ec;
    auto resolved = std::filesystem::canonical(module, ec);
    if (ec || module.empty()) resolved = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string dir = resolved.parent_path().string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}
