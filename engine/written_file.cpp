// A file written whole on request, where the user's folders say it may go.
//
// The way to the file is walked one link at a time, each step judged in
// the folder it is in and made relative to that folder's open descriptor,
// so that a name swapped between a look and its use changes nothing. The
// new file's name is kept where a signal handler can reach it, between
// its creation and its rename, with the ending signals held while either
// happens.
#include "written_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "file_trust.h"

namespace vorella {

namespace {

// The new file being written: its folder and its name, for the signal
// handlers. One at a time: a program writes one requested file at once.
volatile sig_atomic_t g_unfinished = 0;
int g_unfinished_folder = -1;
char g_unfinished_name[NAME_MAX + 1];

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The ending signals held for the life of the object, so that a file is
// never made or renamed without its name being known to the handlers.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t ending;
        sigemptyset(&ending);
        for (int signal_number : kEndingSignals) sigaddset(&ending, signal_number);
        pthread_sigmask(SIG_BLOCK, &ending, &before_);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before_;
};

// Removes the new file, then lets the signal end the program as it would
// have without this handler (SA_RESETHAND put the default back).
void on_ending_signal(int signal_number) {
    remove_unfinished_written_file();
    raise(signal_number);
}

// While a file is written: handlers for the ending signals that the
// program leaves to the system, and SIGXFSZ ignored if it is not handled,
// so that a file-size limit is an error (EFBIG) instead of a kill that
// would leave the new file behind. Put back as they were afterwards.
class SignalsWhileWriting {
public:
    SignalsWhileWriting() {
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            struct sigaction current {};
            if (sigaction(kEndingSignals[i], nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
            struct sigaction action {};
            action.sa_handler = on_ending_signal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESETHAND;
            replaced_[i] = sigaction(kEndingSignals[i], &action, &previous_[i]) == 0;
        }
        struct sigaction current {};
        if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            size_limit_replaced_ = sigaction(SIGXFSZ, &ignore, &size_limit_previous_) == 0;
        }
    }
    ~SignalsWhileWriting() {
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            if (replaced_[i]) sigaction(kEndingSignals[i], &previous_[i], nullptr);
        if (size_limit_replaced_) sigaction(SIGXFSZ, &size_limit_previous_, nullptr);
    }
    SignalsWhileWriting(const SignalsWhileWriting&) = delete;
    SignalsWhileWriting& operator=(const SignalsWhileWriting&) = delete;

private:
    bool replaced_[std::size(kEndingSignals)] = {};
    struct sigaction previous_[std::size(kEndingSignals)] {};
    bool size_limit_replaced_ = false;
    struct sigaction size_limit_previous_ {};
};

// The permissions a new file gets from open(2): 0666 less the umask.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Keeps errno across the closing of a descriptor.
void close_keeping_errno(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
}

// 0 when all of `text` was written, otherwise the error.
int write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Opens a FIFO or a device to be written as it is, without waiting for a
// FIFO's reader; `follow` for the links of /proc (/dev/stdout), which name
// an open file rather than a path.
int open_in_place(int folder, const char* name, bool follow) {
    const int fd = ::openat(folder, name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) return -1;
    struct stat opened;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &opened) != 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close_keeping_errno(fd);
        return -1;
    }
    // A regular file reached through /proc is written from its start.
    if (S_ISREG(opened.st_mode) && ::ftruncate(fd, 0) != 0) {
        close_keeping_errno(fd);
        return -1;
    }
    return fd;
}

}  // namespace

struct WrittenFile::Target {
    enum class Kind { replaced, created, in_place };
    Kind kind = Kind::created;
    int folder = -1;          // the folder of the target
    std::string name;         // the target's name in it
    bool shared = false;      // others, or another group, may write the folder
    struct stat existing {};  // the file replaced
    int fd = -1;              // where the text goes
    std::string temporary;    // the new file's name in the folder
    bool registered = false;  // the handlers know the new file
    std::unique_ptr<SignalsWhileWriting> signals;

    ~Target() {
        if (fd >= 0) ::close(fd);
        if (!temporary.empty()) {
            const EndingSignalsHeld held;
            ::unlinkat(folder, temporary.c_str(), 0);
            forget();
        }
        signals.reset();
        if (folder >= 0) ::close(folder);
    }

    void forget() {
        if (registered) g_unfinished = 0;
        registered = false;
        temporary.clear();
    }

