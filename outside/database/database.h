// Stand-ins for the outside database libraries of the shell: the connection records of
// `datashell` (dbw::CConnectData, dbw::CConnectDataServer), the database layer and its factory
// of `datakinds` (dbl::IDBLayer, dbl::CDBLayerFactory) and the database hand-over of the
// calculation library `calcvane` (ar_loadDatabase).
//
// Kind 2 (the installation's database files) is the only kind served: createServer opens both
// files, checks that each is a Jet database file and that a login and a password were given,
// and holds the base database exclusively and the user database shared (flock) for the layer's
// lifetime. Any other kind, a missing or foreign file, a base database another process holds,
// or missing credentials give null. The login data are kept in the records only; nothing logs
// the password.
#pragma once

#include <cstdint>
#include <string>

#define DATABASE_API __attribute__((visibility("default")))

namespace dbw {

enum class EDatabaseType : int { Unknown = 0, Server = 1, Files = 2 };

class DATABASE_API CConnectData {
public:
    virtual ~CConnectData() = default;
    void setLangID(std::uint16_t id) { m_langId = id; }
    std::uint16_t getLangID() const { return m_langId; }

private:
    std::uint16_t m_langId = 0;
};

class DATABASE_API CConnectDataServer : public CConnectData {
public:
    CConnectDataServer() = default;
    CConnectDataServer(const CConnectDataServer&) = default;
    CConnectDataServer& operator=(const CConnectDataServer&) = default;

    void setType(EDatabaseType t) { m_type = t; }
    EDatabaseType getType() const { return m_type; }
    void setDBName(const std::string& name) { m_name = name; }
    const std::string& getDBName() const { return m_name; }
    void setLogin(const std::string& login) { m_login = login; }
    const std::string& getLogin() const { return m_login; }
    void setPassword(const std::string& password) { m_password = password; }
    const std::string& getPassword() const { return m_password; }
    void setOpenExclusive(bool exclusive) { m_exclusive = exclusive; }
    bool getOpenExclusive() const { return m_exclusive; }

private:
    EDatabaseType m_type = EDatabaseType::Unknown;
    std::string m_name, m_login, m_password;
    bool m_exclusive = false;
};

} // namespace dbw

namespace dbl {

// The open project databases, as the module library uses them.
class DATABASE_API IDBLayer {
public:
    virtual ~IDBLayer() = default;
    virtual std::string baseDatabase() const = 0;
    virtual std::string userDatabase() const = 0;
    // The language the records were made for.
    virtual std::uint16_t languageId() const = 0;
};

class DATABASE_API CDBLayerFactory {
public:
    // The layer over both databases, or null; the caller deletes it.
    static IDBLayer* createServer(const dbw::CConnectDataServer& base, const dbw::CConnectDataServer& user);
};

// True when the file starts with the signature of a Jet (.mdb) database.
DATABASE_API bool isJetDatabaseFile(const std::string& path);

} // namespace dbl

// The calculation library learns which base database to read: 0 when it can, -1 otherwise.
extern "C" DATABASE_API int ar_loadDatabase(const char* name, const char* login, const char* password,
                                            int kind);
