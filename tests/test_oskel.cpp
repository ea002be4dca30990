// OSKEL driven from strings of keys, and vorella calibrate on the command
// line: the dialogue's pages, prompts and printed report, which are the
// radiocarbon module's report of the same ages.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "calibration_report.h"
#include "child_run.h"
#include "command_run.h"
#include "files.h"
#include "oskel.h"
#include "pipe_session.h"
#include "pty_session.h"
#include "report.h"
#include "session.h"
#include "shown_text.h"

using namespace vorella;
using vorella::testing::banner_middle_lines;
using vorella::testing::ChildRun;
using vorella::testing::read_file;
using vorella::testing::TemporaryFolder;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::run_session;
using vorella::testing::run_vorella_command;
using vorella::testing::title_line;
using Lines = std::vector<std::string>;

namespace {

// The prompts are spelled out to the last character, trailing spaces included, because the tests
// compare whole lines: a reply stands on the same line as its prompt, so an answered question is
// matched as prompt plus reply, and an unanswered one as the bare prompt.
const std::string kAgePrompt = "Enter Radiocarbon Age BP (or C for another curve, or X to exit): ";
const std::string kErrorPrompt = "Enter its Error in years (one sigma, or X to go back): ";
const std::string kSamplePrompt = "Enter Sample Name (or <return> for none): ";
const std::string kFurtherPrompt = "Enter another Age of the sample (<return> to calibrate, X to go back): ";
const std::string kCurvePrompt = "Enter Curve File (or <return> for IntCal20): ";
const std::string kPrintingPrompt = "For a printed copy of run enter P (return). For screen only enter (return).  ";
const std::string kIntCal20 = "IntCal20, Northern Hemisphere (Reimer et al. 2020)";
const std::string kKeyWait = "Press any key to continue...";

// Kept in a function static, so the installed table is read at the first call and not again for
// later reports.
const radiocarbon::Curve& intcal20() {
    static const radiocarbon::Curve curve = *radiocarbon::read_installed_curve().curve;
    return curve;
}

// Gives the expected report straight from the module, so the dialogue is held to the module's own
// words. The blocks come in a fixed order that the tests index: a heading first, then ranges and
// picture for each calibration. One age, or several that agree, make 3 blocks; two that disagree
// make 1 + 2 * 2 = 5.
std::vector<Lines> report_of(const std::vector<radiocarbon::RadiocarbonAge>& ages, const std::string& sample = "") {
    return radiocarbon::calibration_report(radiocarbon::calibrate_sample(intcal20(), ages, true, sample));
}

// Counts lines equal to the whole text, not lines containing it: "Sample: Beam 4" does not count
// as "Sample: Beam", nor does a prompt with a reply behind it count as the bare prompt.
std::size_t count_of(const Lines& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Radiocarbon age equals calendar age in each row and the curve's error is 30 throughout, so
// results can be worked by hand: an age of 5000 +/- 40 gives sigma sqrt(40 * 40 + 30 * 30) = 50
// about 5000 cal BP.
const std::string kStraightCurve =
    "# the age is the calendar age\n0,0,30,0,0\n10000,10000,30,0,0\n20000,20000,30,0,0\n";

}  // namespace

// The single key k answers the banner's key wait; the input then ends at the printing question,
// which makes the introduction the last page on the screen.
TEST(oskel, banner_and_introduction_fit_the_screen) {
    const std::string screen = run_session(run_oskel, "k").screen;
    // The search starts at 1 because character 0 is itself a clear; the banner is what lies
    // between the two.
    const auto second_clear = screen.find('\f', 1);
    ASSERT_EQ(screen.front(), '\f');
    ASSERT_NE(second_clear, std::string::npos);
    Lines banner = {title_line(33, "OSKEL", 57, "Ver. 1.0"), ""};
    for (const std::string& line : banner_middle_lines()) banner.push_back(line);
    banner.insert(banner.end(), {"", kKeyWait});
    EXPECT_EQ(lines_of(screen.substr(1, second_clear - 1)), banner);

    // Title, introduction and the printing question: one screen of 24 lines.
    const Lines introduction = lines_of(last_page(screen));
    ASSERT_LE(introduction.size(), 24u);
    EXPECT_EQ(introduction.front(), title_line(37, "OSKEL", 67, "ver. 1.0"));
    EXPECT_EQ(introduction.back(), kPrintingPrompt);
    for (const std::string& line : introduction) EXPECT_LT(line.size(), 80u) << line;
}

TEST(oskel, one_age_on_the_screen_is_the_modules_report_with_a_key_wait_before_the_picture) {
    // The keys in order: k leaves the banner, an empty reply chooses the screen only, then age and
    // error, an empty sample name, an empty further age to start the calibration, and k for the
    // wait before the picture. The input ends at the next age prompt.
    const auto result = run_session(run_oskel, "k\n2450\n25\n\n\nk");
    // The last clear parts the dialogue from the report, so the curve's lines and the questions
    // are looked for before it and the report after it.
    const Lines before = lines_of(result.screen.substr(0, result.screen.rfind('\f')));
    EXPECT_EQ(count_of(before, "Curve in use: " + kIntCal20), 1u);
    EXPECT_EQ(count_of(before, "   9501 rows, from 55000 to 0 cal BP."), 1u);
    EXPECT_EQ(before.back(), kFurtherPrompt);

    const std::vector<Lines> blocks = report_of({{2450, 25}});
    // An assertion that stops the test, since the three blocks are indexed below: heading, ranges,
    // picture.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[1][1].substr(0, 19), "68.27 % probability");
    // The expected page is put together as the screen shows it: heading, an empty line, ranges,
    // key wait, picture and the prompt for the next age. Comparing the whole page also catches a
    // stray or missing line between blocks.
    Lines expected = blocks[0];
    expected.push_back("");
    expected.insert(expected.end(), blocks[1].begin(), blocks[1].end());
    expected.push_back(kKeyWait);  // the picture does not fit below the ranges
    expected.insert(expected.end(), blocks[2].begin(), blocks[2].end());
    expected.push_back(kAgePrompt);
    EXPECT_EQ(lines_of(last_page(result.screen)), expected);
    EXPECT_TRUE(result.printer.empty());
}

TEST(oskel, a_printed_run_keeps_each_block_on_one_page) {
    // Two ages of a beam that do not agree: two calibrations, each with its picture.
    const auto result = run_session(run_oskel, "kP\nY\n2450\n25\nBeam 4\n2600\n30\n\nkkk");
    // No X is typed: the run stops because the keys are used up, which the session reports
    // separately from an ordinary exit.
    EXPECT_EQ(result.ended_by_end_of_input, true);
    std::vector<Lines> pages;
    const std::string& printer = result.printer;
    // Cuts the printer's output at each form feed and newline pair and steps over both characters.
    // The last page has no such pair after it, so npos is passed on as the length, which takes the
    // rest of the string, and the loop ends there.
    for (std::size_t at = 0;;) {
        const std::size_t next = printer.find("\f\n", at);
        pages.push_back(lines_of(printer.substr(at, next == std::string::npos ? next : next - at)));
        if (next == std::string::npos) break;
        at = next + 2;
    }
    // With a single page the checks on later pages and on page breaks would pass without testing
    // anything.
    ASSERT_GE(pages.size(), 2u);
    // The printed title says "ver 1.0", without the full stop that the screen's title has.
    EXPECT_EQ(pages[0][0], title_line(37, "OSKEL", 67, "ver 1.0"));
    EXPECT_EQ(pages[0][2], "   This program turns a radiocarbon age into calendar years. The age is");
    // Pages after the first open with a short running head and an empty line in place of the full
    // title.
    for (std::size_t i = 1; i < pages.size(); ++i)
        EXPECT_EQ(Lines(pages[i].begin(), pages[i].begin() + 2), (Lines{std::string(36, ' ') + "OSKEL", ""}));
    const std::vector<Lines> blocks = report_of({{2450, 25}, {2600, 30}}, "Beam 4");
    // Five blocks: the verdict on both ages together, then ranges and picture for the first age
    // and the same for the second.
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0][0], "Sample: Beam 4");
    EXPECT_EQ(blocks[0].back(), "calibrated on its own.");
    // Every block whole on one page, in order, each with an empty line after it.
    std::size_t page = 0;
    // Page and line form a cursor that moves only forward. Each block is searched for from the end
    // of the one before, so blocks out of order fail, and so does a block split by a page break,
    // since it is whole on neither page.
    std::size_t line = 0;
    for (const Lines& block : blocks) {
        while (page < pages.size() && std::search(pages[page].begin() + static_cast<long>(line), pages[page].end(),
                                                  block.begin(), block.end()) == pages[page].end()) {
            ++page;
            line = 0;
        }
        // Must stop the test when the pages run out, because the lines below index pages[page].
        ASSERT_LT(page, pages.size()) << block.front();
        const auto at =
            std::search(pages[page].begin() + static_cast<long>(line), pages[page].end(), block.begin(), block.end());
        line = static_cast<std::size_t>(at - pages[page].begin()) + block.size();
        EXPECT_EQ(pages[page][line], "");
    }
    for (const Lines& p : pages) {
        // A page holds at most 60 lines, and the key waits belong to the screen and must not reach
        // the printer.
        EXPECT_LE(p.size(), 60u);
        EXPECT_EQ(count_of(p, kKeyWait), 0u);
    }
}

