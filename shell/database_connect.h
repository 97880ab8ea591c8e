// The project databases, opened once at start through the outside database libraries.
//
// Kind 2 (the DBType setting's default) uses the installation's files in the folder
// "DataBase\" beside the program folder: "solvanq.mdb" where it lies, and "solvanq_user.mdb" as
// the per-user copy, made from the installation's file when missing (never overwritten); the
// database libraries get both files' paths in the file system's own form, the one the modules
// show. Other kinds take the names DBNameBase and DBNameUser from the settings as they stand.
//
// The login data come from the installation's protected login file (shell/installation.h), not
// from the program. Without them no connection is tried and `problem` says why; so it does when
// the per-user copy of the user database could not be made. The password goes only to the
// connection records and the calculation library.
#pragma once

#include <string>

namespace dbl {
class IDBLayer;
}

namespace shelldeploy {
class Deployment;
}

namespace shelldb {

inline constexpr const char* kBaseDatabase = "solvanq.mdb";
inline constexpr const char* kUserDatabase = "solvanq_user.mdb";

// The database folder: GetParentFolder() + "DataBase\".
std::string DatabaseFolder();

// Where a database file is used: the installation's file, or with `perUser` the copy in the
// per-user folder (made when missing). Empty when the per-user copy is not there.
std::string PlaceDatabaseFile(const std::string& file, bool perUser, shelldeploy::Deployment& deployment);

// The database layer, or null (then `problem` holds a message for the user, or is empty when
// the database libraries refused without one).
dbl::IDBLayer* ConnectDatabase(shelldeploy::Deployment& deployment, std::string& problem);

} // namespace shelldb
