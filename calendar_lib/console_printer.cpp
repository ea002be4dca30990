// The printer file: which file it is, opening it, what a failed write
// does, and how its pending text reaches it (whole lines, whole printed
// records, and only complete records when a signal stops the run).
//
// The printer opens at the printing question and stays open until a write
// fails; the screen then says so once and printing is off for the rest of
// the run, or until the printer is opened again. Its writes never wait
// without giving way to a signal that ends the run, a write that fails
// halfway is cut back to the last whole record, and a page's title goes
// out with the page's first record.
#include "console_internal.h"
#include "file_trust.h"
#include "shown_text.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vorella {

using namespace console_internal;

namespace {

// How a printer write waits when the printer cannot take more at once.
enum class PrinterWait {
    until_stop,  // as long as it takes, unless a signal ends the run
    briefly,     // the run is ending: kRecordRestWait at most in all
    never,       // the run is ending: what the printer takes at once
};

// How long a run that a signal is ending gives a printer that was taking
// a record (a FIFO read slowly) to take the rest of it.
constexpr std::chrono::milliseconds kRecordRestWait{200};

// Writes `text` to the printer; returns how much of it went. `error` is
// the errno of a write that failed, 0 when all went or the printer could
// take no more (at once, or before a signal that ends the run).
std::size_t write_to_printer(int fd, std::string_view text, PrinterWait wait, int& error) {
    error = 0;
    const auto deadline = std::chrono::steady_clock::now() + kRecordRestWait;
    std::size_t done = 0;
    while (done < text.size()) {
        // A printer that waits (a FIFO read slowly) does not hold up an
        // ending signal, even when the signal cuts a write short.
        if (wait == PrinterWait::until_stop && stop_signal_pending()) break;
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (wait == PrinterWait::until_stop && wait_for_room_or_stop(fd)) continue;
            if (wait == PrinterWait::briefly) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                pollfd ready{fd, POLLOUT, 0};
                if (left.count() > 0 && ::poll(&ready, 1, static_cast<int>(left.count())) == 1) continue;
            }
            break;
        }
        error = n < 0 ? errno : EIO;
        break;
    }
    return done;
}

// What a FIFO printer takes at once: its capacity less what waits in it,
// less a page, as its buffer is kept in pages that may be partly filled.
// Unbounded for any other printer (a file takes what it is given).
std::size_t room_at_once(int fd) {
    constexpr std::size_t kPipePage = 4096;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) return SIZE_MAX;
    const int capacity = ::fcntl(fd, F_GETPIPE_SZ);
    int waiting = 0;
    if (capacity < 0 || ::ioctl(fd, FIONREAD, &waiting) != 0) return SIZE_MAX;
    const std::size_t free_bytes = static_cast<std::size_t>(std::max(capacity - waiting, 0));
    return free_bytes > kPipePage ? free_bytes - kPipePage : 0;
}

// What reached the printer file leaves the pending text, and the record
// ends move with it.
void hand_over(Console& console, std::size_t count) {
    console.printer.pending.erase(0, count);
    std::vector<std::size_t>& ends = console.printer_record_ends;
    ends.erase(ends.begin(), std::upper_bound(ends.begin(), ends.end(), count));
    for (std::size_t& end : ends) end -= count;
}

// The last record end at or before `count`; 0 when there is none.
std::size_t last_record_end_within(const Console& console, std::size_t count) {
    const std::vector<std::size_t>& ends = console.printer_record_ends;
    const auto after = std::upper_bound(ends.begin(), ends.end(), count);
    return after == ends.begin() ? 0 : *(after - 1);
}

// A write that failed after `written` bytes of the pending text went (a
// full disk, a file-size limit): the file is cut back to where the last
// whole piece ended, at a record end or, for a drain of whole lines, a
// line end, so that it never ends inside a record. Text that others
// appended after ours stays, and so does ours then; a FIFO cannot be cut.
void cut_back_to_whole_record(Console& console, std::size_t written, PrinterDrain drain) {
    std::size_t whole = last_record_end_within(console, written);
    if (drain == PrinterDrain::whole_lines && written > 0) {
        const std::size_t line_end = console.printer.pending.rfind('\n', written - 1);
        if (line_end != std::string::npos) whole = std::max(whole, line_end + 1);
    }
    const std::size_t cut = written - whole;
    if (cut == 0) return;
    const int fd = console.printer.fd;
    struct stat file;
    // With O_APPEND the file offset is where our last write ended.
    const off_t our_end = ::lseek(fd, 0, SEEK_CUR);
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || our_end < 0 || file.st_size != our_end) return;
    if (::ftruncate(fd, our_end - static_cast<off_t>(cut)) != 0) return;
}

