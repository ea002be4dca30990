/*
 * Replaces a file by filling a temporary one and renaming it into place. The order matters:
 * permissions, contents, flush and close must all succeed before the rename. A failure after the
 * temporary file exists removes it first, then throws through fail.
 */
#include "file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "command.h"

namespace vorella {

namespace {

[[noreturn]] void fail(const std::string& path, int error) {
    throw OutputFailure{"cannot write " + path + ": " + std::strerror(error)};
}

// The permissions a new file gets from open(2): 0666 less the umask.
mode_t new_file_mode() {
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// 0 when all of `contents` was written, otherwise the error.
int write_all(int fd, std::string_view contents) {
    // write may take just part of the text, so the loop goes on with the rest. A zero result
    // becomes EIO, since retrying it could loop for ever.
    while (!contents.empty()) {
        const ssize_t written = write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace

void write_whole_file(const std::string& path, std::string_view contents) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) fail(path, EISDIR);

    // A hidden name beside the target, unique to this run.
    std::string temporary = folder + (slash == std::string::npos ? "/." : ".") + name + ".XXXXXX";
    // mkstemp fills in the X's in place, so temporary then holds the real name.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) fail(path, errno);
    const auto give_up = [&](int error) {
        close(fd);
        unlink(temporary.c_str());
        fail(path, error);
    };
    // mkstemp creates the file readable by its owner alone.
    if (fchmod(fd, new_file_mode()) != 0) give_up(errno);
    if (const int error = write_all(fd, contents); error != 0) give_up(error);
    if (fsync(fd) != 0) give_up(errno);
    // give_up would close the descriptor a second time, so this step cleans up by itself.
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        fail(path, error);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        fail(path, error);
    }
}

}  // namespace vorella
