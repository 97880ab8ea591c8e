// Any bytes as a material database file: classify, parse and write back.
#include "thermal/materials/material_db_file.h"

#include "thermal/model/Material.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<CMATERIAL> records;
    // Unrecognised bytes leave records empty; the empty list must still serialise, to a header of
    // kDbHeaderSize bytes and nothing after it.
    switch (materials::ClassifyDbFile(bytes)) {
    case materials::DbFileKind::Current: records = materials::ParseCurrentDb(bytes); break;
    case materials::DbFileKind::OldLayout: records = materials::ParseOldDb(bytes); break;
    case materials::DbFileKind::Unknown: break;
    }
    // Addresses into records stay valid because the vector no longer grows.
    std::vector<const CMATERIAL*> pointers;
    for (const CMATERIAL& m : records)
        pointers.push_back(&m);
    const std::string written = materials::SerializeDb(pointers);
    // Trapping ends the process, which the fuzzer reports as a crash with its input.
    if (written.size() != materials::kDbHeaderSize + materials::kRecordSize * records.size())
        __builtin_trap();
    return 0;
}
