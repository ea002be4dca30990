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
//
// A real run whose printer is a regular file hands each full buffer of
// complete records to the printer thread, which writes it while the run
// goes on; every other write of the printer, and every drain, first waits
// for that write (settle) and takes its result there, so the file gets its
// text in order, one writer at a time. A regular file takes a write
// without waiting for a reader, so that thread's write needs no giving way.
#include "console_internal.h"
#include "file_trust.h"
#include "shown_text.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "async_signals.h"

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

// What reached the printer file leaves the pending text, and the record
// ends and a waiting title move with it.
void hand_over(Console& console, std::size_t count) {
    console.printer.pending.erase(0, count);
    std::vector<std::size_t>& ends = console.printer_record_ends;
    ends.erase(ends.begin(), std::upper_bound(ends.begin(), ends.end(), count));
    for (std::size_t& end : ends) end -= count;
    if (console.printer_title_start == std::string::npos) return;
    if (count > console.printer_title_start) {
        console.printer_title_start = std::string::npos;
    } else {
        console.printer_title_start -= count;
        console.printer_title_end -= count;
    }
}

// Whether a waiting title has anything but empty lines after it before
// `limit`: a line of its page, which it then goes with.
bool title_followed_within(const Console& console, std::size_t limit) {
    const std::size_t text = console.printer.pending.find_first_not_of('\n', console.printer_title_end);
    return text != std::string::npos && text < limit;
}

// Where the printer's pending text may be written up to when the run
// reaches a prompt or a key wait: its last line end, but not into a page
// title that nothing follows yet. Marked as a record end, since everything
// before a prompt is whole: a failed write later is cut back to it.
std::size_t end_of_whole_lines(Console& console) {
    const std::string& pending = console.printer.pending;
    const std::size_t last_line_end = pending.rfind('\n');
    std::size_t end = last_line_end == std::string::npos ? 0 : last_line_end + 1;
    if (console.printer_title_start != std::string::npos && !title_followed_within(console, end))
        end = std::min(end, console.printer_title_start);
    mark_printed_record_end(console, end);
    return end;
}

// The end of a run: a title that nothing followed is left out.
void drop_title_alone(Console& console) {
    if (console.printer_title_start == std::string::npos) return;
    if (!title_followed_within(console, console.printer.pending.size())) {
        console.printer.pending.resize(console.printer_title_start);
        std::vector<std::size_t>& ends = console.printer_record_ends;
        ends.erase(std::upper_bound(ends.begin(), ends.end(), console.printer_title_start), ends.end());
        console.printer.column = 1;
    }
    console.printer_title_start = std::string::npos;
}

// The last record end at or before `count`; 0 when there is none.
std::size_t last_record_end_within(const Console& console, std::size_t count) {
    const std::vector<std::size_t>& ends = console.printer_record_ends;
    const auto after = std::upper_bound(ends.begin(), ends.end(), count);
    return after == ends.begin() ? 0 : *(after - 1);
}

// A write that failed after `written` bytes of the pending text went (a
// full disk, a file-size limit): the file is cut back to where the last
// whole record ended (what a prompt or key wait found complete counts as
// one), so that it never ends inside a record. Text that others appended
// after ours stays, and so does ours then; a FIFO cannot be cut.
void cut_file_back(int fd, std::size_t cut);

void cut_back_to_whole_record(Console& console, std::size_t written) {
    cut_file_back(console.printer.fd, written - last_record_end_within(console, written));
}

bool printer_is_fifo(const Console& console) {
    const auto* devices = std::get_if<TerminalDevices>(&console.devices);
    return devices && devices->printer_is_fifo;
}

// The end of the next piece of the pending text from `from` that a FIFO
// printer is given in one write, at most `count`: the whole records that
// fit in PIPE_BUF bytes, which a FIFO takes whole or not at all, or else
// the one record that is longer.
std::size_t fifo_piece_end(const Console& console, std::size_t from, std::size_t count) {
    const std::size_t whole_end = last_record_end_within(console, std::min(count, from + PIPE_BUF));
    if (whole_end > from) return whole_end;
    const std::vector<std::size_t>& ends = console.printer_record_ends;
    const auto next = std::upper_bound(ends.begin(), ends.end(), from);
    return next == ends.end() ? count : std::min(*next, count);
}

// Writes the first `count` bytes of the pending text to the printer; to a
// FIFO in pieces of whole records, so that a record a reader may be slow
// to take is cut only when it is longer than PIPE_BUF. How much went.
std::size_t write_pending(Console& console, std::size_t count, PrinterWait wait, int& error) {
    const std::string_view pending = console.printer.pending;
    if (!printer_is_fifo(console)) return write_to_printer(console.printer.fd, pending.substr(0, count), wait, error);
    std::size_t done = 0;
    error = 0;
    while (done < count && error == 0) {
        const std::size_t end = fifo_piece_end(console, done, count);
        const std::size_t n = write_to_printer(console.printer.fd, pending.substr(done, end - done), wait, error);
        done += n;
        if (done < end) break;
    }
    return done;
}

