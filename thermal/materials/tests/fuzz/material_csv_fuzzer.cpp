// Any bytes as a material CSV file: parse, import into an empty database and export again.
#include "thermal/materials/material_csv.h"

#include "thermal/model/Material.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    g_DatabaseMaterials.RemoveAll();
    const materials::CsvImportResult result = materials::ImportMaterialsCsvBytes(bytes);
    if (result.added != g_DatabaseMaterials.GetSize())
        __builtin_trap();
    (void)materials::MaterialsCsvBytes();
    g_DatabaseMaterials.RemoveAll();
    return 0;
}