TEST(oskel, ages_that_agree_are_combined_and_ages_that_do_not_are_calibrated_one_by_one) {
    // The sample name is asked once, after the first age; the further ages are followed by their
    // errors alone, and an empty reply in place of an age starts the calibration.
    const Lines agree = lines_of(last_page(run_session(run_oskel, "k\n2450\n25\n\n2470\n30\n2440\n25\n\nk").screen));
    const std::vector<Lines> combined = report_of({{2450, 25}, {2470, 30}, {2440, 25}});
    ASSERT_EQ(combined.size(), 3u);
    EXPECT_EQ(Lines(agree.begin(), agree.begin() + static_cast<long>(combined[0].size())), combined[0]);
    // Worked by hand: the weights 1/625, 1/900 and 1/625 add up to 0.004311, so the mean is
    // 10.5684 / 0.004311 = 2451.4 and its error 1 / sqrt(0.004311) = 15.2. T adds the weighted
    // squares of the distances from the mean, 0.003 + 0.383 + 0.209 = 0.595, well under the limit.
    EXPECT_EQ(combined[0], (Lines{
                               "Curve: " + kIntCal20,
                               "3 ages combined: 2450 +/- 25, 2470 +/- 30 and 2440 +/- 25 BP.",
                               "Weighted mean 2451.4 +/- 15.2 BP. T = 0.595 against 5.991, the 5 % point of",
                               "chi-squared with 2 degrees of freedom: the ages agree, and their weighted mean",
                               "is calibrated.",
                           }));
    // The ranges are headed by the weighted mean, so one calibration was made and not three.
    EXPECT_EQ(count_of(agree, "Weighted mean 2451.4 +/- 15.2 BP"), 1u);

    const std::string apart = run_session(run_oskel, "k\n2450\n25\n\n2600\n30\n\nkkk").screen;
    const Lines all = lines_of(apart);
    // For two ages T is the squared difference over the summed variances: 150 * 150 / (625 + 900)
    // = 14.754, far above 3.841, the limit for one degree of freedom. The mean is still printed,
    // but each age is then calibrated alone. All pages are searched, since the results are spread
    // over several key waits.
    EXPECT_EQ(count_of(all, "Weighted mean 2511.5 +/- 19.2 BP. T = 14.754 against 3.841, the 5 % point of"), 1u);
    EXPECT_EQ(count_of(all, "Age 1 of 2: 2450 +/- 25 BP"), 1u);
    EXPECT_EQ(count_of(all, "Age 2 of 2: 2600 +/- 30 BP"), 1u);
    EXPECT_EQ(all.back(), kAgePrompt);
}

