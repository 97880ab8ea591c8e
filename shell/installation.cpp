// Readers of the version file, the web addresses and the database login of the installation.
#include "shell/installation.h"

#include "shell/file_utils.h"

#include "platform/process.h"
#include "platform/profile.h"
#include "platform/winpath.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace shellinst {

namespace {

// Reads the small settings files that belong to the installation and hands their values on as
// plain strings. Paths are built in Windows style and resolved for the disk before the profile
// reader is asked key by key, and nothing is kept here between calls. A missing version or address
// file simply gives empty values, while the database login is refused with a German reason unless
// the file, its folder and both values pass their checks.
std::string versionFile() {
    return shellutil::GetModuleDir() + "version.cfg";
}

std::string profilePath(const std::string& file) {
    return platform::resolvePath(file);
}

} // namespace

std::string ReadVersionId() {
    if (!shellutil::FileExistsW(versionFile())) return {};
    return platform::readProfileString("VERSINFO", "versid", "0", profilePath(versionFile()));
}

// Both strings are cleared first, so that whatever the caller left in them does not pass for a
// version when the file is missing.
void ReadVersionInfo(std::string& versionId, std::string& releaseDate) {
    versionId.clear();
    releaseDate.clear();
    if (!shellutil::FileExistsW(versionFile())) return;
    versionId = platform::readProfileString("VERSINFO", "versid", "", profilePath(versionFile()));
    releaseDate = platform::readProfileString("VERSINFO", "reldate", "", profilePath(versionFile()));
}

// "2.1" and "May" give "Version: 2.1 / May", "2.1" alone gives "Version: 2.1". Two empty parts
// give an empty line without the prefix, which lets the imprint hide its label.
std::string VersionLine(const std::string& versionId, const std::string& releaseDate) {
    std::string line = versionId;
    if (!versionId.empty() && !releaseDate.empty()) line += " / ";
    line += releaseDate;
    return line.empty() ? line : "Version: " + line;
}

WebAddresses ReadWebAddresses() {
    const std::string file = profilePath(shellutil::GetModuleDir() + "solvanq.ini");
    WebAddresses w;
    if (!shellutil::FileExistsW(file)) return w;
    w.homepage = platform::readProfileString("INTERNET", "Homepage", "", file);
    w.updateInfo = platform::readProfileString("INTERNET", "UpdateInfo", "", file);
    w.updatePage = platform::readProfileString("INTERNET", "UpdatePage", "", file);
    w.makerHomepage = platform::readProfileString("INTERNET", "MakerHomepage", "", file);
    return w;
}

bool OpenWebAddress(const std::string& url) {
    return platform::openWebAddress(url);
}

std::string DatabaseLoginFile() {
    return shellutil::GetParentFolder() + "DataBase\\connect.ini";
}

// The checks run before any login value is read, and `problem` is written only on failure.
std::optional<DatabaseLogin> ReadDatabaseLogin(std::string* problem) {
    auto fail = [&](std::string why) -> std::optional<DatabaseLogin> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    const std::string file = platform::resolvePath(DatabaseLoginFile());
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return fail("Die Datei " + file + " mit den Anmeldedaten fehlt.");
    // The mask covers the last octal digit of the mode: 0640 passes, 0644 leaves 4 and is refused.
    if (st.st_mode & S_IRWXO)
        return fail("Die Datei " + file +
                    " mit den Anmeldedaten ist für alle Benutzer zugänglich und wird nicht verwendet.");
    // In a folder anyone may write to, anyone may have put the file there or may replace it.
    struct stat folder {};
    const std::string dir = std::filesystem::path(file).parent_path().string();
    // A bare file name has no parent path, so the current folder is checked instead. A folder that
    // cannot be examined counts as refused.
    if (::stat(dir.empty() ? "." : dir.c_str(), &folder) != 0 || (folder.st_mode & S_IWOTH))
        return fail("Der Ordner " + dir +
                    " mit der Datei der Anmeldedaten ist für alle Benutzer beschreibbar; "
                    "die Anmeldedaten werden nicht verwendet.");
    DatabaseLogin login{platform::readProfileString("LOGIN", "User", "", file),
                        platform::readProfileString("LOGIN", "Password", "", file)};
    // A missing key reads as empty through the defaults above and so ends here too.
    if (login.user.empty() || login.password.empty())
        return fail("Die Datei " + file + " enthält keinen Benutzer oder kein Kennwort.");
    return login;
}

} // namespace shellinst