// Cuts the last `cut` bytes of ours off the end of a regular printer file.
void cut_file_back(int fd, std::size_t cut) {
    if (cut == 0) return;
    struct stat file;
    // With O_APPEND the file offset is where our last write ended.
    const off_t our_end = ::lseek(fd, 0, SEEK_CUR);
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || our_end < 0 || file.st_size != our_end) return;
    if (::ftruncate(fd, our_end - static_cast<off_t>(cut)) != 0) return;
}

}  // namespace

// The printer thread: one write at a time of complete records, handed over
// by the run's thread and waited for by it (settle) before it writes the
// printer itself or hands over the next.
class console_internal::PrinterThread {
public:
    // The result of a write: how much of the records went, the errno of a
    // write that failed (0: all went), and the records' ends in them.
    struct Written {
        std::size_t done = 0;
        int error = 0;
        std::vector<std::size_t> record_ends;
    };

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

    // Starts writing the first `count` bytes of `pending` (complete
    // records, whose ends are `record_ends`) to `fd`; the rest stays in
    // `pending`, which takes over the storage of the write before. Only
    // after settle.
    void write_front(int fd, std::string& pending, std::size_t count, std::vector<std::size_t> record_ends) {
        {
            const std::lock_guard lock(mutex_);
            records_.swap(pending);
            pending.assign(records_, count, std::string::npos);
            records_.resize(count);
            fd_ = fd;
            written_.record_ends = std::move(record_ends);
            writing_ = true;
        }
        work_.notify_one();
    }

    // Waits for the write in progress to end and takes its result; nothing
    // when none was handed over since the last settle.
    bool settle(Written& written) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !writing_; });
        if (!unsettled_) return false;
        unsettled_ = false;
        written = std::move(written_);
        written_ = {};
        return true;
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [this] { return writing_ || ending_; });
            if (!writing_) return;
            // The run's thread leaves records_ and fd_ alone until settle.
            lock.unlock();
            int error = 0;
            const std::size_t done = write_to_printer(fd_, records_, PrinterWait::never, error);
            lock.lock();
            written_.done = done;
            written_.error = error == 0 && done < records_.size() ? EIO : error;
            writing_ = false;
            unsettled_ = true;
            done_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_;  // a write handed over, or the end
    std::condition_variable done_;  // the write is done
    std::string records_;           // complete records being written
    Written written_;
    int fd_ = -1;
    bool writing_ = false;
    bool unsettled_ = false;
    bool ending_ = false;
    std::thread thread_;
};

namespace {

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
    console.printer_title_start = std::string::npos;
    console.printer_open = false;
    console.printer_failed = true;
    std::string message = printer_not_ready_line(console, std::strerror(error_number)) + "\n";
    message += "Printing is off for the rest of this run.\n";
    show_lines_before_open_line(console, message);
}

// The printer thread of a real run whose printer is a regular file; null
// for any other printer (a FIFO, a device), which the run writes itself,
// and when no thread can be started.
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

// Waits for the printer thread's write. One that failed is cut back to the
// last whole record it wrote and turns the printer off, saying so, as a
// write of the run's own would have. False then.
bool settle_printer_thread(Console& console) {
    auto* devices = std::get_if<TerminalDevices>(&console.devices);
    if (!devices || !devices->printer_thread) return true;
    PrinterThread::Written written;
    if (!devices->printer_thread->settle(written) || written.error == 0) return true;
    const std::vector<std::size_t>& ends = written.record_ends;
    const auto after = std::upper_bound(ends.begin(), ends.end(), written.done);
    const std::size_t whole = after == ends.begin() ? 0 : *(after - 1);
    if (console.printer.fd >= 0) cut_file_back(console.printer.fd, written.done - whole);
    turn_printer_off(console, written.error);
    return false;
}

// Hands the complete records of a full buffer to the printer thread.
void hand_to_printer_thread(Console& console, PrinterThread& thread, std::size_t count) {
    std::vector<std::size_t>& ends = console.printer_record_ends;
    const auto after = std::upper_bound(ends.begin(), ends.end(), count);
    std::vector<std::size_t> handed(ends.begin(), after);
    ends.erase(ends.begin(), after);
    for (std::size_t& end : ends) end -= count;
    thread.write_front(console.printer.fd, console.printer.pending, count, std::move(handed));
    console.printer_record_begun = false;
}

