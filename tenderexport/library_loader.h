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
};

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
