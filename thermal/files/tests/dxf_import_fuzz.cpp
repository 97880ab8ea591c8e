// DXF import: any bytes end the read without a crash, with the grid still sorted and every CAD
// line within the table.
#include "thermal/files/dxf_exchange.h"
#include "thermal/files/tests/empty_drawing.h"
#include "thermal/files/tests/fuzz_document.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/EditUtilities.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CKelDoc& doc = tarnix::files::fuzzing::fuzzDocument();
    tarnix::files::fuzzing::ClearDrawing(doc);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CHeadlessStatusFensterHost fenster; // a fresh record of status windows per input
    SetStatusFensterHost(&fenster);
    tarnix::files::ImportDxf(doc, bytes, false, size % 2 == 0);
    SetStatusFensterHost(nullptr);
    if (g_CadAnzahl < 0 || g_CadAnzahl > kMaxCadLinien) std::abort();
    const auto& v = doc.m_SpaltenKoord.Values();
    for (std::size_t i = 1; i < v.size(); ++i)
        if (v[i - 1] > v[i]) std::abort();
    return 0;
}
