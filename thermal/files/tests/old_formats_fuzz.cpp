// Old binary .iso reader and the predecessor's reader, through the document's import.
#include "thermal/files/iso_document.h"
#include "thermal/files/tests/fuzz_document.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CKelDoc& doc = tarnix::files::fuzzing::fuzzDocument();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (tarnix::files::LadeAltesFormat(doc, "fuzz.iso", bytes))
        (void)tarnix::files::writeIsoProject(tarnix::files::captureIsoProject(
            doc, 0, 0, doc.m_SpaltenKoord.GetZellenAnzahl(), doc.m_ZeilenKoord.GetZellenAnzahl()));
    return 0;
}
