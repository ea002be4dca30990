/*
 * Opens the path once, then judges the open descriptor and not the path, so the file that was
 * checked is the file the caller reads.
 */
#include "regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorella {

std::string larger_than_text(std::uint64_t most_bytes) {
    // The shift drops the remainder: 67108864 gives 64, and 1572864 gives 1.
    return "it is larger than " + std::to_string(most_bytes >> 20) + " MB";
}

RegularFile::RegularFile(const std::string& path, std::uint64_t most_bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        refusal_ = std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        refusal_ = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        refusal_ = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    else if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > most_bytes)
        refusal_ = larger_than_text(most_bytes);
    if (!refusal_.empty()) {
        ::close(fd);
        return;
    }
    // Set only here, so after a refusal descriptor() stays -1 and the destructor does not close
    // again.
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace vorella
