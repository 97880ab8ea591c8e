// Language files and sprache.ini from outside: the input is split at the first two NUL bytes into
// sprache.ini, the language file and a text to translate.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/winpath.h"
#include "thermal/model/Localisation.h"

namespace {
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = platform::processTempFolder();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string teile[3];
    std::size_t anfang = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t ende = i < 2 ? input.find('\0', anfang) : std::string::npos;
        teile[i] = input.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
        if (ende == std::string::npos) {
            anfang = input.size();
        } else {
            anfang = ende + 1;
        }
    }
    SetLanguageProgramArgument(folder + "tarnix2");
    Write(folder + "sprache.ini", teile[0]);
    Write(folder + "lang.lng", teile[1]);
    std::vector<std::string> namen;
    ReadLanguageList(namen);
    (void)ReadCurrentLanguage();
    (void)TranslateCompound(teile[2]);
    (void)TranslateMenuItemText(teile[2]);
    (void)TranslateControlText(teile[2]);
    // translated formats are formatted with the German format's arguments
    (void)platform::formatC(TranslateFormat("*** %3d. LAUF ***").c_str(), 7);
    (void)platform::formatC(TranslateFormat("relax: %-13.2f").c_str(), 1.5);
    (void)platform::formatC(TranslateFormat("Zelle (%d,%-d) ist mit keinem Material gefuellt!").c_str(), 3, 4);
    return 0;
}
