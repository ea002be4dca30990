// Which files and folders the user may rely on, the way to a file through
// links nobody else placed, and opening the printer file so that nobody
// else can choose where its text goes.
//
// Each check is made on what is then used: a folder is opened once and its
// files are opened relative to it, and a file is checked on its open
// descriptor, so a name swapped between a check and its use changes
// nothing.
#include "file_trust.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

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

constexpr int kMostLinks = 40;  // as the system's own limit on links followed

bool on_proc(int folder) {
    struct statfs system;
    return ::fstatfs(folder, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

// The components of a path, last first, to be taken from the back.
void push_components(std::vector<std::string>& todo, const std::string& path) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at) parts.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    todo.insert(todo.end(), parts.rbegin(), parts.rend());
}

// Replaces the open folder by another; false (errno set) when it cannot
// be opened.
bool enter(int& folder, int next) {
    if (next < 0) return false;
    ::close(folder);
    folder = next;
    return true;
}

bool is_trusted_folder(int folder) {
    struct stat info;
    return ::fstat(folder, &info) == 0 && trusted_by_user(info);
}

}  // namespace

bool trusted_by_user(const struct stat& info) {
    if (info.st_uid != ::geteuid() && info.st_uid != 0) return false;
    if (info.st_mode & S_IWOTH) return false;
    return !(info.st_mode & S_IWGRP) || is_users_private_group(info.st_gid);
}

PathEnd::~PathEnd() {
    if (folder >= 0) ::close(folder);
}

int walk_to_path_end(const std::string& path, PathEnd& end) {
    const bool absolute = !path.empty() && path.front() == '/';
    int folder = ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return errno;
    std::vector<std::string> todo;
    push_components(todo, path);
    int links = 0;
    const auto fail = [&](int error) {
        ::close(folder);
        return error;
    };
    while (!todo.empty()) {
        const std::string name = std::move(todo.back());
        todo.pop_back();
        if (name == ".") continue;
        if (name == "..") {
            if (!enter(folder, ::openat(folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC))) return fail(errno);
            continue;
        }
        const bool last = todo.empty();
        struct stat entry;
        if (::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !last) return fail(errno);
            end.exists = false;
        } else if (S_ISLNK(entry.st_mode)) {
            if (last && on_proc(folder)) {
                end.proc_link = true;
                end.exists = true;
                end.entry = entry;
            } else {
                if (!is_trusted_folder(folder)) return fail(EACCES);  // someone else's way, perhaps
                if (++links > kMostLinks) return fail(ELOOP);
                char target[PATH_MAX];
                const ssize_t length = ::readlinkat(folder, name.c_str(), target, sizeof target);
                if (length < 0) return fail(errno);
                if (static_cast<std::size_t>(length) == sizeof target) return fail(ENAMETOOLONG);
                const std::string link(target, static_cast<std::size_t>(length));
                if (link.front() == '/' && !enter(folder, ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)))
                    return fail(errno);
                push_components(todo, link);
                if (todo.empty()) return fail(EISDIR);  // a link to "/"
                continue;
            }
        } else if (!last) {
            if (!S_ISDIR(entry.st_mode)) return fail(ENOTDIR);
            if (!enter(folder, ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)))
                return fail(errno);
            continue;
        } else {
            end.exists = true;
            end.entry = entry;
        }
        if (end.exists && S_ISDIR(end.entry.st_mode)) return fail(EISDIR);
        if (end.folder >= 0) ::close(end.folder);
        end.folder = folder;
        end.name = name;
        end.folder_trusted = is_trusted_folder(folder);
        return 0;
    }
    return fail(EISDIR);
}

int open_appended_file(const std::string& path, bool non_blocking) {
    // Non-blocking at first in every case: a FIFO without a reader is not
    // waited for.
    const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = -1;
    if (!path.empty() && path.front() == '/') {
        fd = ::open(path.c_str(), flags | O_CREAT, 0644);
    } else {
        // A name that comes and goes between the looks is looked at again, a few times.
        for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
            PathEnd end;
            if (const int error = walk_to_path_end(path, end); error != 0) {
                errno = error;
                return -1;
            }
            const char* name = end.name.c_str();
            if (end.proc_link) {
                fd = ::openat(end.folder, name, flags);
            } else if (!end.exists) {
                fd = ::openat(end.folder, name, flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
                if (fd < 0 && errno == EEXIST) continue;
            } else if (end.folder_trusted) {
                fd = ::openat(end.folder, name, flags | O_NOFOLLOW);
            } else {
                // In a folder someone else may write: the user's own regular
                // file alone, looked at before it is opened (nobody else's
                // FIFO or device is opened) and on what was opened.
                const struct stat& seen = end.entry;
                if (!S_ISREG(seen.st_mode) || seen.st_uid != ::geteuid() || seen.st_nlink != 1) {
                    errno = EACCES;
                    return -1;
                }
                fd = ::openat(end.folder, name, flags | O_NOFOLLOW);
                if (fd < 0 && errno == ENOENT) continue;
                struct stat opened;
                if (fd >= 0 && (::fstat(fd, &opened) != 0 || opened.st_dev != seen.st_dev ||
                                opened.st_ino != seen.st_ino || opened.st_nlink != 1)) {
                    ::close(fd);
                    errno = EACCES;
                    return -1;
                }
            }
            if (fd < 0 && errno != ENOENT) return -1;
        }
    }
    if (fd >= 0 && !non_blocking) {
        const int file_flags = ::fcntl(fd, F_GETFL);
        if (file_flags >= 0) ::fcntl(fd, F_SETFL, file_flags & ~O_NONBLOCK);
    }
    return fd;
}

}  // namespace vorella
