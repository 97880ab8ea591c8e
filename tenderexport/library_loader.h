// Run-time loading of the outside GAEB libraries. The loader is a seam: tests put a recording fake
// or a failing loader in its place.
#pragma once

#include <string>
#include <string_view>

namespace lvexport {

class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    // Null when the library cannot be loaded.
    virtual void* Load(const std::string& path) = 0;
    // Null when the library has no such entry point.
    virtual void* Symbol(void* handle, const char* name) = 0;
    virtual void Unload(void* handle) = 0;
    // Why the last Load of `path` failed, as the platform's loader said it (empty when it says
    // nothing); the default for loaders that keep no reason.
    virtual std::string LastLoadError() const { return {}; }
};

// A load failure as the export reports it: an error number of the platform (ENOENT for a file
// that is not there, EACCES for one that may not be read, ENOEXEC for a file that is no library of
// this platform) and the loader's reason.
struct LoadFailure {
    int code = 0;
    std::string reason;
};
LoadFailure DescribeLoadFailure(const std::string& path, const LibraryLoader& loader);

// The loader in use: the dlopen one unless a test set another.
LibraryLoader& CurrentLibraryLoader();
// Sets the loader; null restores the dlopen one. The caller keeps ownership.
void SetLibraryLoader(LibraryLoader* loader);

// The file of a library named in Windows form, such as "K:\x\IODATA32.DLL": the folder in native
// form and the name in lower case with ".so" in place of ".DLL" ("/x/iodata32.so").
std::string NativeLibraryFile(const std::string& windowsPath);

// Folder of the outside GAEB libraries, ending with a separator: the folder set by
// SetGaebLibraryFolder, else the environment variable LVEXPORT_GAEB_DIR, else the folder of the
// module that holds the export.
std::string GaebLibraryFolder();
void SetGaebLibraryFolder(const std::string& folder);

// Folder of the host program's file, ending with a separator.
std::string HostProgramFolder();

} // namespace lvexport
