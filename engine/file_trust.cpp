// Which files and folders the user may rely on, and opening a written file
// so that nobody else can choose where its text goes.
//
// Each check is made on what is then used: a folder is opened once and its
// files are opened relative to it, and a file is checked on its open
// descriptor, so a name swapped between a check and its use changes
// nothing.
#include "file_trust.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorella {

namespace {

// Whether `group` is the user's private group: it has the user's name, no
// member but the user, and no other user has it as their own group.
bool is_private_group_of_user(gid_t group) {
    const uid_t user = ::geteuid();
    const passwd* account = ::getpwuid(user);
    if (!account) return false;
    const std::string user_name = account->pw_name;
    const struct group* entry = ::getgrgid(group);
    if (!entry || user_name != entry->gr_name) return false;
    for (char** member = entry->gr_mem; *member; ++member)
        if (user_name != *member) return false;
    bool shared = false;
    ::setpwent();
    while (const passwd* other = ::getpwent()) {
        if (other->pw_gid == group && other->pw_uid != user) {
            shared = true;
            break;
        }
    }
    ::endpwent();
    return !shared;
}

// The answer for the one group a run meets (the user's own, most often),
// looked up once.
bool is_users_private_group(gid_t group) {
    static bool known = false;
    static gid_t known_group = 0;
    static bool known_answer = false;
    if (!known || known_group != group) {
        known_answer = is_private_group_of_user(group);
        known_group = group;
        known = true;
    }
    return known_answer;
}

// The user's own regular file in a folder someone else may write, opened
// without following a link, or a new file made by this call; anything
// else there (another user's file, a link, a FIFO) is refused.
int open_own_file_in_shared_folder(int folder, const char* name, int flags, FileWriting writing) {
    // A name that comes and goes between the looks is looked at again, a few times.
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat existing;
        if (::fstatat(folder, name, &existing, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return -1;
            const int created = ::openat(folder, name, flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
            if (created >= 0 || errno != EEXIST) return created;
            continue;
        }
        // Looked at before opening, so nobody else's FIFO or device is opened.
        if (!S_ISREG(existing.st_mode) || existing.st_uid != ::geteuid()) break;
        const int fd = ::openat(folder, name, flags | O_NOFOLLOW);
        if (fd < 0) {
            if (errno == ENOENT) continue;
            if (errno == ELOOP) break;  // a link put there since
            return -1;
        }
        // What was opened is what counts.
        struct stat opened;
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) {
            ::close(fd);
            break;
        }
        if (writing == FileWriting::replace && ::ftruncate(fd, 0) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        return fd;
    }
    errno = EACCES;
    return -1;
}

// A relative path, opened in its folder by the folder's trust.
int open_in_its_folder(const std::string& path, int flags, FileWriting writing) {
    const std::size_t slash = path.rfind('/');
    const std::string folder_path = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int folder = ::open(folder_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return -1;
    struct stat folder_info;
    int fd = -1;
    if (::fstat(folder, &folder_info) == 0) {
        if (trusted_by_user(folder_info)) {
            const int create = O_CREAT | (writing == FileWriting::replace ? O_TRUNC : 0);
            fd = ::openat(folder, name.c_str(), flags | create, 0644);
        } else {
            fd = open_own_file_in_shared_folder(folder, name.c_str(), flags, writing);
        }
    }
    const int error = errno;
    ::close(folder);
    errno = error;
    return fd;
}

}  // namespace

bool trusted_by_user(const struct stat& info) {
    if (info.st_uid != ::geteuid() && info.st_uid != 0) return false;
    if (info.st_mode & S_IWOTH) return false;
    return !(info.st_mode & S_IWGRP) || is_users_private_group(info.st_gid);
}

int open_written_file(const std::string& path, FileWriting writing, bool non_blocking) {
    // Non-blocking at first in every case: a FIFO without a reader is not
    // waited for.
    const int flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK | (writing == FileWriting::append ? O_APPEND : 0);
    int fd = -1;
    if (!path.empty() && path.front() == '/') {
        fd = ::open(path.c_str(), flags | O_CREAT | (writing == FileWriting::replace ? O_TRUNC : 0), 0644);
    } else {
        fd = open_in_its_folder(path, flags, writing);
    }
    if (fd >= 0 && !non_blocking) {
        const int file_flags = ::fcntl(fd, F_GETFL);
        if (file_flags >= 0) ::fcntl(fd, F_SETFL, file_flags & ~O_NONBLOCK);
    }
    return fd;
}

}  // namespace vorella
