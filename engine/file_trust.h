// Which files and folders the user may rely on, the way to a file through
// links that nobody else placed, and opening the printer file so that
// nobody else can choose where its text goes.
//
// A file or folder is trusted when it belongs to the user (or root) and
// neither others nor a group may write it; the one group accepted is the
// user's own private group (the group of the user's name, with no other
// member), so a umask of 002 does not lock a user out of their own files.
#pragma once

#include <sys/stat.h>

#include <string>

namespace vorella {

// Whether a file or folder with these attributes is the user's to rely on.
bool trusted_by_user(const struct stat& info);

// The last entry of a path, reached one link at a time.
struct PathEnd {
    PathEnd() = default;
    ~PathEnd();
    PathEnd(const PathEnd&) = delete;
    PathEnd& operator=(const PathEnd&) = delete;

    int folder = -1;              // the folder that holds it, opened O_PATH
    std::string folder_path;      // that folder's path as reached
    std::string name;             // its name there
    bool folder_trusted = false;  // trusted_by_user of the folder
    bool exists = false;
    struct stat entry {};         // the entry itself (lstat), when it exists
    bool proc_link = false;       // a link of /proc (/dev/stdout's end), which names an open file
};

// Walks `path` one component at a time, entering each folder by name
// without following links, and follows a symbolic link (on the way or at
// the end) only when the folder that holds it is trusted: a link that
// someone else may have placed (in /tmp, in a group's folder) is never
// followed, wherever it is met. A link of /proc is left as the end.
// Returns 0, or the error: EACCES for such a link, ELOOP for too many,
// EISDIR for a path that ends in a folder (".", "..", "/").
int walk_to_path_end(const std::string& path, PathEnd& end);

// Opens the printer file `path` for appending, without waiting for a
// FIFO's reader (a FIFO without one fails with ENXIO), close-on-exec, its
// writes non-blocking when `non_blocking` is set. An absolute path is used
// as given. A relative one is walked by walk_to_path_end; in a folder
// someone else may write (such as /tmp), it is opened only when it names
// a regular file of the user's with no other link to it (a hard link
// there may be someone else's way to a file of the user's), or when the
// file is new and this call creates it. Returns the descriptor, or -1 with
// errno set: EACCES for a file that may not be written there.
int open_appended_file(const std::string& path, bool non_blocking);

}  // namespace vorella
