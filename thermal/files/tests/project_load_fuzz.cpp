// Project load: any bytes either replace the project through the staged load or leave it alone,
// and whatever was loaded saves again.
#include "thermal/files/Archive.h"
#include "thermal/files/archive_codec.h"
#include "thermal/files/tests/fuzz_document.h"
#include "thermal/model/WindowServices.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CKelDoc& doc = tarnix::files::fuzzing::fuzzDocument();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        CArchive in(CArchive::load, "fuzz.f2d", bytes);
        doc.Serialize(in);
        // the view's first cell is one a grid can have, so the drawing's cell sums stay in int
        if (g_firstColumn < 0 || g_firstColumn > tarnix::files::kMaxCells || g_firstRow < 0 ||
            g_firstRow > tarnix::files::kMaxCells)
            __builtin_trap();
        doc.m_BereichVonSpalte = doc.m_BereichVonZeile = 0;
        doc.m_BereichBisSpalte = doc.m_SpaltenKoord.GetSize() - 2;
        doc.m_BereichBisZeile = doc.m_ZeilenKoord.GetSize() - 2;
        CArchive out(CArchive::store, "fuzz.f2d");
        doc.Serialize(out);
    } catch (const platform::ArchiveError&) {
    } catch (const std::runtime_error&) { // the wrong tag
    }
    return 0;
}