    // Where `path` leads, link by link (walk_to_path_end): sets kind,
    // folder and name, and fd for a file written in place. 0 or the error.
    int find(const std::string& path) {
        PathEnd end;
        if (const int error = walk_to_path_end(path, end); error != 0) return error;
        std::swap(folder, end.folder);
        name = end.name;
        shared = !end.folder_trusted;
        if (!end.exists) {
            kind = Kind::created;
            return 0;
        }
        const struct stat& entry = end.entry;
        if (S_ISREG(entry.st_mode)) {
            // In a folder others may write, only the user's own file, and no
            // hard link to a file of someone else's choosing.
            if (shared && (entry.st_uid != ::geteuid() || entry.st_nlink != 1)) return EACCES;
            kind = Kind::replaced;
            existing = entry;
            return 0;
        }
        if (shared) return EACCES;  // nobody else's FIFO or device
        kind = Kind::in_place;
        fd = open_in_place(folder, name.c_str(), end.proc_link);
        return fd < 0 ? errno : 0;
    }

    // The new file beside the target, known to the handlers from the start.
    int create_temporary() {
        static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        signals = std::make_unique<SignalsWhileWriting>();
        for (int attempt = 0; attempt < 100; ++attempt) {
            unsigned char random[6];
            if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return errno ? errno : EIO;
            std::string candidate = "." + name + ".";
            for (unsigned char r : random) candidate += kLetters[r % (sizeof kLetters - 1)];
            if (candidate.size() > NAME_MAX) return ENAMETOOLONG;
            const EndingSignalsHeld held;
            fd = ::openat(folder, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                return errno;
            }
            temporary = candidate;
            if (!g_unfinished) {
                std::memcpy(g_unfinished_name, candidate.c_str(), candidate.size() + 1);
                g_unfinished_folder = folder;
                g_unfinished = 1;
                registered = true;
            }
            return 0;
        }
        return EEXIST;
    }

    // The replaced file's owner, group and mode, or a new file's mode.
    int set_owner_and_mode() {
        if (kind == Kind::created) return ::fchmod(fd, new_file_mode()) == 0 ? 0 : errno;
        // Kept where the user may keep them: root keeps both, others the
        // group when they belong to it. chown comes first: it may clear
        // the set-user-ID bits that the mode then sets.
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
            if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
        }
        return ::fchmod(fd, existing.st_mode & 07777) == 0 ? 0 : errno;
    }

    // The new file under the target's name. In a folder others may write a
    // new file takes only a name that is still free.
    int rename_over_target() {
        const EndingSignalsHeld held;
        if (kind == Kind::created && shared) {
            if (::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_NOREPLACE) != 0) {
                if (errno != EINVAL && errno != ENOSYS) return errno;
                // A file system without RENAME_NOREPLACE: a link takes only a free name too.
                if (::linkat(folder, temporary.c_str(), folder, name.c_str(), 0) != 0) return errno;
                ::unlinkat(folder, temporary.c_str(), 0);
            }
        } else if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
            return errno;
        }
        forget();
        return 0;
    }
};

WrittenFile::WrittenFile() = default;
WrittenFile::~WrittenFile() = default;

int WrittenFile::open(const std::string& path) {
    target_ = std::make_unique<Target>();
    if (const int error = target_->find(path); error != 0) {
        target_.reset();
        return error;
    }
    if (target_->kind == Target::Kind::in_place) return 0;
    if (const int error = target_->create_temporary(); error != 0) {
        target_.reset();
        return error;
    }
    return 0;
}

int WrittenFile::write(std::string_view text) {
    if (!target_ || target_->fd < 0) return EBADF;
    return write_all(target_->fd, text);
}

int WrittenFile::finish() {
    if (!target_ || target_->fd < 0) return EBADF;
    Target& target = *target_;
    int error = 0;
    if (target.kind != Target::Kind::in_place) {
        if (::fsync(target.fd) != 0) error = errno;
        if (error == 0) error = target.set_owner_and_mode();
    }
    const int fd = target.fd;
    target.fd = -1;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && target.kind != Target::Kind::in_place) error = target.rename_over_target();
    target_.reset();  // removes the new file if it is still there
    return error;
}

int write_requested_file(const std::string& path, std::string_view contents) {
    WrittenFile file;
    if (const int error = file.open(path); error != 0) return error;
    if (const int error = file.write(contents); error != 0) return error;
    return file.finish();
}

void remove_unfinished_written_file() {
    if (!g_unfinished) return;
    g_unfinished = 0;
    ::unlinkat(g_unfinished_folder, g_unfinished_name, 0);
}

}  // namespace vorella
