// What the installation supplies beside the program and the shell only reads: the version file
// "version.cfg" (section VERSINFO, keys versid and reldate), the web addresses in "solvanq.ini"
// (section INTERNET: Homepage, UpdateInfo, UpdatePage, MakerHomepage) and the login data of the
// project databases in "DataBase\connect.ini" beside the program folder (section LOGIN: User,
// Password). The login file is a protected setting: it is used only when it grants no access to
// other users (no permission bit for "others") and lies in a folder that others may not write
// to, as ssh treats its keys; the password is never logged or shown.
#pragma once

#include <optional>
#include <string>

namespace shellinst {

// Local version identifier for the update check: versid with the default "0"; empty without
// a version file.
std::string ReadVersionId();
// versid and reldate with empty defaults; both empty without a version file.
void ReadVersionInfo(std::string& versionId, std::string& releaseDate);
// The imprint's version line: "Version: " + id + " / " + date, each part only when present.
std::string VersionLine(const std::string& versionId, const std::string& releaseDate);

struct WebAddresses {
    std::string homepage, updateInfo, updatePage, makerHomepage;
};
WebAddresses ReadWebAddresses();
// Opens a web address with the desktop's browser. Only http and https addresses are opened, so
// that a changed settings file cannot make the shell start a program or open a local file.
bool OpenWebAddress(const std::string& url);

struct DatabaseLogin {
    std::string user, password;
};
// The login data, or nullopt with `problem` saying why (file missing, readable by others,
// user or password empty).
std::optional<DatabaseLogin> ReadDatabaseLogin(std::string* problem = nullptr);
// The login file's Windows-style path.
std::string DatabaseLoginFile();

} // namespace shellinst
