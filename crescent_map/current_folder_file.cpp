#include "current_folder_file.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorella {

namespace {

// The group of the user's name with no other members: a user's private
// group, which a umask of 002 lets write the user's folders.
bool is_private_group_of_user(gid_t group) {
    const struct passwd* user = ::getpwuid(::geteuid());
    if (!user || user->pw_gid != group) return false;
    const struct group* entry = ::getgrgid(group);
    return entry && std::strcmp(entry->gr_name, user->pw_name) == 0 && (!entry->gr_mem || !entry->gr_mem[0]);
}

bool shared_folder(const struct stat& folder) {
    return (folder.st_mode & S_IWOTH) || ((folder.st_mode & S_IWGRP) && !is_private_group_of_user(folder.st_gid));
}

bool fail(std::string& reason, int error) {
    reason = std::strerror(error);
    return false;
}

}  // namespace

bool write_current_folder_file(const std::string& name, std::string_view contents, std::string& reason) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return fail(reason, EINVAL);
    struct stat folder {};
    if (::stat(".", &folder) != 0) return fail(reason, errno);
    const bool shared = shared_folder(folder);

    // Opened without truncating, and without waiting on a FIFO, so that the
    // file can be checked before anything in it changes.
    const int base = O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(name.c_str(), base | O_CREAT | O_EXCL, 0644);
    if (fd < 0 && errno == EEXIST) fd = ::open(name.c_str(), base);
    if (fd < 0) return fail(reason, errno == ELOOP ? EACCES : errno);
    struct stat file {};
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || (shared && file.st_uid != ::geteuid())) {
        ::close(fd);
        return fail(reason, EACCES);
    }
    if (::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(reason, error);
    }
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return fail(reason, error);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return fail(reason, errno);
    return true;
}

}  // namespace vorella
