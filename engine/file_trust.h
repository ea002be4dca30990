// Which files and folders the user may rely on, and opening a file the
// suite writes (the printer file, a map) so that nobody else can choose
// where its text goes.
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

// How a written file treats what it already holds.
enum class FileWriting {
    append,   // the printer file: added to, never truncated
    replace,  // a file made whole again by each run (a map)
};

// Opens `path` for writing, without waiting for a FIFO's reader (a FIFO
// without one fails with ENXIO), close-on-exec, its writes non-blocking
// when `non_blocking` is set. An absolute path is used as given, and so is
// a relative one in a trusted folder. In a folder someone else may write
// (such as /tmp), a relative path is opened only when it names a regular
// file of the user's, never through a symbolic link, or when the file is
// new and this call creates it. Returns the descriptor, or -1 with errno
// set: EACCES for a file that may not be written there.
int open_written_file(const std::string& path, FileWriting writing, bool non_blocking);

}  // namespace vorella