TEST(oskel, replies_that_fit_no_answer_are_asked_again_and_x_goes_back_without_calibrating) {
    // Four attempts in one run: the first is given up at the error, the second at the error of a
    // further age, the third at the further age itself, and the fourth goes through. Bad replies
    // are mixed in at each numeric question. X is typed in both cases to show that either is
    // taken.
    const auto result = run_session(run_oskel,
                                    "k\n\nabc\n1e9\n2450x\n-100001\n2450\nabc\nX\n"
                                    "2450\n0\n-5\n25\n\nabc\n200000\n2470\nx\n"
                                    "2450\n25\nBeam\nX\n"
                                    "2450\n25\n\n\n");
    const Lines lines = lines_of(result.screen);
    // Finds the first age prompt with nothing after it, which is the empty reply at the start of
    // the script; the comparison runs on from there.
    const auto first = std::find(lines.begin(), lines.end(), kAgePrompt);
    ASSERT_NE(first, lines.end());
    // "1e9" is read as a number and fails on its range, while "2450x" is refused as no number at
    // all, so the two get different messages. -100001 lies one year outside the limit, and an
    // error of 0 is refused because the lower bound is exclusive.
    const Lines expected = {
        kAgePrompt,
        kAgePrompt + "abc",
        "Please enter an age in years BP, C or X.",
        kAgePrompt + "1e9",
        "The age must lie from -100000 to 100000 years BP.",
        kAgePrompt + "2450x",
        "Please enter an age in years BP, C or X.",
        kAgePrompt + "-100001",
        "The age must lie from -100000 to 100000 years BP.",
        kAgePrompt + "2450",
        kErrorPrompt + "abc",
        "Please enter a number, or X to go back.",
        kErrorPrompt + "X",  // back, with nothing calibrated
        kAgePrompt + "2450",
        kErrorPrompt + "0",
        "The error must be more than 0 and at most 100000 years.",
        kErrorPrompt + "-5",
        "The error must be more than 0 and at most 100000 years.",
        kErrorPrompt + "25",
        kSamplePrompt,
        kFurtherPrompt + "abc",
        "Please enter an age in years BP, <return> to calibrate or X to go back.",
        kFurtherPrompt + "200000",
        "The age must lie from -100000 to 100000 years BP.",
        kFurtherPrompt + "2470",
        kErrorPrompt + "x",  // the error of a further age: the whole sample is dropped
        kAgePrompt + "2450",
        kErrorPrompt + "25",
        kSamplePrompt + "Beam",
        kFurtherPrompt + "X",  // at a further age
        kAgePrompt + "2450",
        kErrorPrompt + "25",
        kSamplePrompt,
        kFurtherPrompt,
    };
    // Guards the iterator arithmetic below, which would run past the end if the dialogue had
    // stopped early.
    ASSERT_GE(static_cast<std::size_t>(lines.end() - first), expected.size());
    EXPECT_EQ(Lines(first, first + static_cast<long>(expected.size())), expected);
    // One report only, of the last age alone.
    EXPECT_EQ(count_of(lines, "Radiocarbon age 2450 +/- 25 BP"), 1u);
    // The one report is also on the last page, so it belongs to the fourth attempt and not to one
    // that was given up.
    EXPECT_EQ(count_of(lines_of(last_page(result.screen)), "Radiocarbon age 2450 +/- 25 BP"), 1u);
    // The name typed in the third attempt is dropped with it and does not carry over to the next
    // sample.
    EXPECT_EQ(count_of(lines, "Sample: Beam"), 0u);
}

