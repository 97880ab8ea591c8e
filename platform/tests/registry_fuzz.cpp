// Feeds arbitrary bytes to the registry store as its file: every key and value is enumerated and
// read, then one change is written.
#include "platform/host_services.h"
#include "platform/registry.h"
#include "platform/winpath.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {
void walk(platform::RegistryStore& store, const std::string& path, int depth) {
    if (depth > 8) return;
    for (const std::string& v : store.valueNames(path).value_or(std::vector<std::string>{}))
        store.value(path, v);
    for (const std::string& k : store.subkeyNames(path).value_or(std::vector<std::string>{}))
        walk(store, path.empty() ? k : path + "\\" + k, depth + 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::ostringstream sink;
    static platform::HeadlessHostServices quiet(&sink);
    platform::setHostServices(&quiet);
    static const std::string file = platform::processTempFolder() + "fuzz-registry";
    // replaced as the store's writers replace it: a new file, which the store reads anew
    platform::writeFileReplacing(file, std::string_view(reinterpret_cast<const char*>(data), size));
    sink.str({});
    platform::RegistryStore store(file);
    walk(store, "", 0);
    store.setString("fuzz\\key", "name", "value");
    return 0;
}