// A printer that failed after opening is closed and turned off; the
// screen says so once. What was still pending for it is lost with it.
void turn_printer_off(Console& console, int error_number) {
    OutputStream& printer = console.printer;
    ::close(printer.fd);
    printer.fd = -1;
    printer.pending.clear();
    printer.column = 1;
    console.printer_record_ends.clear();
    console.printer_record_begun = false;
    console.printer_open = false;
    console.printer_failed = true;
    std::string message = printer_not_ready_line(console, std::strerror(error_number)) + "\n";
    message += "Printing is off for the rest of this run.\n";
    show_lines_before_open_line(console, message);
}

// Hands the printer the first `count` bytes of its pending text, giving
// way to a signal that ends the run; a failed write cuts the file back to
// its last whole record and turns the printer off.
void hand_printer(Console& console, std::size_t count, PrinterDrain drain) {
    OutputStream& printer = console.printer;
    int error = 0;
    const std::size_t done =
        write_to_printer(printer.fd, std::string_view(printer.pending).substr(0, count), PrinterWait::until_stop, error);
    if (error != 0) {
        cut_back_to_whole_record(console, done, drain);
        turn_printer_off(console, error);
        return;
    }
    // Cut short by a signal that ends the run, which the caller's next
    // check takes; the record it was writing may be partly on paper.
    if (done == count) {
        console.printer_record_begun = false;
    } else if (done > 0) {
        console.printer_record_begun = last_record_end_within(console, done) != done;
    }
    hand_over(console, done);
}

}  // namespace

void console_internal::choose_printer_file(Console& console) {
    const char* path = std::getenv("VORELLA_PRINTER");
    console.printer_path = path && *path ? path : kDefaultPrinterFile;
}

void console_internal::mark_printed_record_end(Console& console, std::size_t end) {
    std::vector<std::size_t>& ends = console.printer_record_ends;
    if (end > 0 && (ends.empty() || end > ends.back())) ends.push_back(end);
}

void console_internal::drain_printer(Console& console, PrinterDrain drain) {
    OutputStream& printer = console.printer;
    if (printer.fd < 0 || printer.pending.empty()) return;
    std::size_t count = printer.pending.size();
    if (drain == PrinterDrain::whole_records && !console.printer_record_ends.empty()) {
        count = console.printer_record_ends.back();
    } else if (drain != PrinterDrain::all) {
        const std::size_t last_line_end = printer.pending.rfind('\n');
        count = last_line_end == std::string::npos ? 0 : last_line_end + 1;
    }
    if (count > 0) hand_printer(console, count, drain);
}

// A run that is ending at once: the printed records that are complete
// still reach the printer file, written without holding up the exit; a
// printer that cannot take them all at once (a FIFO nobody reads) gets
// the whole records it has room for, and loses only whole records.
void console_internal::drain_printed_records_at_stop(Console& console) {
    OutputStream& printer = console.printer;
    const std::string_view pending = printer.pending;
    const std::vector<std::size_t>& ends = console.printer_record_ends;
    std::size_t done = 0;
    int error = 0;
    bool whole = printer.fd >= 0 && !ends.empty();
    if (whole && console.printer_record_begun) {
        // The rest of a record the printer was taking: a moment for it, and
        // nothing written after it when it cannot be finished.
        done = write_to_printer(printer.fd, pending.substr(0, ends.front()), PrinterWait::briefly, error);
        whole = error == 0 && done == ends.front();
    }
    if (whole) {
        const std::size_t room = room_at_once(printer.fd);
        const std::size_t limit = room == SIZE_MAX ? pending.size() : std::min(pending.size(), done + room);
        const std::size_t count = last_record_end_within(console, limit);
        if (count > done) done += write_to_printer(printer.fd, pending.substr(done, count - done), PrinterWait::never, error);
    }
    if (error != 0) cut_back_to_whole_record(console, done, PrinterDrain::whole_records);
    printer.pending.clear();
    console.printer_record_ends.clear();
    console.printer_record_begun = false;
}

// The record's end is marked, not written at once: complete records reach
// paper at the next prompt, key wait, program start or full buffer, and
// also when a signal ends the run, so no record is lost or cut, and a
// table of a million printed rows is not a million writes.
void end_printed_record(Console& console) {
    const std::size_t last_line_end = console.printer.pending.rfind('\n');
    if (last_line_end != std::string::npos) mark_printed_record_end(console, last_line_end + 1);
    if (console.printer.pending.size() >= kFlushThreshold) drain_printer(console, PrinterDrain::whole_records);
}

bool printer_usable(const Console& console) { return console.printer_open && !console.printer_failed; }

bool printer_failed(const Console& console) { return console.printer_failed; }

std::string printer_not_ready_line(const Console& console, const std::string& reason) {
    return "Printer not ready: " + with_controls_escaped(console.printer_path) + ": " + reason;
}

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
    // Opened without waiting for a FIFO's reader (ENXIO at once), and kept
    // non-blocking so that a printer nobody reads never holds up a stop.
    const int fd = open_written_file(console.printer_path, FileWriting::append, true);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    console.printer.fd = fd;
    console.printer_open = true;
    console.printer_failed = false;
    return true;
}

}  // namespace vorella