TEST(oskel, ages_beyond_the_curve_say_so_without_a_range) {
    // No k is needed at the end of the keys: without a calendar range there is no picture and so
    // no key wait, and the age prompt follows directly.
    const Lines young = lines_of(last_page(run_session(run_oskel, "k\n0\n20\n\n\n").screen));
    EXPECT_EQ(young, (Lines{"Curve: " + kIntCal20, "", "Radiocarbon age 0 +/- 20 BP",
                            "The age is younger than every year of the curve, which ends at",
                            "1950 CE (0 cal BP): the sample holds carbon of modern or bomb age, which this",
                            "curve does not cover. No calendar range is given.", kAgePrompt}));
    // 200 +/- 20 lies on the curve, but its wider range reaches the young end. The warning is the
    // fourth line, after the curve, an empty line and the age.
    const Lines edge = lines_of(last_page(run_session(run_oskel, "k\n200\n20\n\n\n").screen));
    ASSERT_GE(edge.size(), 4u);
    EXPECT_EQ(edge[3], "The 95.45 % range runs past the younger end of the curve, 1950 CE (0 cal BP):");
}

TEST(oskel, another_curve_from_a_file_and_a_file_that_is_refused) {
    const TemporaryFolder folder;
    const std::string bad = folder.write("b.14c", "# a curve\n0,0,30,0,0\n10,ten,30,0,0\n");
    const std::string straight = folder.write("s.14c", kStraightCurve);
    // C asks for a curve file at the age prompt. The refused file comes first and the good one
    // second, so the run also shows that a refusal leaves the dialogue able to take another file.
    const auto result = run_session(run_oskel, "k\n\nC\n" + bad + "\nC\n" + straight + "\n5000\n40\n\n\nkC\n\n");
    Lines lines = lines_of(result.screen);
    for (std::string& line : lines)
        if (!line.empty() && line.front() == '\f') line.erase(0, 1);  // the report's page begins with a clear
    const auto asked = std::find(lines.begin(), lines.end(), kCurvePrompt + bad);
    ASSERT_NE(asked, lines.end());
    // After the refusal the program names the curve it keeps and returns to the age prompt, not to
    // the file question; C has to be typed again.
    EXPECT_EQ(Lines(asked, asked + 6), (Lines{
                                           kCurvePrompt + bad,
                                           "Curve refused: line 3: 'ten' is not a number",
                                           "The curve in use stays: " + kIntCal20,
                                           kAgePrompt + "C",
                                           kCurvePrompt + straight,
                                           "Curve in use: " + straight,
                                       }));
    // The span is given from the oldest year to the youngest, though the rows stand the other way
    // round in the file.
    EXPECT_EQ(count_of(lines, "   3 rows, from 20000 to 0 cal BP."), 1u);
    // The calibration is on the made-up curve: a normal distribution of 50 years' sigma about 3051 BCE.
    EXPECT_EQ(count_of(lines, "Curve: " + straight), 1u);
    // 5000 cal BP is 1950 - 5000 = -3050 in a count that has a year 0, which is 3051 BCE in one
    // that has none.
    EXPECT_EQ(count_of(lines, "Median  3051 BCE (5000 cal BP), Year 954 After Creation"), 1u);
    // An empty reply goes back to IntCal20.
    EXPECT_EQ(lines[lines.size() - 3], "Curve in use: " + kIntCal20);
}

