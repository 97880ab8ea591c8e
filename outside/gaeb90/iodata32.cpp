// Entry points of the GAEB 90 library; one export at a time, as the callers use it.
#include "outside/gaeb90/iodata32.h"

#include "outside/gaeb90/gaeb90_writer.h"

#include <memory>
#include <string>

namespace {

// Holds the export between the separate calls; it is empty until an opening succeeds and again
// after a completed closing.
std::unique_ptr<gaeb90::Export> g_export;

// A null pointer is read as empty text, which leaves the decision to the export: an empty path or
// mask is refused there, an empty title is not.
std::string text(const char* p) { return p ? std::string(p) : std::string(); }

// Exceptions must not cross the C interface, so any of them, such as a failed allocation, becomes
// -99, a value apart from the export's own results.
template <class F> int32_t guarded(F f) {
    try {
        return f();
    } catch (...) {
        return -99;
    }
}

int32_t openWith(const char* path, const char* mask, const char* t1, const char* t2, const char* t3,
                 const char* s1, const char* s2, int32_t charSet) {
    gaeb90::OpenData d;
    d.path = text(path);
    d.mask = text(mask);
    d.billName = text(t1);
    d.currencyCode = text(t2);
    d.currencyName = text(t3);
    d.level1Name = text(s1);
    d.level2Name = text(s2);
    d.charSetId = charSet;
    // The new export is opened before it takes the place of the held one, so a refused opening
    // leaves the current export usable.
    auto e = std::make_unique<gaeb90::Export>();
    const int32_t r = e->open(d);
    if (r == 0) g_export = std::move(e);
    return r;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t New_DaExport(void* record) {
    return guarded([&] {
        if (!record) return int32_t{-2};
        const auto* r = static_cast<const IoNewDaExportRec*>(record);
        return openWith(r->pszZielDatei, r->pszOzMaske, r->pszText1, r->pszText2, r->pszText3, r->pszStufe1,
                        r->pszStufe2, 0);
    });
}

__attribute__((visibility("default"))) int32_t New_DaExport_WithCharSetID(void* record) {
    return guarded([&] {
        if (!record) return int32_t{-2};
        // This record has an extra field before the texts, so it needs its own type. The character
        // set number is passed along, but the texts are converted just as in the other opening
        // call.
        const auto* r = static_cast<const IoNewDaExportCsRec*>(record);
        return openWith(r->pszZielDatei, r->pszOzMaske, r->pszText1, r->pszText2, r->pszText3, r->pszStufe1,
                        r->pszStufe2, r->iCharSetId);
    });
}

__attribute__((visibility("default"))) int32_t Change_HiStufe(void* record) {
    return guarded([&] {
        if (!record || !g_export) return int32_t{-2};
        const auto* r = static_cast<const IoHiStufeRec*>(record);
        return g_export->changeLevel(text(r->pszOz), r->iStufe, text(r->pszTitel));
    });
}

__attribute__((visibility("default"))) int32_t Export_Teilleistung(void* record) {
    return guarded([&] {
        if (!record || !g_export) return int32_t{-2};
        const auto* r = static_cast<const IoTeilleistungRec*>(record);
        return g_export->position(text(r->pszStufe1), text(r->pszStufe2), text(r->pszPosNr), r->iPosArt,
                                  text(r->pszEinheit), text(r->pszMenge), text(r->pszKurztext));
    });
}

__attribute__((visibility("default"))) int32_t Export_Langtext(void* record) {
    return guarded([&] {
        if (!record || !g_export) return int32_t{-2};
        // The level and position fields of the record aren't read; the text goes to the latest
        // position or remark.
        return g_export->longText(text(static_cast<const IoLangtextRec*>(record)->pszText));
    });
}

__attribute__((visibility("default"))) int32_t Export_Hinweis(void* record) {
    return guarded([&] {
        // The record must be present although its contents aren't used.
        if (!record || !g_export) return int32_t{-2};
        return g_export->remark();
    });
}

// The argument is ignored and may be null. The export is released even when closing reports an
// error, so a failed file has to be built again from a new opening.
__attribute__((visibility("default"))) int32_t Delete_DaExport(void*) {
    return guarded([&] {
        if (!g_export) return int32_t{-2};
        const int32_t r = g_export->close();
        g_export.reset();
        return r;
    });
}
}