// Hands the printer the first `count` bytes of its pending text, giving
// way to a signal that ends the run; a failed write cuts the file back to
// its last whole record and turns the printer off.
void hand_printer(Console& console, std::size_t count) {
    int error = 0;
    const std::size_t done = write_pending(console, count, PrinterWait::until_stop, error);
    if (error != 0) {
        cut_back_to_whole_record(console, done);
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
    // A record that holds a waiting title takes it with it.
    if (console.printer_title_start != std::string::npos && end > console.printer_title_start &&
        title_followed_within(console, end))
        console.printer_title_start = std::string::npos;
}

void begin_printed_title(Console& console) {
    if (!printer_usable(console)) return;
    console.printer_title_start = console.printer.pending.size();
}

void end_printed_title(Console& console) {
    if (console.printer_title_start == std::string::npos) return;
    console.printer_title_end = console.printer.pending.size();
    if (console.printer_title_end == console.printer_title_start) console.printer_title_start = std::string::npos;
}

void console_internal::drain_printer(Console& console, PrinterDrain drain) {
    if (!settle_printer_thread(console)) return;
    // Titles and record ends are decided on the text alone, so that the
    // in-memory console keeps what a real printer file would get.
    if (drain == PrinterDrain::all) drop_title_alone(console);
    const std::size_t whole_lines_end = drain == PrinterDrain::whole_lines ? end_of_whole_lines(console) : 0;
    OutputStream& printer = console.printer;
    if (printer.fd < 0 || printer.pending.empty()) return;
    std::size_t count = printer.pending.size();
    if (drain == PrinterDrain::whole_lines) {
        count = whole_lines_end;
    } else if (drain == PrinterDrain::whole_records) {
        if (console.printer_record_ends.empty()) {
            const std::size_t last_line_end = printer.pending.rfind('\n');
            count = last_line_end == std::string::npos ? 0 : last_line_end + 1;
        } else {
            count = console.printer_record_ends.back();
            // A full buffer of complete records: written while the run goes on.
            if (PrinterThread* thread = printer_thread_for(console)) {
                hand_to_printer_thread(console, *thread, count);
                return;
            }
        }
    }
    if (count > 0) hand_printer(console, count);
}

// A run that is ending at once: the printed records that are complete
// still reach the printer file, written without holding up the exit; a
// printer that cannot take them all at once (a FIFO nobody reads) gets
// the whole records it has room for, and loses only whole records.
void console_internal::drain_printed_records_at_stop(Console& console) {
    settle_printer_thread(console);  // the records handed over reach the file first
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
    if (whole && !printer_is_fifo(console)) {
        const std::size_t count = last_record_end_within(console, pending.size());
        if (count > done) done += write_to_printer(printer.fd, pending.substr(done, count - done), PrinterWait::never, error);
    }
    // A FIFO gets the records it takes whole at once, PIPE_BUF bytes at a
    // time; a longer record, which it might take only in part, is held back.
    while (whole && printer_is_fifo(console) && error == 0) {
        const std::size_t end = fifo_piece_end(console, done, last_record_end_within(console, pending.size()));
        if (end <= done || end - done > PIPE_BUF) break;
        const std::size_t n = write_to_printer(printer.fd, pending.substr(done, end - done), PrinterWait::never, error);
        done += n;
        if (done < end) break;
    }
    if (error != 0) cut_back_to_whole_record(console, done);
    printer.pending.clear();
    console.printer_record_ends.clear();
    console.printer_record_begun = false;
    console.printer_title_start = std::string::npos;
}

// The record's end is marked, not written at once: complete records reach
// paper at the next prompt, key wait, program start or full buffer, and
// also when a signal ends the run, so no record is lost or cut, and a
// table of a million printed rows is not a million writes.
void end_printed_record(Console& console) {
    const std::size_t last_line_end = console.printer.pending.rfind('\n');
    if (last_line_end != std::string::npos) mark_printed_record_end(console, last_line_end + 1);
    if (printer_buffer_full(console)) drain_printer(console, PrinterDrain::whole_records);
}

bool console_internal::printer_buffer_full(const Console& console) {
    const std::size_t limit = printer_written_in_background(console) ? kPrinterThreadThreshold : kFlushThreshold;
    return console.printer.pending.size() >= limit;
}

bool printer_usable(const Console& console) { return console.printer_open && !console.printer_failed; }

bool printer_failed(const Console& console) { return console.printer_failed; }

bool printer_written_in_background(const Console& console) {
    const auto* devices = std::get_if<TerminalDevices>(&console.devices);
    return printer_usable(console) && devices && devices->printer_is_regular_file;
}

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
    const int fd = open_appended_file(console.printer_path, true);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat file;
    const bool known = ::fstat(fd, &file) == 0;
    TerminalDevices& devices = std::get<TerminalDevices>(console.devices);
    devices.printer_is_regular_file = known && S_ISREG(file.st_mode);
    devices.printer_is_fifo = known && S_ISFIFO(file.st_mode);
    console.printer.fd = fd;
    console.printer_open = true;
    console.printer_failed = false;
    return true;
}

}  // namespace vorella