// A curve is read only from a regular file of at most 64 MB, opened
// without waiting: a FIFO nobody writes, a device without end and a huge
// sparse file are each refused at once with their message (the child's
// timeout is the bound), and OSKEL keeps the curve in use.
TEST(vorella_calibrate, a_curve_that_is_no_regular_file_of_a_curves_size_is_refused_at_once) {
    const TemporaryFolder folder;
    const std::string fifo = folder.file("fifo.14c");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = folder.file("sparse.14c");
    // Growing an empty file with truncate gives it a length of 8 GB without writing data. The
    // off_t on the left matters: 8 << 30 does not fit a 32-bit int.
    ASSERT_EQ(::truncate(folder.write("sparse.14c", "").c_str(), off_t{8} << 30), 0);
    const std::string just_over = folder.file("over.14c");
    // 64 * 1048576 + 1 = 67108865 bytes, one more than the limit, so the bound itself is tested
    // and not just a size far beyond it.
    ASSERT_EQ(::truncate(folder.write("over.14c", "").c_str(), (off_t{64} << 20) + 1), 0);
    // Only a path and no file: the name holds an escape sequence, so the system's own error
    // message has to carry it in escaped form.
    const std::string controls = folder.file("a\x1b[2Jb.14c");
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {fifo, "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {"/dev/urandom", "it is not a regular file"},
        {sparse, "it is larger than 64 MB"},
        {just_over, "it is larger than 64 MB"},
        {folder.path, "it is a folder"},
        {controls, "No such file or directory"},
    };
    for (const auto& c : cases) {
        // Each path goes to the built program in a child process, so a read that hung would end at
        // the 10 seconds and fail the case instead of stopping the whole test run.
        vorella::testing::ChildRequest request;
        request.arguments = {std::string(VORELLA_BIN_DIR) + "/vorella", "calibrate", "2450", "25", "--curve", c.path};
        request.timeout_seconds = 10;
        const ChildRun run = vorella::testing::run_child(request);
        const std::string shown = with_controls_escaped(c.path);
        EXPECT_EQ(run.status, 1) << c.path;
        // The path stands twice in the message, once for the refused curve and once in the reason,
        // and must be escaped in both places.
        EXPECT_EQ(run.err, "vorella: curve " + shown + " refused: cannot read " + shown + ": " + c.reason + "\n");
    }
    // The same refusals inside the dialogue, then an ordinary age, whose report must still name
    // IntCal20.
    const auto session = run_session(run_oskel, "k\n\nC\n/dev/zero\nC\n" + fifo + "\n2450\n25\n\n\nkX\n");
    Lines lines = lines_of(session.screen);
    for (std::string& line : lines)
        if (!line.empty() && line.front() == '\f') line.erase(0, 1);  // the report's page begins with a clear
    EXPECT_EQ(count_of(lines, "Curve refused: cannot read /dev/zero: it is not a regular file"), 1u);
    EXPECT_EQ(count_of(lines, "The curve in use stays: " + kIntCal20), 2u);  // also after the FIFO
    EXPECT_EQ(count_of(lines, "Curve: " + kIntCal20), 1u);
}

