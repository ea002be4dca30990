// The printer file: which file it is, opening it, what a failed write
// does, and how its pending text reaches it (whole lines, whole printed
// records, and only complete records when a signal stops the run), on the
// run's own thread or, for a full buffer of a regular file, on the
// printer thread.
//
// The printer opens at the printing question and stays open until a write
// fails; the screen then says so once and printing is off for the rest of
// the run, or until the printer is opened again.
#include "console_internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "async_signals.h"

namespace vorella {

using namespace console_internal;

namespace {

// Whether the current folder may be written by others (such as /tmp).
bool current_folder_shared() {
    struct stat folder;
    return ::stat(".", &folder) == 0 && (folder.st_mode & S_IWOTH);
}

// Opens the printer file for appending without waiting for a FIFO's
// reader; -1 with errno set when it cannot be opened. In a folder writable
// by others the default file is followed as a symbolic link only when the
// link is the user's own, so nobody else can point the printer elsewhere.
int open_printer_file(const std::string& path, bool is_default_file) {
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK;
    if (!is_default_file || !current_folder_shared()) return ::open(path.c_str(), flags, 0644);
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW, 0644);
    if (fd >= 0 || errno != ELOOP) return fd;
    struct stat link;
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode) || link.st_uid != ::geteuid()) {
        errno = EACCES;
        return -1;
    }
    const int followed = ::open(path.c_str(), flags, 0644);
    if (followed < 0) return -1;
    // The link followed must still be the one checked.
    struct stat again;
    if (::lstat(path.c_str(), &again) != 0 || again.st_dev != link.st_dev || again.st_ino != link.st_ino ||
        again.st_uid != link.st_uid) {
        ::close(followed);
        errno = EACCES;
        return -1;
    }
    return followed;
}

// A printer that failed after opening is closed and turned off; the
// screen says so once. What was still pending for it is lost with it.
void turn_printer_off(Console& console, int error_number) {
    OutputStream& printer = console.printer;
    ::close(printer.fd);
    printer.fd = -1;
    printer.pending.clear();
    printer.column = 1;
    console.printer_records_end = 0;
    console.printer_open = false;
    console.printer_failed = true;
    std::string message = "Printer not ready: " + console.printer_path + ": " + std::strerror(error_number) + "\n";
    message += "Printing is off for the rest of this run.\n";
    show_lines_before_open_line(console, message);
}

// Writes all of `text` to `fd`; the error of a write that failed or took
// nothing, 0 when all of it was written. The printer thread blocks the
// asynchronous signals, so no write of it is cut short by one.
int write_whole_text(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (!(n < 0 && errno == EINTR)) {
            return n < 0 ? errno : EIO;
        }
    }
    return 0;
}

}  // namespace

// The printer thread: one write at a time, handed over by the run's thread
// and waited for by it (settle) before it writes the printer itself or
// hands over the next, so the file gets its text in order.
class console_internal::PrinterThread {
public:
    PrinterThread() {
        const AsyncSignalsBlocked blocked;
        thread_ = std::thread([this] { run(); });
    }
    ~PrinterThread() {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        work_.notify_one();
        thread_.join();  // after the write in progress
    }
    PrinterThread(const PrinterThread&) = delete;
    PrinterThread& operator=(const PrinterThread&) = delete;

    // Starts writing the first `count` bytes of `pending` to `fd`; the rest
    // stays in `pending`, which takes over the storage of the write before.
    // Only after settle.
    void write_front(int fd, std::string& pending, std::size_t count) {
        {
            const std::lock_guard lock(mutex_);
            records_.swap(pending);
            pending.assign(records_, count, std::string::npos);
            records_.resize(count);
            fd_ = fd;
            writing_ = true;
        }
        work_.notify_one();
    }

    // Waits for the write in progress to end; its error, 0 when all of it
    // was written or nothing was being written.
    int settle() {
        std::unique_lock lock(mutex_);
        written_.wait(lock, [this] { return !writing_; });
        return std::exchange(error_, 0);
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [this] { return writing_ || ending_; });
            if (!writing_) return;
            // The run's thread leaves records_ and fd_ alone until settle.
            lock.unlock();
            const int error = write_whole_text(fd_, records_);
            lock.lock();
            error_ = error;
            writing_ = false;
            written_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_;     // a write handed over, or the end
    std::condition_variable written_;  // the write is done
    std::string records_;              // complete records being written
    int fd_ = -1;
    bool writing_ = false;
    bool ending_ = false;
    int error_ = 0;
    std::thread thread_;
};

