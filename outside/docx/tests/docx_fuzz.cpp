// Opens arbitrary bytes as a Word document and runs the report's operations on what opens.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "outside/docx/docx_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        docx::Document d = docx::Document::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
        d.ReplaceAll("[date]", "31.12.2026");
        if (auto t = d.AddTableAtBookmark("material", 2, 3)) t->InsertText(2, 3, "x\ny");
        d.InsertTextAtBookmark("picture", "-");
        (void)d.ToBytes();
    } catch (const docx::DocxError&) {
    }
    return 0;
}
