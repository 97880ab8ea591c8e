/*
 * Downloads a small file with libcurl and compares the id in it with the caller's version.
 * lookForUpdate runs the steps in order: temporary file, connection settings, DownloadToFile,
 * readUpdateInfoId, copy into the caller's buffer. Whichever step fails, the result is
 * kUpdCheckFailed, and the temporary file is removed on return.
 */
#include "langupdate/revprobe/updatecheck.h"

#include "langupdate/revprobe/updateinfo.h"
#include "platform/winpath.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace revprobe {
namespace {

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

struct Body {
    std::string bytes;
    bool tooLong = false;
};

// libcurl calls this for each piece of the body, so an over-long answer stops while it arrives:
// with 65000 bytes held, a piece of 1000 would make 66000, above 65536, and is refused.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t n = size * count;
    if (body->bytes.size() + n > kMaxUpdateInfoBytes) {
        body->tooLong = true;
        return 0; // ends the transfer with a write error
    }
    body->bytes.append(data, n);
    return n;
}

// A new empty file with a unique name in the private temporary folder; removed when it goes.
class TempFile {
public:
    TempFile() {
        try {
            std::string name = platform::processTempFolder() + "updXXXXXX";
            const int fd = ::mkstemp(name.data());
            if (fd < 0) return;
            ::close(fd);
            // Set only once the file exists, so the destructor removes nothing that was not
            // created here, and an empty path tells lookForUpdate of the failure.
            path_ = std::move(name);
        } catch (const std::exception&) {
            path_.clear();
        }
    }
    ~TempFile() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace

bool DownloadToFile(const std::string& url, const std::string& file, const CConnectionSettings& settings,
                    long deadlineMs) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return false;
    CURL* c = curl.get();
    Body body;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which would disturb a calling program
    // with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kUpdTimeoutMs);
    // the read time-out: less than one byte a second over that time ends the transfer
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // This option counts whole seconds: 4000 ms become 4.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kUpdTimeoutMs / 1000);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, deadlineMs);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    if (settings.useProxy) {
        if (!settings.user.empty() || !settings.password.empty()) {
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, settings.password.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, settings.user.c_str());
        }
        curl_easy_setopt(c, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        curl_easy_setopt(c, CURLOPT_PROXY, settings.server.c_str());
        if (settings.port > 0) curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(settings.port));
    } else {
        // a direct connection: no proxy from the environment either
        curl_easy_setopt(c, CURLOPT_PROXY, "");
    }
    if (curl_easy_perform(c) != CURLE_OK || body.tooLong) return false;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // libcurl also returns CURLE_OK for an error page such as a 404, so the status needs its own
    // test. Redirects are not followed by default, so a 302 fails here too.
    if (status < 200 || status > 299) return false;

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(body.bytes.data(), static_cast<std::streamsize>(body.bytes.size()));
    // Closing flushes the buffered bytes first, so a failed write shows in the state returned
    // below.
    out.close();
    return static_cast<bool>(out);
}

int lookForUpdate(const std::string& appKey, const char* infoUrl, const char* localVersion,
                  char* serverVersion, int size) {
    if (!serverVersion) return kUpdCheckFailed;
    // Leaves the caller an empty string, not old bytes, on the failures below.
    if (size > 0) serverVersion[0] = '\0';
    const TempFile temp;
    if (temp.path().empty()) return kUpdCheckFailed;
    CConnectionSettings settings;
    ReadConnectionSettings(appKey, settings);
    if (!DownloadToFile(infoUrl ? infoUrl : "", temp.path(), settings)) return kUpdCheckFailed;
    const std::optional<std::string> id = readUpdateInfoId(temp.path());
    if (!id) return kUpdCheckFailed;
    copyVersionToBuffer(*id, serverVersion, size);
    // Compares the whole id, not the copy: with size 4, "1.10" is copied as "1.1" but still
    // differs from a local "1.1". Any difference counts, also an older id.
    return *id == (localVersion ? localVersion : "") ? kUpdSameVersion : kUpdOtherVersion;
}

} // namespace revprobe
