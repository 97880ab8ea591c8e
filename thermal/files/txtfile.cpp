/*
 * Writes text lines through a plain file descriptor that holds an exclusive lock while the file is
 * open. The line writers convert and end the text in WriteLine and pass it on to Write; Open
 * reports failure by its return value, writing by an exception. Nothing is buffered here, so a
 * line is handed to the system before the call returns.
 */
#include "thermal/files/txtfile.h"

#include "platform/codepage.h"
#include "platform/numbers.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CTxtFile g_GesamtTxt;

CTxtFile::CTxtFile() = default;

CTxtFile::~CTxtFile()
{
    if (IsOpen() && m_bCloseOnDelete) ::close(m_hFile);
}

bool CTxtFile::Open(const std::string& path, unsigned flags, int* errorOut)
{
    // A file still open is closed first, even when the new open then fails.
    if (IsOpen()) Close();
    int mode = (flags & modeWrite) ? O_WRONLY : O_RDONLY;
    if (flags & modeCreate) mode |= O_CREAT;
    if (flags & modeNoLink) mode |= O_NOFOLLOW;
    int fd = ::open(path.c_str(), mode | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errorOut) *errorOut = errno;
        return false;
    }
    // The file is not shared with other writers; truncate only once we hold it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ((flags & modeCreate) && ::ftruncate(fd, 0) != 0)) {
        // errno is read before close, which may overwrite it.
        if (errorOut) *errorOut = errno;
        ::close(fd);
        return false;
    }
    m_hFile = fd;
    m_bCloseOnDelete = true;
    m_strFileName = path;
    return true;
}

void CTxtFile::Close()
{
    if (IsOpen()) ::close(m_hFile);
    m_hFile = -1;
    m_bCloseOnDelete = false;
    m_strFileName.clear();
}

void CTxtFile::Write(const void* data, std::size_t count)
{
    if (!IsOpen()) throw CTxtFileException(CTxtFileException::fileNotOpen, EBADF, "write on a closed file");
    const char* p = static_cast<const char*>(data);
    ssize_t n;
    do {
        n = ::write(m_hFile, p, count);
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw CTxtFileException(CTxtFileException::generic, errno, std::strerror(errno));
    // A short count is reported and not retried, so part of the data may already be in the file; a
    // count of 0 passes.
    if (static_cast<std::size_t>(n) != count)
        throw CTxtFileException(CTxtFileException::diskFull, ENOSPC, "disk full: " + m_strFileName);
}

void CTxtFile::WriteLine(std::string text)
{
    std::string line = platform::utf8ToCp1252(text);
    line += "\r\n";
    // The size is that of the converted bytes: "Wärme" is 6 bytes in UTF-8, 5 after conversion and
    // 7 with the line end.
    Write(line.data(), line.size());
}

void CTxtFile::WriteValueLine(std::string label, float value, std::string unit)
{
    WriteLine(label + platform::formatC(": %.3f", static_cast<double>(value)) + unit);
}

void CTxtFile::WriteSeparatorLine()
{
    WriteLine(std::string(41, '-'));
}
