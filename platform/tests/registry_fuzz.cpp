// Feeds arbitrary bytes to the registry store as its file: every key and value is enumerated and
// read, then one change is written.
#include "platform/host_services.h"
#include "platform/registry.h"
#include "platform/winpath.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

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
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    sink.str({});
    platform::RegistryStore store(file);
    {
        const platform::RegistryReadBatch batch;
        walk(store, "", 0);
    }
    store.setString("fuzz\\key", "name", "value");
    return 0;
}
