// The console under faults: a printer that fails or has no reader, keys
// that send escape sequences, signals at a key wait and during a printed
// run, Ctrl-Z, a screen nobody reads, replies of any length, and programs
// and printer links planted by someone else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "console.h"
#include "child_run.h"
#include "files.h"
#include "pipe_session.h"
#include "pty_session.h"
#include "report.h"
#include "texts.h"

using namespace vorella;
using namespace vorella::testing;

namespace {

const std::string kBin = VORELLA_BIN_DIR;
const std::string kPrintingOff = "Printing is off for the rest of this run.";
// Files given to this user count as somebody else's, since the tests that use it run as root.
constexpr uid_t kOtherUser = 65534;

void write_file(const std::string& path, const std::string& text, mode_t mode = 0644) {
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before its mode is set and a script can be run at once. Setting the mode afterwards
    // also makes it exact, whatever the umask is.
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
}

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The two lines a printer failure puts on the screen, complete with line ends, so that tests can
// count them or cut them out of a screen.
std::string failure_lines(const std::string& path, const std::string& reason) {
    return "Printer not ready: " + path + ": " + reason + "\n" + kPrintingOff + "\n";
}

// QUINTEL's printed Easter table of the years 1 .. final_year, from the menu.
std::string printed_easter_table_keys(const std::string& final_year) {
    // 10 is the menu's choice, P asks for printing and T for the table, then come the first and
    // the final year. The first X leaves QUINTEL and the second the menu, so the run ends by
    // itself.
    return "10\nP\nT\n1\n" + final_year + "\nX\nX\n";
}

// Reads a FIFO as a printer that goes away after `limit` bytes; the bytes
// it took are its paper.
struct QuittingFifoReader {
    // The thread appends to this without a lock, so it may be read only after the thread is
    // joined.
    std::string paper;
    std::thread thread;
    QuittingFifoReader(const std::string& path, std::size_t limit) {
        ::mkfifo(path.c_str(), 0600);
        // Opened before the program asks for it, so the printer finds a reader.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // The thread keeps a pointer to this object, which therefore must not move while it runs;
        // the test builds it in place for that reason.
        thread = std::thread([this, fd, limit] {
            const auto start = std::chrono::steady_clock::now();
            // Stops at the limit, or after 20 seconds when the printer sends too little, so that a
            // join cannot wait for ever. Closing the FIFO afterwards is what makes the program's
            // next write fail with a broken pipe.
            while (paper.size() < limit && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
                pollfd ready{fd, POLLIN, 0};
                ::poll(&ready, 1, 20);
                char buffer[4096];
                // Asks for no more than is still missing, so the paper cannot grow past `limit`.
                const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - paper.size()));
                if (n > 0) paper.append(buffer, static_cast<std::size_t>(n));
                // A read gives 0 as long as no writer has opened the FIFO, so 0 is not taken for
                // the end. The pause keeps the loop from spinning, as the poll may return at once
                // when the other side is closed.
                if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ::close(fd);
        });
    }
    ~QuittingFifoReader() {
        // Destroying a thread that is still joinable would end the whole test program, so a reader
        // the test did not join is waited for here.
        if (thread.joinable()) thread.join();
    }
};

}  // namespace

// --- the console itself --------------------------------------------------------------

TEST(console_replies, a_reply_keeps_its_first_bytes_and_echoes_the_whole_line) {
    const std::string long_line(10000, 'y');
    struct Case {
        std::string keys;
        std::string reply;  // as returned, before trimming
        std::string echo;   // what the screen shows for it, line end excluded
    };
    // The fourth row has 4097 bytes before its line end and loses just the d, so the reply limit
    // expected here is 4096. The echo still shows the d: the limit cuts what is returned and not
    // what is shown.
    const Case cases[] = {
        {long_line + "\nnext\n", long_line.substr(0, kReplyLimit), long_line},
        {"1995" + std::string(6000, ' ') + "\n", "1995" + std::string(kReplyLimit - 4, ' '), "1995" + std::string(6000, ' ')},
        // A carriage return counts only right before the line end, also where
        // it falls at the end of one piece of reading and the line end in the next.
        {std::string(4095, 'c') + "\r\n", std::string(4095, 'c'), std::string(4095, 'c')},
        {std::string(4095, 'c') + "\rd\n", std::string(4095, 'c') + "\r", std::string(4095, 'c') + "\rd"},
        {"a\rb\r\n", "a\rb", "a\rb"},
        {"no line end", "no line end", "no line end"},
    };
    for (const Case& c : cases) {
        Console console = make_memory_console(c.keys);
        const std::string reply = read_reply_line(console);
        EXPECT_EQ(reply, c.reply) << c.keys.substr(0, 20);
        // The echo wraps at 80 columns like any screen text.
        Console expected = make_memory_console("");
        // Writing the expected echo to a second console puts in the same line breaks, so the cases
        // can give it as one unbroken line.
        write_text(expected, Target::screen, c.echo);
        write_line_end(expected, Target::screen);
        EXPECT_EQ(screen_text(console), screen_text(expected)) << c.keys.substr(0, 20);
    }
    // Takes the overlong line again, this time for the reply that follows it: what was cut off has
    // to be read away up to the line end.
    Console console = make_memory_console(long_line + "\nnext\n");
    read_reply_line(console);
    EXPECT_EQ(read_reply_line(console), "next") << "the rest of a long line is not taken for the next reply";
}

