// The private folder of one export under the process's temporary folder, and the move of its
// files beside the target with the platform's safe replacement.
#include "tenderexport/staged_target.h"

#include "platform/winpath.h"
#include "tenderexport/zus_fnc.h"

#include <unistd.h>

#include <vector>

namespace lvexport {
namespace fs = std::filesystem;

StagedTarget::StagedTarget(const std::string& target) : target_(NativePath(target)), staging_("tender"), dir_(staging_.Folder()) {}

StagedTarget::~StagedTarget() = default;

bool StagedTarget::Ready() const {
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec) || ::access(folder.c_str(), W_OK | X_OK) != 0) {
        Message__Dlg("Der Zielordner \"" + folder.string() + "\" fehlt oder kann nicht beschrieben werden.", mtError,
                     mbOK);
        return false;
    }
    // both GAEB libraries take the path in a buffer of 255 characters: cut, it names another file
    if (Path().size() > kLibraryPathCapacity) {
        Message__Dlg("Der Dateiname " + target_.filename().string() + " ist zu lang für die GAEB-Bibliothek.", mtError,
                     mbOK);
        return false;
    }
    if (target_.filename().empty() || !fs::is_directory(dir_, ec)) {
        Message__Dlg("Die Ausschreibung " + target_.string() + " kann nicht geschrieben werden.", mtError, mbOK);
        return false;
    }
    return true;
}

bool StagedTarget::Commit() {
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    const fs::path tender = dir_ / target_.filename();
    std::vector<fs::path> attachments;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec))
        if (it->path() != tender && it->is_regular_file()) attachments.push_back(it->path());
    try {
        // the tender names its attachments: they are in place before it is
        for (const fs::path& a : attachments) platform::writeFileReplacing(folder / a.filename(), platform::readFileBytes(a));
        platform::writeFileReplacing(target_, platform::readFileBytes(tender));
    } catch (const platform::FileError& e) {
        Message__Dlg("Die Ausschreibung " + target_.string() + " kann nicht geschrieben werden:\n" + e.what(), mtError,
                     mbOK);
        return false;
    }
    return true;
}

} // namespace lvexport
