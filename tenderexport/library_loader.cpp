/*
 * Locates and opens the GAEB libraries. Calls go through a replaceable loader, by default one
 * built on dlopen, while the helpers turn a Windows library path into a native file name and find
 * the folder to search.
 */
#include "tenderexport/library_loader.h"

#include "platform/winpath.h"
#include "tenderexport/zus_fnc.h"

#include <cctype>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>
#include <filesystem>

namespace lvexport {
namespace {

class DlLoader : public LibraryLoader {
public:
    void* Load(const std::string& path) override {
        // RTLD_NOW makes a missing symbol fail here rather than at a later call. The error text is
        // fetched at once, since the next dl call may replace it.
        void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        const char* why = h ? nullptr : dlerror();
        m_lastError = why ? why : "";
        return h;
    }
    std::string LastLoadError() const override { return m_lastError; }
    void* Symbol(void* handle, const char* name) override { return handle ? dlsym(handle, name) : nullptr; }
    void Unload(void* handle) override {
        if (handle) dlclose(handle);
    }

private:
    std::string m_lastError;
};

DlLoader g_dlLoader;
LibraryLoader* g_loader = nullptr;
std::string g_gaebFolder;

std::string withSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

} // namespace

LibraryLoader& CurrentLibraryLoader() { return g_loader ? *g_loader : g_dlLoader; }

// Only the pointer is kept: the loader must live as long as it is set, and null brings back the
// default.
void SetLibraryLoader(LibraryLoader* loader) { g_loader = loader; }

LoadFailure DescribeLoadFailure(const std::string& path, const LibraryLoader& loader) {
    LoadFailure f;
    // A readable file that still did not load counts as ENOEXEC; otherwise the code is why access
    // failed, such as ENOENT.
    f.code = ::access(path.c_str(), R_OK) == 0 ? ENOEXEC : errno;
    f.reason = loader.LastLoadError();
    if (f.reason.empty()) f.reason = std::strerror(f.code);
    return f;
}

// Only the file name changes: IODATA32.DLL becomes iodata32.so, while the folder keeps its case.
std::string NativeLibraryFile(const std::string& windowsPath) {
    const std::string p = NativePath(windowsPath);
    const auto slash = p.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0) name.replace(name.size() - 4, 4, ".so");
    return folder + name;
}

void SetGaebLibraryFolder(const std::string& folder) { g_gaebFolder = folder; }

// The first hit wins: the folder set by the host, the environment variable, the folder of the
// module holding this function, then the current one.
std::string GaebLibraryFolder() {
    if (!g_gaebFolder.empty()) return withSeparator(NativePath(g_gaebFolder));
    if (const char* env = std::getenv("LVEXPORT_GAEB_DIR"); env && *env) return withSeparator(env);
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&GaebLibraryFolder), &info) && info.dli_fname) {
        std::error_code ec;
        const auto p = std::filesystem::absolute(info.dli_fname, ec);
        if (!ec) return withSeparator(p.parent_path().string());
    }
    return "./";
}

std::string HostProgramFolder() { return platform::programFolder(); }

} // namespace lvexport
