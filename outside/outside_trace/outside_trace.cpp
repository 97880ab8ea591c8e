// Appends one line per call to the trace file, if one is named.
#include "outside/outside_trace/outside_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace outside {

void traceCall(const std::string& line) {
    const char* file = std::getenv("TARNIX_OUTSIDE_TRACE");
    if (!file || !*file) return;
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string text = line + "\n";
    // one write per line, so lines of several processes never interleave
    [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
    ::close(fd);
}

} // namespace outside