// What came from outside (a typed path, a curve's line, a sample's name)
// is shown with its control characters as escapes, so that it cannot clear
// or retitle the terminal; the reply's own echo is the terminal's.
TEST(oskel, typed_paths_curve_lines_and_sample_names_are_shown_with_their_controls_escaped) {
    const TemporaryFolder folder;
    const std::string bad = folder.write("bad.14c", "0,0,30,0,0\n10,\x1b[2J,30,0,0\n");
    // Three ways in for control characters: a file name that does not exist, a field inside a
    // curve file, and a sample name that would set the terminal's title.
    const auto session = run_session(
        run_oskel, "k\n\nC\nno\x1b[2Jsuch.14c\nC\n" + bad + "\n2450\n25\nBeam\x1b]0;owned\x07\n\nkX\n");
    Lines lines = lines_of(session.screen);
    for (std::string& line : lines)
        if (!line.empty() && line.front() == '\f') line.erase(0, 1);
    // The doubled backslash stands for a real one: the screen must show the four characters \x1b
    // in place of the escape byte.
    EXPECT_EQ(count_of(lines, "Curve refused: cannot read no\\x1b[2Jsuch.14c: No such file or directory"), 1u);
    EXPECT_EQ(count_of(lines, "Curve refused: line 2: '\\x1b[2J' is not a number"), 1u);
    EXPECT_EQ(count_of(lines, "Sample: Beam\\x1b]0;owned\\x07"), 1u);
}

TEST(oskel, x_starts_the_menu) {
    // X at the age prompt ends OSKEL by starting the menu program, with status 0.
    const auto result = run_session(run_oskel, "k\n2450\n25\n\n\nkX\n");
    EXPECT_EQ(result.started_programs, Lines{"SORPEL.EXE"});
    EXPECT_EQ(result.status, 0);
    vorella::testing::SessionOptions options;
    // Makes the start of the menu fail, so that X ends in status 1 with the system's reason as the
    // last line on the screen.
    options.unstartable_programs = {"sorpel"};
    const auto failed = run_session(run_oskel, "k\nx\n", options);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(lines_of(failed.screen).back(), "Cannot start SORPEL.EXE: No such file or directory");
}

