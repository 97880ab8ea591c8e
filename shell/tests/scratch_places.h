// The places a shell run takes from its environment, all under one scratch folder: the program
// folder "inst/prog/" (its DataBase beside it), the home folder with its XDG folders, the runtime
// folder of the instance lock (mode 0700) and the registry file. The shell's tests and its
// benchmarks use it, so that no run touches the real home.
#pragma once

#include "shell/file_utils.h"

#include <cstdlib>
#include <filesystem>

namespace shelltest {

// Creates the home, program and runtime folders under `root` and names them to the shell.
inline void UseScratchPlaces(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const fs::path home = root / "home", prog = root / "inst" / "prog";
    fs::create_directories(home);
    fs::create_directories(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    ::setenv("TARNIX_REGISTRY_FILE", (root / "registry").c_str(), 1);
    shellutil::SetProgramDirOverride(prog.string());
}

} // namespace shelltest
