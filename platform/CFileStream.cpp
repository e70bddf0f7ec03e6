/*
 * Gives archives POSIX file streams. CFileStream reads an existing file, while CSafeSaveFile
 * writes into a temporary file beside the target and replaces the target only when Commit
 * succeeds. A CSafeSaveFile destroyed without a successful Commit removes its temporary file and
 * leaves the target untouched. Each stream throws CFileException when used in the other direction.
 */
#include "CFileStream.h"
#include "CException.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Retries after EINTR and keeps reading until count bytes arrive or the data ends; a short return
// means the file ended.
std::size_t ReadAll(int fd, void* buffer, std::size_t count, const std::string& path)
{
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, out + done, count - done);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw CFileException(errno, "Cannot read " + path);
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// write may accept fewer bytes than asked, so this loops until everything is written, retrying
// after EINTR.
void WriteAll(int fd, const void* data, std::size_t count, const std::string& path)
{
    const auto* in = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw CFileException(errno, "Cannot write " + path);
        }
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

CFileStream::CFileStream(const std::string& path) : m_path(path)
{
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        throw CFileException(errno, "Cannot open " + path);
}

CFileStream::~CFileStream()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::size_t CFileStream::Read(void* buffer, std::size_t count)
{
    return ReadAll(m_fd, buffer, count, m_path);
}

void CFileStream::Write(const void*, std::size_t)
{
    throw CFileException(EBADF, "The file " + m_path + " is open for reading only");
}

// Creates the temporary file at construction. Its permissions become 0666 minus the umask, which
// is read by setting it to 0 and restoring it at once, so a mask of 022 gives 0644.
CSafeSaveFile::CSafeSaveFile(const std::string& path) : m_path(path)
{
    // mkstemp replaces the trailing XXXXXX in a writable buffer, so the pattern is copied into a
    // vector with a terminator.
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    m_fd = ::mkstemp(name.data());
    if (m_fd < 0)
        throw CFileException(errno, "Cannot create a file beside " + path);
    m_tempPath = name.data();
    // mkstemp creates 0600; a saved document gets the usual permissions of a new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, 0666 & ~mask);
}

CSafeSaveFile::~CSafeSaveFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed)
        ::unlink(m_tempPath.c_str());
}

std::size_t CSafeSaveFile::Read(void*, std::size_t)
{
    throw CFileException(EBADF, "The file " + m_path + " is open for writing only");
}

void CSafeSaveFile::Write(const void* data, std::size_t count)
{
    WriteAll(m_fd, data, count, m_path);
}

void CSafeSaveFile::Commit()
{
    if (::fsync(m_fd) != 0)
        throw CFileException(errno, "Cannot write " + m_path);
    // m_fd is cleared before close, so the destructor never closes the descriptor a second time,
    // even when close fails.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        throw CFileException(errno, "Cannot write " + m_path);
    // rename replaces the target in one step. m_committed is set only after it succeeds, so any
    // earlier failure leaves the destructor to unlink the temporary file.
    if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0)
        throw CFileException(errno, "Cannot replace " + m_path);
    m_committed = true;
}