// The built suite in a real terminal: menu choice 8 starts OSKEL, which
// finds the curve installed beside it; a printed run reaches the printer
// file; X comes back to the menu. Through pipes the program reads the
// same and writes its replies.
TEST(oskel, started_from_the_menu_in_a_terminal_and_run_through_pipes) {
    const TemporaryFolder folder;
    const std::string printer = folder.printer();
    using namespace vorella::testing;
    // The printer is set through the environment of the menu, and OSKEL, which the menu starts,
    // has to write to the same file.
    PtySession s =
        start_in_pty(std::string(VORELLA_BIN_DIR) + "/sorpel", folder.path, {"VORELLA_PRINTER=" + printer});
    // Notes the length of the output before sending the keys and looks for the expected text only
    // beyond it. Prompts such as the one for an age come up more than once, and an earlier showing
    // would otherwise satisfy the wait at once.
    auto answer = [&s](const std::string& keys, const std::string& expected) {
        const std::size_t from = s.output.size();
        send_keys(s, keys);
        return wait_for_output(s, expected, 10, from);
    };
    const std::string menu_prompt = "Enter your choice (1 to 11 or X): ";
    // Nothing is typed before the menu has shown its prompt.
    ASSERT_TRUE(wait_for_output(s, menu_prompt));
    // Each step waits for the next question before the following keys go out, so a failure names
    // the step that broke. Replies end in \r, which is what the Enter key sends in a terminal.
    ASSERT_TRUE(answer("8\r", kKeyWait));
    ASSERT_TRUE(answer(" ", kPrintingPrompt));
    ASSERT_TRUE(answer("P\r", "Do you want the Introduction printed (Y/N)? "));
    ASSERT_TRUE(answer("N\r", kAgePrompt));
    ASSERT_TRUE(answer("3000\r", kErrorPrompt));
    ASSERT_TRUE(answer("30\r", kSamplePrompt));
    ASSERT_TRUE(answer("Burnt beam\r", kFurtherPrompt));
    ASSERT_TRUE(answer("\r", kKeyWait));
    ASSERT_TRUE(answer(" ", kAgePrompt));
    ASSERT_TRUE(answer("X\r", menu_prompt));
    send_keys(s, "X\r");
    EXPECT_EQ(wait_for_exit(s), 0);
    // The programs change how the terminal reads keys, so it must be back in line mode once the
    // last of them has left.
    EXPECT_TRUE(terminal_in_line_mode(s));
    close_session(s);

    // The printer file is read only after the session has ended.
    const Lines lines = lines_of(read_file(printer));
    EXPECT_EQ(count_of(lines, "Sample: Burnt beam"), 1u);
    // The blocks have to be whole in the file; their order and page breaks are left to the test of
    // a printed run above.
    for (const Lines& block : report_of({{3000, 30}}, "Burnt beam"))
        EXPECT_NE(std::search(lines.begin(), lines.end(), block.begin(), block.end()), lines.end()) << block.front();

    const ChildRun piped =
        run_with_keys(std::string(VORELLA_BIN_DIR) + "/oskel", folder.path, "k\n3000\n30\n\n\nkX\n");
    // Without a terminal nothing else echoes the typed reply, so prompt, reply and newline must
    // all be in the program's own output.
    EXPECT_NE(piped.out.find(kAgePrompt + "3000\n"), std::string::npos);
    EXPECT_NE(piped.out.find("  1284 BCE to 1198 BCE"), std::string::npos);
}

