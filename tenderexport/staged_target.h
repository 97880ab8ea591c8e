// A tender file and its attachments are written into a private folder first and take their
// places beside the target only when the whole export succeeded: a failed export leaves no
// complete-looking file behind and keeps an earlier tender of the same name as it was.
#pragma once

#include "platform/staged_files.h"

#include <filesystem>
#include <string>

namespace lvexport {

class StagedTarget {
public:
    // target as the host gave it (Windows or native form).
    explicit StagedTarget(const std::string& target);
    // Removes the private folder with whatever is left in it.
    ~StagedTarget();
    StagedTarget(const StagedTarget&) = delete;
    StagedTarget& operator=(const StagedTarget&) = delete;

    // Longest path the GAEB libraries take for the tender file.
    static constexpr std::size_t kLibraryPathCapacity = 255;
    // False, after a message, when the target's folder is missing or cannot be written, or Path()
    // is longer than kLibraryPathCapacity; nothing has been written then.
    bool Ready() const;
    // Where the library writes the tender file: the target's file name in the private folder, so
    // that its attachments land beside it there.
    std::string Path() const { return (dir_ / target_.filename()).string(); }
    // The attachments, then the tender file, each replacing a file of its name beside the target.
    // False, after a message, when one cannot be written.
    bool Commit();

private:
    std::filesystem::path target_;
    platform::StagedFiles staging_;
    std::filesystem::path dir_;
};

} // namespace lvexport
