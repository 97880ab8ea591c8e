// DXF import: any bytes go through both passes (layers, then entities, mirrored) into a new project.
#include "thermal/files/document_files.h"
#include "thermal/files/dxf_exchange.h"
#include "thermal/files/tests/fuzz_document.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CKelDoc& doc = tarnix::files::fuzzing::fuzzDocument();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tarnix::files::NewProject(doc);
    (void)tarnix::files::ImportDxf(doc, bytes, false, true);
    return 0;
}