// vorella calibrate gives the module's results: its text is the report,
// its bad command lines are status 2, a refused curve status 1.
TEST(vorella_calibrate, text_is_the_report_and_errors_have_their_statuses) {
    // Two ages that disagree, so the text has all five blocks, and it must equal the module's text
    // character for character.
    EXPECT_EQ(run_vorella_command("calibrate 2450 25 2600 30 --combine --sample Beam").out,
              radiocarbon::report_text(report_of({{2450, 25}, {2600, 30}}, "Beam")));
    // The -- ends the options; -50 after it is taken as an age before the present and not as an
    // option.
    EXPECT_EQ(run_vorella_command("calibrate -- -50 20").status, 0);
    const std::string csv = run_vorella_command("calibrate 2450 25 --format csv").out;
    // The text is cut before the newline, so the \r left at the end shows that rows end in \r\n.
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "sample,age,error,curve,fit,level,from,to,probability,median,mode,mean,mean_error,t,chi2_limit,agree\r");
    // The curve's name contains a comma and therefore stands in quotes, or it would split into two
    // fields.
    EXPECT_NE(csv.find(",2450,25,\"" + kIntCal20 + "\",within,68.27,-744,-690,"), std::string::npos);

    const struct {
        const char* arguments;
        int status;
        const char* message;
    } cases[] = {
        {"calibrate", 2, "vorella: AGE and ERROR are missing"},
        {"calibrate 2450", 2, "vorella: AGE 2450 has no ERROR after it"},
        {"calibrate 2450 abc", 2, "vorella: ERROR 'abc' is not a number"},
        {"calibrate 2450 0", 2, "vorella: ERROR 0 is not above 0 and at most 100000 years"},
        {"calibrate 1e6 20", 2, "vorella: AGE 1e6 is not from -100000 to 100000 years BP"},
        {"calibrate 2450 25 --format ics", 2, "vorella: format 'ics' is not offered by 'calibrate'"},
        {"holydays 2026 --format svg", 2, "vorella: format 'svg' is not one of text, csv, json, ics"},
        {"calibrate 2450 25 --curve /nonexistent.14c", 1,
         "vorella: curve /nonexistent.14c refused: cannot read /nonexistent.14c: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        // With the second argument true, messages of a failed run are found in out as well.
        const auto run = run_vorella_command(c.arguments, true);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        // rfind from position 0 can match only at the very start, so this tests a prefix; the text
        // after the message is free.
        EXPECT_EQ(run.out.rfind(c.message, 0), 0u) << c.arguments << ": " << run.out;
    }
    const TemporaryFolder folder;
    const std::string bad = folder.write("bad.14c", "0,0,30,0,0\n10,100,30,0\n");
    // A row with too few fields is a fault of the curve and not of the command line, hence status
    // 1.
    const auto refused = run_vorella_command("calibrate 2450 25 --curve " + bad, true);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "vorella: curve " + bad + " refused: line 2: 4 fields where a row has five numbers\n");
    // An age and its error written as one, as on a laboratory's report.
    const std::string plain = run_vorella_command("calibrate 3000 30").out;
    // The first three spellings are a single argument that has to be split into age and error; the
    // last has the sign as an argument of its own. Each must give the output of the plain form.
    for (const char* written : {"calibrate 3000\u00b130", "calibrate 3000+-30", "calibrate 3000+/-30",
                                "calibrate 3000 \u00b1 30"})
        EXPECT_EQ(run_vorella_command(written).out, plain) << written;
    // A sign with no number after it leaves the error missing, which is a bad command line.
    EXPECT_EQ(run_vorella_command("calibrate 3000\u00b1", true).status, 2);
    // -o FILE: the file in the format its name ends in, nothing on the output.
    for (const std::string name : {"c.svg", "c.json", "c.txt"}) {
        const auto written = run_vorella_command("calibrate 3000+-30 -o " + folder.file(name));
        EXPECT_EQ(written.status, 0) << name;
        EXPECT_EQ(written.out, "") << name;
        const std::string file = read_file(folder.file(name));
        const std::string format = name == "c.svg" ? "svg" : name == "c.json" ? "json" : "text";
        // The file must equal what the same format prints on the output; a name in .txt stands for
        // the text format.
        EXPECT_EQ(file, run_vorella_command("calibrate 3000 30 --format " + format).out) << name;
    }
    // The folder "none" does not exist, so the file cannot be created: status 1, because the
    // command line itself is good.
    EXPECT_EQ(run_vorella_command("calibrate 3000 30 -o " + folder.file("none/c.svg"), true).status, 1);
    const std::string straight = folder.write("straight.14c", kStraightCurve);
    const auto json = run_vorella_command("calibrate 5000 40 --curve " + straight + " --format json");
    // JSON gives years as numbers with a year 0, so the median printed elsewhere as 3051 BCE is
    // -3050 here. On the straight curve the distribution is symmetrical, and median and mode fall
    // together.
    EXPECT_NE(json.out.find("\"median\":-3050,\"mode\":-3050"), std::string::npos) << json.out;
}
