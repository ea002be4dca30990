// The printer file: which file it is, opening it, what a failed write
// does, and how its pending text reaches it (whole lines, whole printed
// records, and only complete records when a signal stops the run).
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
#include <cstdlib>
#include <cstring>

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

}  // namespace

void console_internal::choose_printer_file(Console& console, TerminalDevices& devices) {
    const char* path = std::getenv("VORELLA_PRINTER");
    devices.printer_is_default_file = !(path && *path);
    console.printer_path = devices.printer_is_default_file ? kDefaultPrinterFile : path;
}

// Hands the printer its pending text, as much as `drain` says.
void console_internal::drain_printer(Console& console, PrinterDrain drain) {
    OutputStream& printer = console.printer;
    if (printer.fd < 0 || printer.pending.empty()) return;
    std::size_t count = printer.pending.size();
    if (drain == PrinterDrain::whole_records && console.printer_records_end > 0) {
        count = console.printer_records_end;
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
    if (console.printer.pending.size() >= kFlushThreshold) drain_printer(console, PrinterDrain::whole_records);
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
    console.printer.fd = fd;
    console.printer_open = true;
    console.printer_failed = false;
    return true;
}

}  // namespace vorella