TEST(console_output, a_line_wraps_after_eighty_characters_never_inside_one) {
    const auto times = [](int count, const std::string& text) {
        std::string out;
        for (int i = 0; i < count; ++i) out += text;
        return out;
    };
    const std::string e_acute = "\xc3\xa9";       // two bytes
    const std::string euro = "\xe2\x82\xac";      // three bytes
    const std::string g_clef = "\xf0\x9d\x84\x9e";  // four bytes
    struct Case {
        std::string name;
        std::vector<std::string> writes;  // one write_text each
        std::string screen;
    };
    // In the second case 80 euro signs fill the first row and the 81st opens the next, where 79
    // clefs complete it to 80; the last 2 of the 81 clefs stand on a third row. In the first case
    // the full row has been ended already when the text's own line end comes, hence two line ends.
    const Case cases[] = {
        {"80 two-byte characters, then a line end", {times(80, e_acute) + "\n"}, times(80, e_acute) + "\n\n"},
        {"three- and four-byte characters", {times(81, euro), times(81, g_clef)},
         times(80, euro) + "\n" + euro + times(79, g_clef) + "\n" + times(2, g_clef)},
        {"the 80th character is multi-byte", {times(79, "a") + e_acute + "b"}, times(79, "a") + e_acute + "\nb"},
        {"a character whose bytes come in two writes", {times(79, "a") + "\xc3", "\xa9" "b"},
         times(79, "a") + e_acute + "\nb"},
        {"a lead byte cut short counts one column", {times(79, "a") + "\xc3" "b"}, times(79, "a") + "\xc3\nb"},
        {"a byte that is no character counts one column", {times(81, "\xa9")}, times(80, "\xa9") + "\n\xa9"},
        {"an overlong form is two bytes of one column each", {times(40, "\xe0\x80") + "c"},
         times(40, "\xe0\x80") + "\nc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Console console = make_memory_console("");
        // The texts go in one at a time, so a character split between two of them has to be
        // completed from bytes the console kept.
        for (const std::string& text : c.writes) write_text(console, Target::screen, text);
        EXPECT_EQ(screen_text(console), c.screen);
        // A composed line counts its columns as the console does.
        std::string whole;
        for (const std::string& text : c.writes) whole += text;
        ComposedLine line;
        // The composed line gets the text in one piece, even where the console got it in two, and
        // both must come to the same column.
        put_text(line, whole);
        EXPECT_EQ(line.column, column_of(console, Target::screen));
    }
}

TEST(console_output, a_reply_of_characters_beyond_ascii_is_echoed_whole_through_a_pipe) {
    TemporaryFolder dir;
    // The printing question takes 77 columns: three characters fill the line.
    const ChildRun run = run_with_keys(kBin + "/pellan", dir.path, "\n\xc3\xa9\xc3\xa9\xc3\xa9\n");
    const std::string prompt = "For a printed copy of run enter P <return>. For screen only enter <return>:  ";
    // 77 + 3 columns fill the row, so its line end is followed by the reply's own. Counted in
    // bytes, the row would be full after the first byte of the second character and the echo would
    // be broken inside it.
    EXPECT_NE(run.out.find(prompt + "\xc3\xa9\xc3\xa9\xc3\xa9\n\n"), std::string::npos);
}

TEST(console_printer, printed_text_reaches_the_file_in_whole_lines) {
    TemporaryFolder dir;
    const std::string path = dir.file("paper.txt");
    Console console = make_memory_console("");
    // The test opens the file itself and sets the open flag by hand, so the writes go through the
    // console's real buffer to a real file, without the rules for choosing a printer.
    console.printer.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    console.printer_open = true;

    // A record's end marks its lines for paper; a prompt hands them over,
    // and an open line waits for its end.
    write_text(console, Target::printer, "record line\n");
    write_text(console, Target::printer, "open");
    end_printed_record(console);
    // Ending a record only marks the lines before it as complete; the file is still empty until
    // something flushes them.
    EXPECT_EQ(read_file(path), "");
    flush_output(console);
    // The flush hands over the marked line and keeps back "open", which has no line end yet.
    EXPECT_EQ(read_file(path), "record line\n");
    write_text(console, Target::printer, " line\n");
    // A form-feed line ends a page: the page before it is complete, and
    // is marked for paper like a record.
    write_text(console, Target::printer, "\f\n");
    // The feed completed a page but nothing has flushed since, so the file is unchanged.
    EXPECT_EQ(read_file(path), "record line\n");

    // A long stretch without a record end is handed over at line ends only.
    std::string stretch;
    // 3000 rows of over 30 bytes make some 100,000 bytes, far more than the 40,000 expected in the
    // file, so the buffer must have been handed over along the way.
    for (int row = 0; row < 3000; ++row) stretch += "row " + std::to_string(row) + " of a long unmarked stretch\n";
    write_text(console, Target::printer, stretch);
    write_text(console, Target::printer, "half a li");
    const std::string paper = read_file(path);
    EXPECT_GT(paper.size(), 40000u) << "the buffer does not grow without bound";
    EXPECT_EQ(paper.back(), '\n');
    // What is in the file and what is still held must join up to the whole text: this shows that
    // nothing was lost, doubled or put out of order at a handover.
    EXPECT_EQ(paper + printer_text(console), "record line\nopen line\n\f\n" + stretch + "half a li");
    write_text(console, Target::printer, "ne\n");
    flush_output(console);

    // Records of two lines past a full buffer: paper ends at a record's end.
    const std::string before = read_file(path);
    std::string records;
    for (int record = 0; record < 2000; ++record) {
        const std::string text = "record " + std::to_string(record) + " first line\nand its second line\n";
        write_text(console, Target::printer, text);
        records += text;
        end_printed_record(console);
    }
    // This line ends but its record does not, so it must not be the last thing on paper.
    write_text(console, Target::printer, "a record in progress\n");
    const std::string on_paper = read_file(path).substr(before.size());
    EXPECT_GT(on_paper.size(), 40000u);
    EXPECT_EQ(records.compare(0, on_paper.size(), on_paper), 0);
    const std::string record_end = "and its second line\n";
    // A first line at the end would mean that a record was split: line ends alone are not enough
    // once records are marked.
    EXPECT_EQ(on_paper.substr(on_paper.size() - record_end.size()), record_end);
    ::close(console.printer.fd);
}

TEST(console_printer, a_failed_write_is_reported_once_and_turns_the_printer_off_until_it_is_opened_again) {
    ::signal(SIGPIPE, SIG_IGN);
    // With the reading end closed, a write to this pipe fails at once with "Broken pipe". SIGPIPE
    // has to be ignored as well, since by default it would end the test program.
    int gone_reader[2];
    ASSERT_EQ(::pipe(gone_reader), 0);
    ::close(gone_reader[0]);
    Console console = make_memory_console("");
    console.printer.fd = gone_reader[1];
    console.printer_open = true;
    EXPECT_TRUE(printer_usable(console));

    write_text(console, Target::screen, "Year: ");  // a prompt waiting for its reply
    write_text(console, Target::printer, "a printed record\n");
    flush_output(console);  // a prompt hands the printer what it has
    EXPECT_FALSE(printer_usable(console));
    EXPECT_TRUE(printer_failed(console));
    // The message comes before the prompt, which stays last on its line.
    EXPECT_EQ(screen_text(console), failure_lines("printer.txt", "Broken pipe") + "Year: ");
    // "Year: " has 6 characters, so the next column is 7: after the message the prompt is put back
    // together with its column.
    EXPECT_EQ(column_of(console, Target::screen), 7);

    // Text for a printer that is off is thrown away and not kept for later, as the check after the
    // reopening confirms.
    write_text(console, Target::printer, "dropped\n");
    flush_output(console);
    EXPECT_EQ(printer_text(console), "");
    EXPECT_EQ(count_of(screen_text(console), "Printer not ready"), 1u);

    std::string reason;
    // Opening again clears the failure, and the text that follows goes to the memory console's own
    // printer.
    ASSERT_TRUE(open_printer(console, reason));
    EXPECT_TRUE(printer_usable(console));
    write_text(console, Target::printer, "kept\n");
    EXPECT_EQ(printer_text(console), "kept\n");
}

// --- the printer of a real run -----------------------------------------------------------

namespace {

// The screen of a run whose printer failed, without the lines that say so.
std::string without_failure_lines(std::string screen, const std::string& path, const std::string& reason) {
    const std::string lines = failure_lines(path, reason);
    const auto at = screen.find(lines);
    // Removes one occurrence only, so a message shown twice still makes the screen differ from the
    // reference.
    if (at != std::string::npos) screen.erase(at, lines.size());
    return screen;
}

// A 64 KB file system mounted for the test (when the test may mount one),
// and unmounted however the test ends.
struct SmallFileSystem {
    std::string path;
    bool mounted = false;
    explicit SmallFileSystem(std::string folder) : path(std::move(folder)) {
        std::filesystem::create_directory(path);
        // Mounting needs rights that a plain user lacks. A failure is not an error here: it leaves
        // `mounted` false, and the case that needs the small disk is left out.
        mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFileSystem() {
        if (mounted) ::umount(path.c_str());
    }
    // A copy would unmount the folder when it is destroyed, while the first object still uses it.
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
};

// A program run under a file-size limit of 1024 bytes (ulimit -f 1).
std::string program_with_file_size_limit(const TemporaryFolder& dir, const std::string& program) {
    const std::string wrapper = dir.file(program + "-limited");
    // The limit passes on to the program through `exec`, with no shell left between it and the
    // test. Writing past the limit raises SIGXFSZ, whose default ends the process, so a run that
    // reports "File too large" and ends with 0 must also have outlived that signal.
    write_file(wrapper, "#!/bin/sh\nexec prlimit --fsize=1024 " + kBin + "/" + program + "\n", 0755);
    return wrapper;
}

}  // namespace

TEST(console_printer, a_printer_that_fails_ends_at_a_whole_record_and_changes_nothing_but_the_printing) {
    struct Program {
        std::string name;
        std::string program;
        std::string keys;
    };
    std::string year_reports = "kP\nN\n";
    // Fifty single years, one reply each, make enough printed reports to pass the size asked for
    // below.
    for (int year = 2000; year < 2050; ++year) year_reports += std::to_string(year) + "\n";
    const Program programs[] = {
        {"QUINTEL's table", "sorpel", printed_easter_table_keys("3000")},
        {"MIRETH's search", "mireth", "kC\nP\nN\n-6000\n-3000\nX\nX\n"},
        {"ZETHRO's listing", "zethro", "kP\nN\nR\n1\n2000\nX\nX\n"},
        {"ZETHRO's year reports", "zethro", year_reports + "X\nX\n"},
    };
    enum class Fault { full_device, reader_that_quits, full_file_system, file_size_limit };
    struct Case {
        std::string name;
        Fault fault;
        std::string reason;
    };
    const Case cases[] = {
        {"full device", Fault::full_device, "No space left on device"},
        {"reader that quits", Fault::reader_that_quits, "Broken pipe"},
        {"full file system", Fault::full_file_system, "No space left on device"},
        {"file-size limit", Fault::file_size_limit, "File too large"},
    };
    TemporaryFolder dir;
    // Declared after `dir`, so it is unmounted before `dir` is destroyed.
    const SmallFileSystem small(dir.file("small"));
    const std::string& small_disk = small.path;
    const bool mounted = small.mounted;

    for (const Program& p : programs) {
        SCOPED_TRACE(p.name);
        const std::string reference_path = dir.file("reference.txt");
        // Programs append to their printer file, so the one from the round before has to go first.
        std::filesystem::remove(reference_path);
        const ChildRun reference = run_with_keys(kBin + "/" + p.program, dir.path, p.keys,
                                                {"VORELLA_PRINTER=" + reference_path});
        ASSERT_EQ(reference.status, 0);
        const std::string reference_paper = read_file(reference_path);
        // The small file system holds 65,536 bytes; a reference above 70,000 makes sure that the
        // run does fill it.
        ASSERT_GT(reference_paper.size(), 70000u) << "more than the small file system holds";

        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            if (c.fault == Fault::full_file_system && !mounted) continue;  // mounting needs root
            std::string path = dir.file("paper.txt");
            std::string program = kBin + "/" + p.program;
            // Holds a reader just in the case that needs one, and destroys it at the end of each
            // round.
            std::optional<QuittingFifoReader> reader;
            switch (c.fault) {
                case Fault::full_device: path = "/dev/full"; break;
                case Fault::reader_that_quits:
                    path = dir.file("fifo");
                    std::filesystem::remove(path);
                    // Builds the reader after the old FIFO is removed and before the program
                    // starts, so the program finds the new FIFO with its reader in place.
                    reader.emplace(path, 5000);
                    break;
                case Fault::full_file_system: path = small_disk + "/printer.txt"; break;
                case Fault::file_size_limit: program = program_with_file_size_limit(dir, p.program); break;
            }
            // The device must not be deleted, which root could do, and the FIFO was made a moment
            // ago and has its reader. The other two cases start without a file.
            if (c.fault != Fault::full_device && c.fault != Fault::reader_that_quits) std::filesystem::remove(path);
            const ChildRun run = run_with_keys(program, dir.path, p.keys, {"VORELLA_PRINTER=" + path});
            std::string paper;
            if (reader) {
                // The thread has to be finished before its paper is read; the reader's destructor
                // then finds nothing left to join.
                reader->thread.join();
                paper = reader->paper;
            } else if (c.fault != Fault::full_device) {
                paper = read_file(path);
            }
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(count_of(run.out, failure_lines(path, c.reason)), 1u);
            EXPECT_EQ(count_of(run.out, "Printer not ready"), 1u);
            // No pause that a printed run does not make, no reply taken out of step.
            EXPECT_EQ(without_failure_lines(run.out, path, c.reason), reference.out);
            EXPECT_TRUE(starts_with(reference_paper, paper)) << "what reached paper is the run's printed text";
            // A reader that quits after 5000 bytes may stop in the middle of a line, so the check
            // on the last line is made for real files alone.
            if (c.fault == Fault::full_file_system || c.fault == Fault::file_size_limit) {
                EXPECT_TRUE(paper.empty() || paper.back() == '\n') << "the file ends at a whole record";
            }
            if (c.fault == Fault::full_file_system) {
                EXPECT_GT(paper.size(), 40000u) << "the records before the failure are on paper";
            }
        }
    }
}

TEST(console_printer, a_fifo_without_a_reader_is_not_ready_at_once) {
    TemporaryFolder dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // P meets the FIFO and is refused, the empty line then answers the repeated question with the
    // monitor, and the two X end QUINTEL and the menu.
    const ChildRun run = run_with_keys(kBin + "/sorpel", dir.path, "10\nP\n\nX\nX\n", {"VORELLA_PRINTER=" + fifo});
    EXPECT_EQ(run.status, 0) << "the run did not wait for a reader";
    const std::string question = "Enter P to print results of this run, or press <ENTER> to view on monitor:";
    // This is the error for opening a FIFO for writing without waiting while nobody reads it. An
    // opening that waits would hang here instead.
    const auto refusal = run.out.find("Printer not ready: " + fifo + ": No such device or address\n");
    ASSERT_NE(refusal, std::string::npos);
    EXPECT_NE(run.out.find(question, refusal), std::string::npos) << "the printing question is asked again";
}

TEST(console_printer, a_printer_path_is_shown_with_its_control_characters_escaped) {
    TemporaryFolder dir;
    const ChildRun run =
        run_with_keys(kBin + "/sorpel", dir.path, "10\nP\n\nX\nX\n", {"VORELLA_PRINTER=missing/\x1b[2J\tpaper"});
    // In the expected text the escape is spelled out as a backslash and the letters x1b, and the
    // tab as a backslash and t, so the path can be read in full.
    EXPECT_NE(run.out.find("Printer not ready: missing/\\x1b[2J\\tpaper: No such file or directory"),
              std::string::npos);
    // Had the raw sequence reached the screen, it would have cleared a terminal and the message
    // with it.
    EXPECT_EQ(run.out.find("\x1b[2J"), std::string::npos);
}

// A printer that fails while VESPRA lists new moons leaves the run's pauses
// as the printed run makes them, wherever it fails: replies given ahead for
// the printed run stay in step, and the screen is the printed run's.
TEST(console_printer, paging_for_paper_follows_the_printing_choice_when_the_printer_fails) {
    TemporaryFolder dir;
    // VESPRA's new-moon listing of two years, printed; each printed page
    // waits for a key, which the empty lines give.
    const std::string keys = "n\np\nn\n1995\n\n\n\n1996\n\n\n\nx\nx\n";
    const std::string page_break = "Press any key when next page is ready.";
    const ChildRun printed = run_with_keys(kBin + "/vespra", dir.path, keys, {"VORELLA_PRINTER=" + dir.file("p.txt")});
    ASSERT_GT(count_of(printed.out, page_break), 0u);
    const struct {
        std::string printer;
        std::string limit;  // a file-size limit in bytes (ulimit -f 3 is 3072), or none
        std::string reason;
    } cases[] = {
        {"/dev/full", "", "No space left on device"},
        {dir.file("limited.txt"), "3072", "File too large"},
        {dir.file("limited.txt"), "9000", "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer + " " + c.limit);
        std::filesystem::remove(dir.file("limited.txt"));
        std::string program = kBin + "/vespra";
        if (!c.limit.empty()) {
            program = dir.file("vespra-limited");
            write_file(program, "#!/bin/sh\nexec prlimit --fsize=" + c.limit + " " + kBin + "/vespra\n", 0755);
        }
        const ChildRun failed = run_with_keys(program, dir.path, keys, {"VORELLA_PRINTER=" + c.printer});
        EXPECT_EQ(count_of(failed.out, failure_lines(c.printer, c.reason)), 1u);
        EXPECT_EQ(without_failure_lines(failed.out, c.printer, c.reason), printed.out);
    }
}

// --- keys ------------------------------------------------------------------------------

TEST(console_keys, a_key_wait_takes_the_whole_key) {
    struct Case {
        std::string name;
        std::string key;
    };
    // F5 sends five bytes. If the wait took just the Escape, "[15~" would be left over and end up
    // in the reply to the next question. Escape alone is the opposite case: the wait must not go
    // on for bytes that do not come.
    const Case cases[] = {
        {"F5", "\x1b[15~"},           {"arrow up", "\x1b[A"},     {"arrow up, application mode", "\x1bOA"},
        {"Linux console F1", "\x1b[[A"}, {"Alt+x", "\x1bx"},    {"e acute", "\xc3\xa9"},
        {"Escape alone", "\x1b"},
    };
    const std::string printing_question = "For screen only enter <return>:  ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder dir;
        PtySession s = start_in_pty(kBin + "/pellan", dir.path, {"VORELLA_PRINTER=" + dir.file("p.txt")});
        ASSERT_TRUE(wait_for_output(s, "Press any key to continue..."));
        send_keys(s, c.key);
        ASSERT_TRUE(wait_for_output(s, printing_question));
        // Remembers how much was shown when the question was first asked, so that the checks below
        // look at later output only.
        const std::size_t asked = s.output.size();
        send_keys(s, "P\r");
        // This question follows P alone, so it shows that nothing from the key got in front of the
        // P.
        EXPECT_TRUE(wait_for_output(s, "Do you want the Introduction printed (Y/N)? ", 10, asked));
        EXPECT_EQ(s.output.find(printing_question, asked), std::string::npos) << "the question is not asked again";
        send_keys(s, "X\r");
        close_session(s);
    }
}

TEST(console_keys, through_a_pipe_a_key_wait_takes_one_byte) {
    TemporaryFolder dir;
    // The key wait takes the Escape; the rest of the sequence is the reply to the printing question.
    const ChildRun run = run_with_keys(kBin + "/pellan", dir.path, "\x1b[15~\n\nX\n");
    // "[15~" is no valid answer, so the question comes a second time. The empty line after it
    // answers that one, and X reaches the year prompt.
    EXPECT_EQ(count_of(run.out, "For screen only enter <return>:  "), 2u);
    EXPECT_NE(run.out.find("Enter Year (or X to exit): X"), std::string::npos);
}

// --- signals ------------------------------------------------------------------------------

namespace {

// Waits until the terminal has left line mode (a key wait is on).
bool wait_for_key_wait_mode(const PtySession& s) {
    // Looks 500 times, 10 ms apart, so for about 5 seconds. The prompt can be on the screen before
    // the terminal mode changes, and a signal sent in between would miss the state these tests are
    // about.
    for (int i = 0; i < 500; ++i) {
        if (!terminal_in_line_mode(s)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

const int kEndingSignals[] = {SIGTERM, SIGHUP, SIGQUIT};

// The printed text of a run without its header, which names the final year
// (and wraps onto a second line for a long one).
std::string without_final_year(std::string paper) {
    const auto header = paper.find("First year of run is");
    if (header == std::string::npos) return paper;
    // Cuts from the header up to the empty line after it, which stays. If the paper stops before
    // that empty line, the length is so large that everything from the header on is erased.
    return paper.erase(header, paper.find("\n\n", header) - header);
}

}  // namespace

TEST(console_signals, an_ending_signal_at_a_key_wait_restores_the_terminal) {
    for (const int signal_number : kEndingSignals) {
        SCOPED_TRACE(strsignal(signal_number));
        TemporaryFolder dir;
        PtySession s = start_in_pty(kBin + "/dorant", dir.path, {});
        ASSERT_TRUE(wait_for_output(s, "Press any key to continue..."));
        ASSERT_TRUE(wait_for_key_wait_mode(s));
        ::kill(s.pid, signal_number);
        // A program ended by a signal is reported as 128 plus its number, so SIGTERM, 15, gives
        // 143.
        EXPECT_EQ(wait_for_exit(s), 128 + signal_number);
        // Looks at the terminal before the session is closed, while it is still there to be asked.
        EXPECT_TRUE(terminal_in_line_mode(s));
        close_session(s);
    }
}

TEST(console_signals, an_ending_signal_during_a_printed_run_keeps_every_finished_record) {
    TemporaryFolder dir;
    const std::string reference_path = dir.file("reference.txt");
    // This run goes to its end and prints each year up to 10000; the interrupted runs below must
    // match its beginning.
    const ChildRun reference = run_with_keys(kBin + "/mireth", dir.path, "kC\nP\nN\n-6000\n10000\nX\nX\n",
                                            {"VORELLA_PRINTER=" + reference_path});
    ASSERT_EQ(reference.status, 0);
    const std::string full_run = without_final_year(read_file(reference_path));

    for (const int signal_number : kEndingSignals) {
        SCOPED_TRACE(strsignal(signal_number));
        const std::string printer = dir.file("printer-" + std::to_string(signal_number) + ".txt");
        PtySession s = start_in_pty(kBin + "/mireth", dir.path, {"VORELLA_PRINTER=" + printer});
        ASSERT_TRUE(wait_for_output(s, "Press any key to continue..."));
        send_keys(s, "k");
        ASSERT_TRUE(wait_for_output(s, "X to exit. "));
        // The final year lies far beyond any the run can reach in time, so the search is still
        // going on when the signal comes. It also changes the header, which is why both texts have
        // the header cut out.
        send_keys(s, "C\rP\rN\r-6000\r1e15\r");
        // A thousand years are then on the screen, so finished records are due on paper, while the
        // run is still far from the reference's last year.
        ASSERT_TRUE(wait_for_output(s, "-5000 (BCE)", 20)) << "the run goes on through the years";
        ::kill(s.pid, signal_number);
        EXPECT_EQ(wait_for_exit(s), 128 + signal_number);
        EXPECT_TRUE(terminal_in_line_mode(s));
        close_session(s);

        const std::string paper = without_final_year(read_file(printer));
        EXPECT_NE(paper.find("-5999 (BCE)\n"), std::string::npos) << "finished records are on paper";
        EXPECT_TRUE(starts_with(full_run, paper)) << "paper holds the run's printed text as far as it went";
        // A record closes with an empty line, so two line ends must stand last; a single one would
        // mean a record cut short.
        EXPECT_EQ(paper.substr(paper.size() - 2), "\n\n") << "and ends with a whole record";
    }
}

TEST(console_signals, ctrl_z_at_a_key_wait_restores_the_terminal_and_continuing_waits_for_the_key_again) {
    TemporaryFolder dir;
    // Needs the session leader that acts as a shell, because the program would not stop on Ctrl-Z
    // if it led the session itself.
    PtySession s = start_job_in_pty(kBin + "/dorant", dir.path, {});
    ASSERT_GT(s.pid, 0);
    ASSERT_TRUE(wait_for_output(s, "Press any key to continue..."));
    ASSERT_TRUE(wait_for_key_wait_mode(s));
    // This is the Ctrl-Z character, typed at the terminal and not sent as a signal: the key wait's
    // mode must still let the terminal turn it into a stop.
    send_keys(s, "\x1a");
    ASSERT_TRUE(wait_until_stopped(s));
    EXPECT_TRUE(terminal_in_line_mode(s)) << "stopped in the user's terminal mode";

    ::kill(s.pid, SIGCONT);
    // Continuing has to switch the mode a second time. Without that, the next key would be echoed
    // and held back until Enter.
    EXPECT_TRUE(wait_for_key_wait_mode(s)) << "continued in the key wait's mode";
    // Taken before the key is sent, so the search for its echo covers whatever the terminal shows
    // from then on.
    const std::size_t before_key = s.output.size();
    send_keys(s, "#");
    ASSERT_TRUE(wait_for_output(s, "For screen only enter (return).  ", 10, before_key));
    EXPECT_EQ(s.output.find('#', before_key), std::string::npos) << "the key is taken, not echoed";
    send_keys(s, "\r");
    EXPECT_TRUE(wait_for_output(s, "Gregorian [G], Julian Day Number [J] or X to Exit: ", 10, before_key))
        << "the Enter answers the printing question";
    close_session(s);
}

TEST(console_signals, one_break_ends_a_run_whose_screen_nobody_reads) {
    TemporaryFolder dir;
    const std::string printer = dir.file("printer.txt");
    PipeSession s = start_with_pipes(kBin + "/sorpel", dir.path, {"VORELLA_PRINTER=" + printer});
    // The final year is so far off that the table cannot end by itself, and the run has to be
    // ended by the break.
    send_keys(s, printed_easter_table_keys("1e12"));
    // Nobody reads the screen: the table fills the pipe and its writes wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(s.pid, SIGINT);
    // 130 is 128 plus SIGINT's 2. A run that took the break but went back to its waiting write
    // would not get here in time.
    EXPECT_EQ(wait_for_exit(s, 20, false), 130);
    close_session(s);
    const std::string paper = read_file(printer);
    EXPECT_NE(paper.find(" 100 "), std::string::npos) << "the rows printed before the break are on paper";
    EXPECT_EQ(paper.back(), '\n') << "and end with a whole row";
}

TEST(console_signals, one_signal_ends_a_run_whose_printer_is_held_open_but_not_read) {
    for (const int signal_number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal_number));
        TemporaryFolder dir;
        const std::string fifo = dir.file("fifo");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // Opening without waiting returns at once although no writer is there yet, and having the
        // FIFO open lets the program open it as its printer. The end stays unread, so the FIFO can
        // fill up.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // held, never read
        PipeSession s = start_with_pipes(kBin + "/sorpel", dir.path, {"VORELLA_PRINTER=" + fifo});
        send_keys(s, printed_easter_table_keys("1e6"));
        // The FIFO fills, and the printer's writes wait for a reader that never reads.
        ASSERT_TRUE(wait_for_output(s, " 500 ", 10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(s.pid, signal_number);
        // Five seconds are enough for a run that gives up the waiting write, and too few for one
        // that starts the write again.
        EXPECT_EQ(wait_for_exit(s, 5), 128 + signal_number);
        close_session(s);
        ::close(reader);
    }
}

// A FIFO printer gets each record whole or not at all: ZETHRO's listing
// stopped while its reader holds the FIFO without reading, or reads it
// slowly (10 KB/s), leaves rows that are whole, and the stop is at once.
TEST(console_signals, a_fifo_printer_stopped_by_a_signal_gets_whole_records_or_nothing) {
    const std::string keys = "kP\nN\nR\n1\n9999\n";
    for (const bool reads : {false, true}) {
        for (const int round : {0, 1, 2}) {
            SCOPED_TRACE((reads ? "slow reader, round " : "stuck reader, round ") + std::to_string(round));
            TemporaryFolder dir;
            const std::string fifo = dir.file("fifo");
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            PipeSession s = start_with_pipes(kBin + "/zethro", dir.path, {"VORELLA_PRINTER=" + fifo});
            send_keys(s, keys);
            std::string paper;
            char buffer[500];
            const auto read_some = [&] {
                const ssize_t n = ::read(reader, buffer, sizeof buffer);
                if (n > 0) paper.append(buffer, static_cast<std::size_t>(n));
                return n > 0;
            };
            const auto stop_at = std::chrono::steady_clock::now() + std::chrono::milliseconds(600 + 150 * round);
            while (std::chrono::steady_clock::now() < stop_at) {
                if (reads) read_some();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            ::kill(s.pid, SIGTERM);
            EXPECT_EQ(wait_for_exit(s, 5), 128 + SIGTERM);
            close_session(s);
            while (read_some()) {
            }
            ::close(reader);
            ASSERT_GT(paper.size(), 4096u);
            EXPECT_EQ(paper.back(), '\n') << paper.substr(paper.size() - 40);
        }
    }
}

TEST(console_signals, what_the_screen_showed_as_printed_is_on_paper_when_a_run_ends_early) {
    const std::string key_line = std::string(kPressAnyKeyLine);
    struct Case {
        std::string name;
        std::string program;
        std::string keys;
        std::string report;    // once the screen shows the report,
        std::string wait_for;  // and this after it, the run is ended
        bool by_signal;        // by SIGTERM, or by the end of its input
    };
    // The keys stop after the month, so the program stays at the pause below its report until it
    // is ended.
    const std::string month_keys = "kP\nN\n\n2024\n3\n";
    const Case cases[] = {
        {"ZETHRO's listing, stopped", "zethro", "kP\nN\nR\n1\n9999\n", "Pesach and Rosh Hashanah", "\n3000 ", true},
        {"NURVAL's month at its pause, stopped", "nurval", month_keys, "Sun and moon in March", key_line, true},
        {"NURVAL's month at its pause, end of input", "nurval", month_keys, "Sun and moon in March", key_line, false},
        {"WYSTER's month at its pause, end of input", "wyster", month_keys, "New Moon of March", key_line, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder dir;
        const std::string printer = dir.file("printer.txt");
        PipeSession s = start_with_pipes(kBin + "/" + c.program, dir.path, {"VORELLA_PRINTER=" + printer});
        send_keys(s, c.keys);
        // In the cases without a signal the closed keyboard ends the input at the pause. In the
        // others it stays open, so that nothing but the signal can end the run.
        if (!c.by_signal) close_keyboard(s);
        ASSERT_TRUE(wait_for_output(s, c.report, 20));
        // Searches from the report on, because the same pause line may have been shown before it,
        // at the banner for instance.
        ASSERT_TRUE(wait_for_output(s, c.wait_for, 20, s.output.find(c.report)));
        if (c.by_signal) ::kill(s.pid, SIGTERM);
        // The end of the input counts as a normal end, with status 0.
        EXPECT_EQ(wait_for_exit(s), c.by_signal ? 128 + SIGTERM : 0);
        close_session(s);

        const std::string paper = read_file(printer);
        ASSERT_FALSE(paper.empty());
        EXPECT_EQ(paper.back(), '\n');
        Lines shown = lines_of(last_page(s.output));
        // Output that does not end in a line end has its last line unfinished, and such a line
        // need not be on paper.
        if (!s.output.empty() && s.output.back() != '\n') shown.pop_back();  // a line the stop cut short
        std::size_t missing = 0;
        for (const std::string& line : shown) {
            // The pause line belongs to the screen alone, and lines with "Year" in them are left
            // out of the comparison; the rest of the last page must be on paper line for line.
            if (line.empty() || line == key_line || line.find("Year") != std::string::npos) continue;
            if (paper.find(line + "\n") == std::string::npos) ++missing;
        }
        EXPECT_EQ(missing, 0u) << "of " << shown.size() << " lines shown";
        // A page's title never ends the paper without a record of its page.
        const auto last_page = paper.rfind('\f');
        if (last_page != std::string::npos) {
            // Counts line ends from the last form feed on, the feed's own included. At least five
            // are asked for, more than a title and an empty line take.
            EXPECT_GT(std::count(paper.begin() + static_cast<long>(last_page), paper.end(), '\n'), 4);
        }
    }
}

// Nine printed searches over years of their own, appending to one printer
// file at once: each page title is followed by its own page's first year,
// never by what another run wrote in between.
TEST(console_printer, printed_runs_sharing_one_file_keep_each_page_title_with_its_first_record) {
    TemporaryFolder dir;
    constexpr int kRuns = 9;
    // The runs cover 1500 years each without overlap: run 0 has -6000 to -4501 and run 8 has 6000
    // to 7499. A year line therefore belongs to one run.
    const auto first_year = [](int run) { return -6000 + 1500 * run; };
    const auto keys_of = [&](int run) {
        return "kC\nP\nN\n" + std::to_string(first_year(run)) + "\n" + std::to_string(first_year(run) + 1499) +
               "\nX\nX\n";
    };
    const std::string page_title = "                        CREATION DATES-ABIB 1                  ver 7.0\n\n";
    // The year that opens each page of a run alone.
    std::set<std::string> page_openers;
    std::size_t pages = 0;
    for (int run = 0; run < kRuns; ++run) {
        const std::string alone = dir.file("alone-" + std::to_string(run) + ".txt");
        ASSERT_EQ(run_with_keys(kBin + "/mireth", dir.path, keys_of(run), {"VORELLA_PRINTER=" + alone}).status, 0);
        const std::string paper = read_file(alone);
        for (auto at = paper.find("\f\n" + page_title); at != std::string::npos;
             at = paper.find("\f\n" + page_title, at + 1)) {
            // Steps over the feed and its line end, two characters, and over the title with its
            // empty line, to the first line of the page's own text.
            const std::size_t year_line = at + 2 + page_title.size();
            page_openers.insert(paper.substr(year_line, paper.find('\n', year_line) - year_line));
            ++pages;
        }
    }
    // More than 18 pages among the nine runs, so that there are enough page breaks at which runs
    // can get in each other's way.
    ASSERT_GT(pages, 2u * kRuns);

    const std::string shared = dir.file("shared.txt");
    std::vector<PipeSession> sessions;
    for (int run = 0; run < kRuns; ++run)
        sessions.push_back(start_with_pipes(kBin + "/mireth", dir.path, {"VORELLA_PRINTER=" + shared}));
    // The keys go out only after all nine programs are started, so that their printing overlaps.
    for (int run = 0; run < kRuns; ++run) send_keys(sessions[run], keys_of(run));
    for (PipeSession& s : sessions) {
        close_keyboard(s);
        EXPECT_EQ(wait_for_exit(s, 60), 0);
        close_session(s);
    }
    const std::string paper = read_file(shared);
    std::size_t shared_pages = 0;
    std::size_t parted = 0;
    for (auto at = paper.find("\f\n" + page_title); at != std::string::npos;
         at = paper.find("\f\n" + page_title, at + 1)) {
        const std::size_t year_line = at + 2 + page_title.size();
        // The line below a title must be one that opened a page when its run printed alone; any
        // other line means that text got in between.
        if (!page_openers.count(paper.substr(year_line, paper.find('\n', year_line) - year_line))) ++parted;
        ++shared_pages;
    }
    // The shared file must also hold as many pages as the separate ones, so no title was lost or
    // split.
    EXPECT_EQ(shared_pages, pages);
    EXPECT_EQ(parted, 0u) << "page titles parted from their first year";
}

// --- long replies ---------------------------------------------------------------------------

TEST(console_replies, a_sixteen_megabyte_reply_is_read_and_echoed_whole) {
    TemporaryFolder dir;
    // 16 times 1,048,576 bytes, one letter throughout and no line end inside, so it is a single
    // reply.
    const std::string huge(16u << 20, 'x');
    const std::string keys = huge + "\nX\n";
    write_file(dir.file("keys.txt"), keys);
    const std::string prompt = "Enter your choice (1 to 11 or X): ";
    for (const bool from_file : {false, true}) {
        SCOPED_TRACE(from_file ? "keys from a file" : "keys through a pipe");
        PipeSession s = start_with_pipes(kBin + "/sorpel", dir.path, {}, from_file ? dir.file("keys.txt") : "");
        send_keys(s, keys);
        close_keyboard(s);
        EXPECT_EQ(wait_for_exit(s, 60), 0);
        // The echo wraps at 80 columns; without its line ends it is the reply.
        std::string unwrapped = s.output;
        // The letters contain no line end of their own, so removing the wraps leaves the echo in
        // one piece that can be searched for.
        std::erase(unwrapped, '\n');
        EXPECT_NE(unwrapped.find(huge), std::string::npos);
        EXPECT_EQ(count_of(s.output, prompt), 2u) << "the long reply is refused once, then X ends the menu";
        close_session(s);
    }
}

TEST(console_replies, an_endless_line_does_not_grow_memory) {
    TemporaryFolder dir;
    // This device gives zero bytes without end and so no line end either: the program keeps
    // reading one reply that is never finished.
    PipeSession s = start_with_pipes(kBin + "/pellan", dir.path, {}, "/dev/zero");
    const auto resident_kb = [&] {
        for (const std::string& line : lines_of(read_file("/proc/" + std::to_string(s.pid) + "/status")))
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        return -1L;
    };
    const auto read_screen_for = [&](double seconds) {
        // Waits for a text that does not come, so the full time is spent reading. This keeps the
        // screen's pipe from filling up, which would stop the program and make its memory look
        // steady.
        wait_for_output(s, "never shown", seconds);
        s.output.clear();
    };
    // The first second covers the program's start, whose memory is not to count as growth.
    read_screen_for(1.0);
    const long early = resident_kb();
    read_screen_for(2.0);
    const long late = resident_kb();
    ASSERT_GT(early, 0);
    EXPECT_LT(late - early, 1024) << "resident memory grew from " << early << " kB to " << late << " kB";
    ::kill(s.pid, SIGTERM);
    EXPECT_EQ(wait_for_exit(s), 128 + SIGTERM);
    close_session(s);
}

TEST(console_replies, the_keyboard_is_not_read_ahead_of_a_program_start) {
    TemporaryFolder dir;
    // The menu starts PELLAN, which reads the rest: the key, the printing
    // answer, a year, and X back to the menu, which X ends.
    const std::string keys = "6\n \n\n1995\nX\nX\n";
    write_file(dir.file("keys.txt"), keys);
    for (const bool from_file : {false, true}) {
        SCOPED_TRACE(from_file ? "keys from a file" : "keys through a pipe");
        PipeSession s = start_with_pipes(kBin + "/sorpel", dir.path, {}, from_file ? dir.file("keys.txt") : "");
        send_keys(s, keys);
        close_keyboard(s);
        EXPECT_EQ(wait_for_exit(s), 0);
        EXPECT_NE(s.output.find("Passover is Sabbath (Sat.), 15 Apr 1995"), std::string::npos);
        // The menu appears at the start and once more when PELLAN returns to it.
        EXPECT_EQ(count_of(s.output, "VORELLA CALENDAR MENU"), 2u);
        close_session(s);
    }
}

// --- what is trusted: programs and the printer file in shared folders --------------------

namespace {

bool running_as_root() { return ::geteuid() == 0; }

// Another group than the user's (root's) own: nogroup.
constexpr gid_t kOtherGroup = 65534;

// Whether root's group is root's private group (no member, nobody else's
// own group), as on a usual system: a folder only it may write is trusted.
bool root_group_is_private() {
    const group* root_group = ::getgrgid(0);
    // The group's list names its extra members only. Accounts that have it as their main group are
    // not in that list, so the loop below goes through the accounts as well.
    if (!root_group || std::string(root_group->gr_name) != "root" || root_group->gr_mem[0]) return false;
    bool shared = false;
    ::setpwent();
    while (const passwd* account = ::getpwent())
        if (account->pw_gid == 0 && account->pw_uid != 0) shared = true;
    ::endpwent();
    // Where this is false, the cases that expect root's group to be private are left out, since
    // their result would depend on the system's accounts.
    return !shared;
}

// A folder's mode and group: who besides its owner may write it.
struct FolderAccess {
    mode_t mode;
    gid_t group = 0;
};

// Called after the planting is done. Changing the owner needs root; for another user that call
// fails, the folder stays the user's own, and the mode is still set.
void set_folder_access(const TemporaryFolder& dir, FolderAccess access) {
    ::chown(dir.path.c_str(), 0, access.group);
    ::chmod(dir.path.c_str(), access.mode);
}

}  // namespace

TEST(console_program_start, a_program_counts_only_where_nobody_else_can_plant_it) {
    enum class Kind { file, link, folder };
    struct Case {
        std::string name;
        FolderAccess folder;
        Kind kind;
        mode_t file_mode;
        gid_t file_group;
        bool other_owner;
        bool started;
    };
    // A folder with the sticky bit keeps others from deleting a file but not from putting one
    // there, so even an own program in it does not count. In the group cases the outcome turns on
    // whose group it is, with the same mode 0775 for both.
    const Case cases[] = {
        {"own program in an own folder", {0755}, Kind::file, 0755, 0, false, true},
        {"own program in a folder writable by others", {0777}, Kind::file, 0755, 0, false, false},
        {"own program in a shared sticky folder", {01777}, Kind::file, 0755, 0, false, false},
        {"own program in a folder another group may write", {0775, kOtherGroup}, Kind::file, 0755, 0, false, false},
        {"own program in a folder the user's private group may write", {0775, 0}, Kind::file, 0755, 0, false, true},
        {"own program writable by others", {0755}, Kind::file, 0777, 0, false, false},
        {"own program another group may write", {0755}, Kind::file, 0775, kOtherGroup, false, false},
        {"another user's program", {0755}, Kind::file, 0755, 0, true, false},
        {"symbolic link to an own program", {0755}, Kind::link, 0755, 0, false, false},
        {"folder of the name", {0755}, Kind::folder, 0755, 0, false, false},
    };
    // The menu runs from a folder of its own, where BRENNIK is not installed
    // beside it: the current folder is the only place left to find one.
    TemporaryFolder menu_folder;
    // The copied menu looks beside itself first, and there nothing named BRENNIK is found.
    const std::string menu = menu_folder.file("sorpel");
    std::filesystem::copy_file(kBin + "/sorpel", menu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Planting as another user or group, and a folder's group, need root.
        if (!running_as_root() && (c.other_owner || c.folder.group != 0 || c.file_group != 0)) continue;
        if (c.folder.mode == 0775 && c.folder.group == 0 && !root_group_is_private()) continue;
        TemporaryFolder dir;
        TemporaryFolder elsewhere;
        const std::string script = "#!/bin/sh\necho PLANTED PROGRAM RAN\n";
        const std::string planted = dir.file("BRENNIK");
        switch (c.kind) {
            case Kind::file: write_file(planted, script, c.file_mode); break;
            case Kind::link:
                write_file(elsewhere.file("brennik"), script, c.file_mode);
                std::filesystem::create_symlink(elsewhere.file("brennik"), planted);
                break;
            case Kind::folder: std::filesystem::create_directory(planted); break;
        }
        if (c.other_owner || c.file_group != 0) {
            // lchown changes a link itself and not the file it points to. The mode is set after
            // the owner, as a change of owner may clear mode bits.
            ASSERT_EQ(::lchown(planted.c_str(), c.other_owner ? kOtherUser : 0, c.other_owner ? kOtherUser : c.file_group), 0);
        }
        ::chmod(planted.c_str(), c.file_mode);
        set_folder_access(dir, c.folder);
        const ChildRun run = run_with_keys(menu, dir.path, "4\nX\n");
        // One of two things must be on the screen: the script's line, or the message that the
        // program was not found. A refused program is reported as if it were not there.
        EXPECT_EQ(run.out.find("PLANTED PROGRAM RAN") != std::string::npos, c.started);
        EXPECT_EQ(run.out.find("Cannot start BRENNIK.EXE: No such file or directory") != std::string::npos,
                  !c.started);
    }
}

TEST(console_program_start, the_programs_own_folder_is_trusted_by_the_same_rule_and_prefers_the_exact_name) {
    if (!running_as_root()) GTEST_SKIP() << "planting as another user needs root";
    // A copy of the menu whose folder holds two programs of DORANT's name.
    struct Case {
        std::string name;
        mode_t folder_mode;
        std::string started;  // what the screen shows, empty when nothing was started
    };
    // Both folders hold the same three files; the folder's mode alone decides whether the exact
    // name runs or nothing does.
    const Case cases[] = {
        {"an own folder: the exact lower-case name", 0755, "EXACT NAME RAN"},
        {"a folder others may write is not the suite's own", 0777, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder install;
        TemporaryFolder current;
        std::filesystem::copy_file(kBin + "/sorpel", install.file("sorpel"));
        ::chmod(install.file("sorpel").c_str(), 0755);
        // This is the user's own file under the name in lower case, the one that has to win over
        // the two spelled in other cases.
        write_file(install.file("dorant"), "#!/bin/sh\necho EXACT NAME RAN\n", 0755);
        // Another user's program of the name in other cases, listed first or last.
        for (const char* other : {"dORANT", "DORANT"}) {
            write_file(install.file(other), "#!/bin/sh\necho OTHER NAME RAN\n", 0755);
            ASSERT_EQ(::chown(install.file(other).c_str(), kOtherUser, kOtherUser), 0);
        }
        ::chmod(install.path.c_str(), c.folder_mode);
        const ChildRun run = run_with_keys(install.file("sorpel"), current.path, "1\nX\n");
        // The other user's scripts must not run in either case, not even when the exact one is
        // refused.
        EXPECT_EQ(run.out.find("OTHER NAME RAN"), std::string::npos);
        if (c.started.empty()) {
            EXPECT_NE(run.out.find("Cannot start DORANT.EXE: No such file or directory"), std::string::npos);
        } else {
            EXPECT_NE(run.out.find(c.started), std::string::npos);
        }
    }
}

// Every link on the way to a program or to the printer file is judged in
// the folder that holds it: one that someone else may have placed (in a
// folder others or another group may write) is never followed, and in such
// a folder a printer file with a second link is not the user's own.
TEST(console_trust, no_link_on_the_way_that_someone_else_may_have_placed_is_followed) {
    const std::string printing_keys = "10\nP\n\nX\nX\n";
    // (a) A link in the programs' own folder into a folder another group
    // may write, to a program of root's there: not started.
    if (running_as_root()) {
        TemporaryFolder install;
        TemporaryFolder group_folder;
        TemporaryFolder current;
        std::filesystem::copy_file(kBin + "/sorpel", install.file("sorpel"));
        ::chmod(install.file("sorpel").c_str(), 0755);
        write_file(group_folder.file("dorant"), "#!/bin/sh\necho PLANTED RAN\n", 0755);
        set_folder_access(group_folder, {0775, kOtherGroup});
        std::filesystem::create_symlink(group_folder.file("dorant"), install.file("dorant"));
        ::chmod(install.path.c_str(), 0755);
        const ChildRun run = run_with_keys(install.file("sorpel"), current.path, "1\nX\n");
        EXPECT_EQ(run.out.find("PLANTED RAN"), std::string::npos);
        EXPECT_NE(run.out.find("Cannot start DORANT.EXE: No such file or directory"), std::string::npos);
        // The same link into a folder only root writes is the install's own.
        set_folder_access(group_folder, {0755});
        EXPECT_NE(run_with_keys(install.file("sorpel"), current.path, "1\nX\n").out.find("PLANTED RAN"),
                  std::string::npos);
    }
    struct Case {
        std::string name;
        bool needs_root;
        // Plants in `current` (the run's folder), `shared` (a sticky folder
        // others may write) and `elsewhere`, whose victim.txt must stay.
        std::function<void(const TemporaryFolder& current, const TemporaryFolder& shared,
                           const TemporaryFolder& elsewhere)>
            plant;
        std::string printer;  // VORELLA_PRINTER, relative to the run's folder
    };
    const Case cases[] = {
        {"(b) another user's link to a folder, on the way in a shared folder", true,
         [](const TemporaryFolder& current, const TemporaryFolder&, const TemporaryFolder& elsewhere) {
             ::mkdir(current.file("G").c_str(), 0755);
             std::filesystem::create_symlink(elsewhere.path, current.file("G/sub"));
             ASSERT_EQ(::lchown(current.file("G/sub").c_str(), kOtherUser, kOtherUser), 0);
             ::chmod(current.file("G").c_str(), 01777);
         },
         "G/sub/victim.txt"},
        {"(c) the user's own link to another user's link in a shared folder", true,
         [](const TemporaryFolder& current, const TemporaryFolder& shared, const TemporaryFolder& elsewhere) {
             std::filesystem::create_symlink(elsewhere.file("victim.txt"), shared.file("planted"));
             ASSERT_EQ(::lchown(shared.file("planted").c_str(), kOtherUser, kOtherUser), 0);
             std::filesystem::create_symlink(shared.file("planted"), current.file("printer.txt"));
         },
         "printer.txt"},
        {"(d) the user's own file with a second link, in a shared folder", false,
         [](const TemporaryFolder&, const TemporaryFolder& shared, const TemporaryFolder& elsewhere) {
             ASSERT_EQ(::link(elsewhere.file("victim.txt").c_str(), shared.file("printer.txt").c_str()), 0);
         },
         "../SHARED/printer.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needs_root && !running_as_root()) continue;  // planting as another user needs root
        TemporaryFolder current;
        TemporaryFolder shared;
        TemporaryFolder elsewhere;
        write_file(elsewhere.file("victim.txt"), "untouched\n");
        ::chmod(shared.path.c_str(), 01777);
        c.plant(current, shared, elsewhere);
        std::string printer = c.printer;
        if (printer.rfind("../SHARED/", 0) == 0) {
            printer = std::filesystem::relative(shared.path, current.path).string() + printer.substr(9);
        }
        const ChildRun run =
            run_with_keys(kBin + "/sorpel", current.path, printing_keys, {"VORELLA_PRINTER=" + printer});
        EXPECT_NE(run.out.find("Printer not ready: " + printer + ": Permission denied"), std::string::npos)
            << run.out.substr(0, 2000);
        EXPECT_EQ(read_file(elsewhere.file("victim.txt")), "untouched\n");
    }
}

TEST(console_printer, in_a_shared_folder_the_default_printer_file_is_only_the_users_own_regular_file) {
    enum class Planted { nothing, link, file, fifo };
    enum class Named { by_default, relative, absolute };
    struct Case {
        std::string name;
        FolderAccess folder;
        Planted planted;
        bool other_owner;
        Named named;
        bool used;
    };
    // The rows follow one rule: in a folder somebody else may write, a printer file named without
    // a full path must be missing or be the user's own regular file. A full path in
    // VORELLA_PRINTER counts as the user's decision and is followed, link or not, and so is a link
    // in a folder that nobody else can write.
    const Case cases[] = {
        {"another user's link in a folder writable by others", {0777}, Planted::link, true, Named::by_default, false},
        {"another user's link in a shared sticky folder", {01777}, Planted::link, true, Named::by_default, false},
        {"another member's link in a group-writable folder", {0775, kOtherGroup}, Planted::link, true,
         Named::by_default, false},
        {"own link in a shared sticky folder", {01777}, Planted::link, false, Named::by_default, false},
        {"another user's file in a shared sticky folder", {01777}, Planted::file, true, Named::by_default, false},
        {"another user's FIFO, held open, in a shared sticky folder", {01777}, Planted::fifo, true,
         Named::by_default, false},
        {"own file in a shared sticky folder", {01777}, Planted::file, false, Named::by_default, true},
        {"no file yet in a shared sticky folder", {01777}, Planted::nothing, false, Named::by_default, true},
        {"another user's link named relative by VORELLA_PRINTER", {01777}, Planted::link, true, Named::relative,
         false},
        {"another user's link named absolute by VORELLA_PRINTER", {01777}, Planted::link, true, Named::absolute,
         true},
        {"another user's link in a folder only its owner writes", {0755}, Planted::link, true, Named::by_default,
         true},
        {"another user's link in a folder the user's private group may write", {0775, 0}, Planted::link, true,
         Named::by_default, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!running_as_root() && (c.other_owner || c.folder.group != 0)) continue;  // planting needs root
        if (c.folder.mode == 0775 && c.folder.group == 0 && !root_group_is_private()) continue;
        TemporaryFolder dir;
        TemporaryFolder victim_dir;
        // The target that the links point to. It lies in another folder, and its text shows
        // whether something was printed through the link.
        const std::string victim = victim_dir.file("victim.txt");
        write_file(victim, "untouched\n");
        const std::string printer = dir.file("printer.txt");
        int fifo_reader = -1;  // held open, never read
        switch (c.planted) {
            case Planted::nothing: break;
            case Planted::link: std::filesystem::create_symlink(victim, printer); break;
            case Planted::file: write_file(printer, "planted\n"); break;
            case Planted::fifo:
                ASSERT_EQ(::mkfifo(printer.c_str(), 0666), 0);
                // With a reader in place the FIFO could be opened for writing, so a refusal has to
                // come from the rule on its owner and kind.
                fifo_reader = ::open(printer.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                break;
        }
        if (c.planted != Planted::nothing && c.other_owner) {
            // Gives away the link itself; the file it points to stays the user's own, so that the
            // link's owner is what is tested.
            ASSERT_EQ(::lchown(printer.c_str(), kOtherUser, kOtherUser), 0);
        }
        set_folder_access(dir, c.folder);
        std::vector<std::string> environment;
        if (c.named == Named::relative) environment.push_back("VORELLA_PRINTER=printer.txt");
        if (c.named == Named::absolute) environment.push_back("VORELLA_PRINTER=" + printer);
        const ChildRun run = run_with_keys(kBin + "/sorpel", dir.path, "10\nP\n\nX\nX\n", environment);
        EXPECT_EQ(run.status, 0) << "the run did not wait";
        const std::string shown_path = c.named == Named::absolute ? printer : "printer.txt";
        // The message names the path as the user gave it, or the default name when none was given.
        const bool refused = run.out.find("Printer not ready: " + shown_path + ": Permission denied") != std::string::npos;
        EXPECT_EQ(refused, !c.used);
        if (c.planted == Planted::fifo) {
            char byte;
            // A read gives 0 when no writer has the FIFO open and -1 when one has but wrote
            // nothing; either way no byte came through.
            EXPECT_LE(::read(fifo_reader, &byte, 1), 0) << "nothing was printed into the FIFO";
            ::close(fifo_reader);
            // Reading the FIFO as a file further down would wait for a writer, so this case ends
            // here.
            continue;
        }
        const std::string paper = c.planted == Planted::link ? read_file(victim) : read_file(printer);
        // The printed text carries the program's name, so its presence in the file, or behind the
        // link, must agree with `used`.
        EXPECT_EQ(paper.find("QUINTEL") != std::string::npos, c.used);
        if (c.planted == Planted::link && !c.used) {
            EXPECT_EQ(paper, "untouched\n");
        }
        if (c.planted == Planted::nothing) {
            struct stat created;
            // lstat looks at the entry itself, so a link would not pass for a regular file here.
            ASSERT_EQ(::lstat(printer.c_str(), &created), 0);
            EXPECT_TRUE(S_ISREG(created.st_mode));
            EXPECT_EQ(created.st_uid, ::geteuid());
        }
    }
}
