// The stored window placement is text from the registry file, which any program may write.
#include "shell/win_pos.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto pos = shellpos::parseWindowPos(text)) {
        const auto again = shellpos::parseWindowPos(shellpos::formatWindowPos(*pos));
        if (!again || again->left != pos->left || again->state != pos->state) __builtin_trap();
    }
    return 0;
}