namespace {

// The printer thread of a real run whose printer is a regular file, where
// a write takes its bytes without waiting for a reader; null for any other
// printer (a FIFO, a device), which the run writes itself, and when no
// thread can be started.
PrinterThread* printer_thread_for(Console& console) {
    auto* devices = std::get_if<TerminalDevices>(&console.devices);
    if (!devices || !devices->printer_is_regular_file) return nullptr;
    if (!devices->printer_thread) {
        try {
            devices->printer_thread = std::make_shared<PrinterThread>();
        } catch (const std::system_error&) {
            devices->printer_is_regular_file = false;
            return nullptr;
        }
    }
    return devices->printer_thread.get();
}

// Waits for the printer thread's write; one that failed turns the printer
// off and says so, as a write of the run's own would have. False then.
bool settle_printer_thread(Console& console) {
    auto* devices = std::get_if<TerminalDevices>(&console.devices);
    if (!devices || !devices->printer_thread) return true;
    const int error = devices->printer_thread->settle();
    if (error == 0) return true;
    turn_printer_off(console, error);
    return false;
}

}  // namespace

void console_internal::choose_printer_file(Console& console, TerminalDevices& devices) {
    const char* path = std::getenv("VORELLA_PRINTER");
    devices.printer_is_default_file = !(path && *path);
    console.printer_path = devices.printer_is_default_file ? kDefaultPrinterFile : path;
}

// Hands the printer its pending text, as much as `drain` says.
void console_internal::drain_printer(Console& console, PrinterDrain drain) {
    if (!settle_printer_thread(console)) return;
    OutputStream& printer = console.printer;
    if (printer.fd < 0 || printer.pending.empty()) return;
    std::size_t count = printer.pending.size();
    if (drain == PrinterDrain::whole_records && console.printer_records_end > 0) {
        count = console.printer_records_end;
        // A full buffer of complete records: written while the run goes on.
        if (PrinterThread* thread = printer_thread_for(console)) {
            thread->write_front(printer.fd, printer.pending, count);
            console.printer_records_end = 0;
            return;
        }
    } else if (drain != PrinterDrain::all) {
        const std::size_t last_line_end = printer.pending.rfind('\n');
        count = last_line_end == std::string::npos ? 0 : last_line_end + 1;
    }
    std::size_t done = 0;
    // What has reached the printer file leaves the pending text.
    const auto hand_over = [&console, &printer, &done] {
        printer.pending.erase(0, done);
        console.printer_records_end = console.printer_records_end > done ? console.printer_records_end - done : 0;
    };
    while (done < count) {
        const ssize_t n = ::write(printer.fd, printer.pending.data() + done, count - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        if (n > 0 || (n < 0 && errno == EINTR)) {
            // A printer that waits (a FIFO read slowly) does not hold up
            // an ending signal, even when the signal cuts a write short.
            if (stop_signal_pending()) {
                hand_over();
                check_stop_signal();
            }
            continue;
        }
        turn_printer_off(console, n < 0 ? errno : EIO);
        return;
    }
    hand_over();
}

// A run that is ending at once: the printed records that are complete
// still reach the printer file, written without waiting on a signal.
void console_internal::drain_printed_records_at_stop(Console& console) {
    settle_printer_thread(console);  // the records handed over reach the file first
    OutputStream& printer = console.printer;
    const std::size_t count = std::min(console.printer_records_end, printer.pending.size());
    std::size_t done = 0;
    while (printer.fd >= 0 && done < count) {
        const ssize_t n = ::write(printer.fd, printer.pending.data() + done, count - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    printer.pending.clear();
    console.printer_records_end = 0;
}

// The record's end is marked, not written at once: complete records reach
// paper at the next page, prompt, key wait, program start or full buffer,
// and also when a signal ends the run, so no record is lost or cut, and a
// table of a million printed rows is not a million writes.
void end_printed_record(Console& console) {
    const std::size_t last_line_end = console.printer.pending.rfind('\n');
    console.printer_records_end = last_line_end == std::string::npos ? 0 : last_line_end + 1;
    if (printer_buffer_full(console)) drain_printer(console, PrinterDrain::whole_records);
}

bool console_internal::printer_buffer_full(const Console& console) {
    const auto* devices = std::get_if<TerminalDevices>(&console.devices);
    const bool written_by_thread = devices && devices->printer_is_regular_file;
    return console.printer.pending.size() >= (written_by_thread ? kPrinterThreadThreshold : kFlushThreshold);
}

bool printer_usable(const Console& console) { return console.printer_open && !console.printer_failed; }

bool printer_failed(const Console& console) { return console.printer_failed; }

bool open_printer(Console& console, std::string& reason) {
    if (console.printer_open) return true;
    if (MemoryDevices* memory = memory_devices(console)) {
        if (!memory->printer_failure.empty()) {
            reason = memory->printer_failure;
            return false;
        }
        console.printer_open = true;
        console.printer_failed = false;
        return true;
    }
    const bool is_default_file = std::get<TerminalDevices>(console.devices).printer_is_default_file;
    const int fd = open_printer_file(console.printer_path, is_default_file);
    if (fd < 0) {
        // A FIFO without a reader gives ENXIO at once instead of waiting.
        reason = std::strerror(errno);
        return false;
    }
    // Writes wait for the printer as they always have; only the opening must not.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    struct stat file;
    std::get<TerminalDevices>(console.devices).printer_is_regular_file =
        ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode);
    console.printer.fd = fd;
    console.printer_open = true;
    console.printer_failed = false;
    return true;
}

}  // namespace vorella
