// Reads arbitrary bytes as a language file, looks a few keys up, writes the list and reads the
// written bytes again: none of it may crash or read past the input.
#include "langupdate/multilang/langfile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    langFile lf;
    lf.readBytes(bytes);
    bool found = false;
    for (unsigned language : {0u, 1u, 2u})
        for (std::u16string_view key : {u"", u"1", u"k", u"ML_FORMS|T|B|C|0"})
            lf.getWString(language, key, found);
    if (!lf.getVecTextsRef().empty()) {
        const auto& first = *lf.getVecTextsRef()[0].rec;
        lf.getWString(static_cast<unsigned>(first.language), first.key, found);
        if (!found) __builtin_trap();
    }
    const std::string written = lf.fileBytes();
    langFile again;
    again.readBytes(written);
    return 0;
}
