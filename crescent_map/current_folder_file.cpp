/*
 * Puts a whole text into a plainly named file, looping until the last byte is taken and turning
 * the first error met into the caller's reason.
 */
#include "current_folder_file.h"

#include "file_trust.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorella {

namespace {

bool fail(std::string& reason, int error) {
    reason = std::strerror(error);
    return false;
}

}  // namespace

bool write_current_folder_file(const std::string& name, std::string_view contents, std::string& reason) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return fail(reason, EINVAL);
    const int fd = open_written_file(name, FileWriting::replace, false);
    if (fd < 0) return fail(reason, errno);
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Kept before close, which may change errno; a write of zero bytes sets no errno, so
            // ENOSPC stands in.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return fail(reason, error);
        }
        written += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) return fail(reason, errno);
    return true;
}

}  // namespace vorella
