// Placing the database files and connecting them through the outside database libraries.
#include "shell/database_connect.h"

#include "shell/deployment.h"
#include "shell/file_utils.h"
#include "shell/installation.h"
#include "shell/reg_manager.h"

#include "outside/database/database.h"
#include "platform/winpath.h"

namespace shelldb {

std::string DatabaseFolder() {
    return shellutil::GetParentFolder() + "DataBase\\";
}

std::string PlaceDatabaseFile(const std::string& file, bool perUser, shelldeploy::Deployment& deployment) {
    const std::string source = DatabaseFolder() + file;
    if (shellutil::IsWin9x() || !perUser) return source;
    const std::string userDir = shelldeploy::Deployment::LocalUserDir();
    if (userDir.empty()) return {};
    const std::string target = userDir + file;
    if (!deployment.CopyFileWithProgress(source, target, true)) return {};
    return target;
}

dbl::IDBLayer* ConnectDatabase(shelldeploy::Deployment& deployment, std::string& problem) {
    problem.clear();
    apptools::CRegManager settings;
    const int kind = settings.getDBType();
    std::string baseName, userName;
    if (kind == 2) {
        baseName = PlaceDatabaseFile(kBaseDatabase, false, deployment);
        userName = PlaceDatabaseFile(kUserDatabase, true, deployment);
        if (userName.empty()) {
            problem =
                "Die Benutzerdatenbank " + std::string(kUserDatabase) +
                " konnte nicht in den Benutzerordner kopiert werden; das Programm arbeitet ohne Datenbank.";
            return nullptr;
        }
        // the database libraries get the files' own paths, which the modules also show
        baseName = platform::resolvePath(baseName);
        userName = platform::resolvePath(userName);
    } else {
        baseName = settings.getDBNameBase();
        userName = settings.getDBNameUser();
    }

    std::string why;
    const auto login = shellinst::ReadDatabaseLogin(&why);
    if (!login) {
        problem = "Keine Verbindung zur Projektdatenbank: " + why + " Das Programm arbeitet ohne Datenbank.";
        return nullptr;
    }

    dbw::CConnectDataServer base;
    base.setType(static_cast<dbw::EDatabaseType>(kind));
    base.setDBName(baseName);
    base.setLogin(login->user);
    base.setPassword(login->password);
    base.setOpenExclusive(true);
    base.setLangID(static_cast<std::uint16_t>(settings.getLanguage()));

    dbw::CConnectDataServer user(base);
    user.setDBName(userName);
    user.setOpenExclusive(false);

    dbl::IDBLayer* layer = dbl::CDBLayerFactory::createServer(base, user);
    if (layer)
        ar_loadDatabase(shellutil::ToNarrow(base.getDBName()).c_str(),
                        shellutil::ToNarrow(base.getLogin()).c_str(),
                        shellutil::ToNarrow(base.getPassword()).c_str(), static_cast<int>(base.getType()));
    return layer;
}

} // namespace shelldb
