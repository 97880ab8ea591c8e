// The update check: fetch the update-info file over HTTP (through the proxy of the connection
// settings when they ask for one) and compare its id with the caller's version.
#pragma once

#include "langupdate/revprobe/connectionsettings.h"

#include <string>

namespace revprobe {

// Result codes of the check.
inline constexpr int kUpdSameVersion = 0;
inline constexpr int kUpdOtherVersion = 1;
inline constexpr int kUpdCheckFailed = 2;

// Connect and read time-out of the download: each network wait ends after this long.
inline constexpr long kUpdTimeoutMs = 4000;
// The whole download ends after this long, however slowly a server keeps sending.
inline constexpr long kUpdDeadlineMs = 20000;

// GET of `url` (http or https) into `file`. False on any failure: no connection, a time-out, the
// deadline (`deadlineMs` for the whole transfer), a status other than 2xx, an answer longer
// than kMaxUpdateInfoBytes, a file that cannot be written. Nothing is reported or logged.
bool DownloadToFile(const std::string& url, const std::string& file, const CConnectionSettings& settings,
                    long deadlineMs = kUpdDeadlineMs);

// upd_lookForUpdate with the settings of `appKey`; null texts count as empty.
int lookForUpdate(const std::string& appKey, const char* infoUrl, const char* localVersion,
                  char* serverVersion, int size);

} // namespace revprobe
