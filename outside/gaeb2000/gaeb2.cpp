// Entry points of the GAEB 2000 library.
#include "outside/gaeb2000/gaeb2.h"

#include "outside/gaeb2000/gaeb2000_writer.h"

#include <filesystem>
#include <map>
#include <memory>

namespace {

// Owns the open exports by id. Ids start at 1, which leaves 0 free to report a failed open.
std::map<int32_t, std::unique_ptr<gaeb2000::Export>> g_instances;
int32_t g_next = 1;

} // namespace

extern "C" {

// No exception may cross the C interface, so each entry point turns one into a return value. A
// path without a folder part skips the folder check.
__attribute__((visibility("default"))) int32_t OpenExportInstance(G2kGaeb* record) {
    try {
        if (!record) return 0;
        const std::string path = record->pszDatei ? record->pszDatei : "";
        std::error_code ec;
        const auto dir = std::filesystem::path(path).parent_path();
        if (path.empty() || record->iEins != 1 || (!dir.empty() && !std::filesystem::is_directory(dir, ec))) {
            record->iResult = -1;
            return 0;
        }
        const int32_t id = g_next++;
        // Ids are not handed out again, so the id of a closed instance is answered with -1 and
        // cannot reach a newer export.
        g_instances[id] = std::make_unique<gaeb2000::Export>(path);
        record->iResult = 0;
        return id;
    } catch (...) {
        return 0;
    }
}

__attribute__((visibility("default"))) int32_t ExportInstanceData(int32_t instance, int32_t kind, int32_t,
                                                                  int32_t, void* record) {
    try {
        const auto it = g_instances.find(instance);
        if (it == g_instances.end()) return -1;
        const int32_t r = it->second->data(kind, record);
        // Works for every kind because each record begins with its result word.
        if (record) static_cast<int32_t*>(record)[0] = r;
        return r;
    } catch (...) {
        return -99;
    }
}

__attribute__((visibility("default"))) int32_t CloseExportInstance(int32_t instance) {
    try {
        const auto it = g_instances.find(instance);
        if (it == g_instances.end()) return -1;
        const int32_t r = it->second->close();
        // Removes the instance even when the write failed; a second close with this id returns -1.
        g_instances.erase(it);
        return r;
    } catch (...) {
        return -99;
    }
}
}
