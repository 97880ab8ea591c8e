/*
 * Maps a free-form name to a per-user lock file path and asks FileLock for it in exclusive mode as
 * the object is constructed.
 */
#include "platform/instance_lock.h"

#include "platform/numbers.h"
#include "platform/winpath.h"

#include <unistd.h>

namespace platform {

std::string InstanceLock::lockFilePath(std::string_view name) {
    std::string file = userRuntimeFolder() + "/tarnix-" + std::to_string(::getuid()) + "-";
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_') {
            file += ch;
        } else {
            // A '%' in the name is escaped too, so "a/b" (a%2Fb) and "a%2Fb" (a%252Fb) stay apart.
            file += '%';
            file += toHexUpper(&c, 1);
        }
    }
    return file + ".lock";
}

InstanceLock::InstanceLock(std::string_view name)
    : m_lock(FileLock::tryLock(lockFilePath(name), FileLock::Mode::Exclusive)) {}

} // namespace platform
