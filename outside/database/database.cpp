// The file database layer, its factory and the calculation library's database hand-over.
#include "outside/database/database.h"

#include "outside/outside_trace/outside_trace.h"
#include "platform/winpath.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace dbl {

namespace {

// Opens a pair of Jet database files, locks them and keeps both locks for as long as the layer
// object lives. createServer screens the two connection records, resolves their names to paths,
// checks each signature and then locks base before user; a refusal on the way gives null with no
// descriptor left open. The descriptors pass to FileDBLayer, whose destructor closes them and so
// ends the locks. ar_loadDatabase shares only the signature check and keeps nothing open.
constexpr char kJetSignature[] = "\x00\x01\x00\x00Standard Jet DB";
// Leaves out the literal's closing NUL, which makes 19 bytes. The signature itself contains zero
// bytes, so it is compared with memcmp over this size and not as a C string.
constexpr std::size_t kJetSignatureSize = sizeof kJetSignature - 1;

// An open database file with its lock; -1 when it could not be opened or locked.
int openLocked(const std::string& path, bool exclusive) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    // LOCK_NB makes a conflicting lock fail at once instead of waiting for its holder.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Owns both descriptors and holds them only for their locks. It must not be copied, since each
// copy would close the same descriptors.
class FileDBLayer : public IDBLayer {
public:
    FileDBLayer(std::string base, std::string user, int baseFd, int userFd, std::uint16_t lang)
        : m_base(std::move(base)), m_user(std::move(user)), m_baseFd(baseFd), m_userFd(userFd), m_lang(lang) {
    }
    ~FileDBLayer() override {
        ::close(m_baseFd);
        ::close(m_userFd);
        outside::traceCall("layer destroyed");
    }
    std::string baseDatabase() const override { return m_base; }
    std::string userDatabase() const override { return m_user; }
    std::uint16_t languageId() const override { return m_lang; }

private:
    std::string m_base, m_user;
    int m_baseFd, m_userFd;
    std::uint16_t m_lang;
};

} // namespace

bool isJetDatabaseFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char head[kJetSignatureSize] = {};
    // A file shorter than 19 bytes gives a short read and counts as no Jet database.
    const bool ok = ::read(fd, head, sizeof head) == static_cast<ssize_t>(sizeof head) &&
                    std::memcmp(head, kJetSignature, sizeof head) == 0;
    ::close(fd);
    return ok;
}

IDBLayer* CDBLayerFactory::createServer(const dbw::CConnectDataServer& base,
                                        const dbw::CConnectDataServer& user) {
    outside::traceCall("createServer kind=" + std::to_string(static_cast<int>(base.getType())) +
                       " base=" + base.getDBName() + " user=" + user.getDBName() +
                       " login=" + (base.getLogin().empty() ? "none" : "given") +
                       " password=" + (base.getPassword().empty() ? "none" : "given"));
    if (base.getType() != dbw::EDatabaseType::Files || user.getType() != dbw::EDatabaseType::Files)
        return nullptr;
    if (base.getLogin().empty() || base.getPassword().empty() || user.getLogin().empty() ||
        user.getPassword().empty())
        return nullptr;
    const std::string basePath = platform::resolvePath(base.getDBName());
    const std::string userPath = platform::resolvePath(user.getDBName());
    if (!isJetDatabaseFile(basePath) || !isJetDatabaseFile(userPath)) return nullptr;
    const int baseFd = openLocked(basePath, base.getOpenExclusive());
    if (baseFd < 0) return nullptr;
    // flock locks belong to the single open call, so naming one file as both base and user fails
    // here if either record asks for exclusive access.
    const int userFd = openLocked(userPath, user.getOpenExclusive());
    if (userFd < 0) {
        ::close(baseFd);
        return nullptr;
    }
    // The layer reports the names as the records give them, not the resolved paths, and takes its
    // language from the base record alone.
    return new FileDBLayer(base.getDBName(), user.getDBName(), baseFd, userFd, base.getLangID());
}

} // namespace dbl

extern "C" int ar_loadDatabase(const char* name, const char* login, const char* password, int kind) {
    outside::traceCall(std::string("ar_loadDatabase ") + (name ? name : "") +
                       " kind=" + std::to_string(kind));
    // The kind is only traced and has no influence on the result.
    if (!name || !login || !password || !*login || !*password) return -1;
    return dbl::isJetDatabaseFile(platform::resolvePath(name)) ? 0 : -1;
}
