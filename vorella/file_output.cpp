#include "file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "command.h"

namespace vorella {

namespace {

[[noreturn]] void fail(const std::string& path, int error) {
    throw OutputFailure{"cannot write " + path + ": " + std::strerror(error)};
}

// The permissions a new file gets from open(2): 0666 less the umask.
mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// 0 when all of `contents` was written, otherwise the error.
int write_all(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The new file beside `target`, renamed over it; `path` is the name the
// user gave, which the messages show.
void replace_file(const std::string& target, const std::string& path, std::string_view contents) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) fail(path, EISDIR);

    // A hidden name beside the target, unique to this run.
    std::string temporary = folder + (slash == std::string::npos ? "/." : ".") + name + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) fail(path, errno);
    const auto give_up = [&](int error) {
        close(fd);
        unlink(temporary.c_str());
        fail(path, error);
    };
    if (fchmod(fd, new_file_mode()) != 0) give_up(errno);
    if (const int error = write_all(fd, contents); error != 0) give_up(error);
    if (fsync(fd) != 0) give_up(errno);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        fail(path, error);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        fail(path, error);
    }
}

// A device or a FIFO (/dev/null, /dev/stdout on a pipe) is written to as it
// is: renaming a new file over it would put a plain file in its place.
void write_in_place(const std::string& path, std::string_view contents) {
    // Non-blocking only to open: a FIFO that nobody reads fails at once.
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, new_file_mode());
    if (fd < 0) fail(path, errno);
    const int flags = fcntl(fd, F_GETFL);
    int error = flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? errno : 0;
    if (error == 0) error = write_all(fd, contents);
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) fail(path, error);
}

}  // namespace

void write_whole_file(const std::string& path, std::string_view contents) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) {
        replace_file(path, path, contents);
        return;
    }
    // A symbolic link stays: the file it names is replaced, in its own folder.
    if (S_ISLNK(status.st_mode)) {
        if (char* const resolved = realpath(path.c_str(), nullptr)) {
            const std::string target = resolved;
            std::free(resolved);
            struct stat target_status {};
            if (stat(target.c_str(), &target_status) == 0 && S_ISREG(target_status.st_mode)) {
                replace_file(target, path, contents);
                return;
            }
        }
    }
    write_in_place(path, contents);
}

namespace {

bool ends_with(const std::string& text, std::string_view ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

Format output_format(const CommandLine& line, const std::string& output) {
    if (line.format_given) return line.format;
    if (ends_with(output, ".svg")) return Format::svg;
    if (ends_with(output, ".csv")) return Format::csv;
    if (ends_with(output, ".json")) return Format::json;
    return Format::text;
}

void write_output(const CommandLine& line, const std::string& output, std::string_view text) {
    if (output.empty() || output == "-") {
        write_answer(line, text);
    } else {
        write_whole_file(output, text);
    }
}

}  // namespace vorella
