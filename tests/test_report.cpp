/*
 * Checks the console layer that prompts, reports and page printing rest on. Tests of layout write
 * to a console held in memory and compare the exact bytes of its screen and printer, while tests
 * of dialogue run a lambda as a scripted session with its input given as one string. The screen
 * and the printer each keep a column that starts at 1, and text, column moves and zone items read
 * and advance it, so the order of calls decides the output. Composed and whole lines are compared
 * with the same content written piece by piece.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report.h"
#include "session.h"

using namespace vorella;
using vorella::testing::run_session;

TEST(report, eighty_columns_wrap_eagerly) {
    Console console = make_memory_console("");
    // The wrap comes as soon as column 80 is filled, not when an 81st character arrives. The 80
    // letters already end their line, so the requested line end adds an empty one, hence "\n\n".
    // Of the 81 b's the last lands on a new line and leaves the column at 2.
    put_text(console, Target::screen, std::string(80, 'a'), true);
    put_text(console, Target::screen, std::string(81, 'b'));
    EXPECT_EQ(screen_text(console), std::string(80, 'a') + "\n\n" + std::string(80, 'b') + "\nb");
    EXPECT_EQ(column_of(console, Target::screen), 2);
}

TEST(report, column_moves_and_zone_items) {
    Console console = make_memory_console("");
    put_text(console, Target::screen, "abc");
    // "abc" leaves the column at 4, so reaching 6 takes two spaces and x lands in column 6.
    move_to_column(console, Target::screen, 6);
    put_text(console, Target::screen, "x");
    move_to_column(console, Target::screen, 3);  // past it: next line
    put_text(console, Target::screen, "y", true);
    // Zones are 14 columns wide and start at 1, 15, 29, 43, 57 and 71. "First" is padded with 9
    // spaces to reach 15. An item that exactly fills its zone still moves on by a whole one, which
    // is where the 14 spaces after the z's come from.
    put_zone_item(console, Target::screen, "First");
    put_zone_item(console, Target::screen, std::string(14, 'z'));  // ends at 29: moves to 43
    put_text(console, Target::screen, "q");
    // The q stands in column 43 and leaves the column at 44, so 27 spaces lead to 71.
    move_to_column(console, Target::screen, 71);
    put_zone_item(console, Target::screen, "end");  // from column 71 on the line ends
    EXPECT_EQ(screen_text(console), "abc  x\n  y\nFirst         " + std::string(14, 'z') + std::string(14, ' ') +
                                        "q" + std::string(27, ' ') + "end\n");
}

TEST(report, printer_keeps_its_own_column_and_only_gets_results_when_printing) {
    Console console = make_memory_console("");
    PrintRun run;
    // Plain put_text goes to the one target named, so the prompt moves the screen to column 9 and
    // leaves the printer at column 1.
    put_text(console, Target::screen, "prompt: ");
    report_text(console, run, "not printed", true);
    EXPECT_FALSE(is_printing(run, console));
    // Printing follows this flag from here on: what was reported before stays on the screen alone,
    // what is reported later goes to both.
    run.chosen = true;
    EXPECT_TRUE(is_printing(run, console));
    report_text(console, run, "both");
    report_number(console, run, -5, true);
    // The composed line counts columns for itself from 1: x, two spaces, then y in column 4.
    // report_line ends the line it writes, so the report_end_line after it gives an empty line.
    ComposedLine line;
    put_text(line, "x");
    move_to_column(line, 4);
    put_text(line, "y");
    report_line(console, run, line);
    report_end_line(console, run);
    EXPECT_EQ(screen_text(console), "prompt: not printed\nboth-5 \nx  y\n\n");
    EXPECT_EQ(printer_text(console), "both-5 \nx  y\n\n");
}

// A line composed as text and then written reads exactly as the same
// pieces written one by one: the same column moves, the same 80-column
// wrap, from any column the pieces reach.
TEST(report, a_composed_line_writes_as_its_pieces_would) {
    enum class Step { text, column, zone };
    // The column counts for Step::column alone; the other two steps use the text and carry a 0
    // here.
    struct Piece { Step step; std::string text; int column; };
    using Pieces = std::vector<Piece>;
    // The cases meet the edges of the column rules. After 13 d's the column is 14, so a move to 13
    // goes to the next line. After 79 a's, "bc" puts b in column 80 and c on a new line. After 80
    // a's the column is already 1, so a move to 1 adds nothing.
    const std::vector<Pieces> cases = {
        {{Step::text, "abc", 0}, {Step::column, "", 6}, {Step::text, "x", 0}, {Step::column, "", 3}},
        {{Step::text, std::string(13, 'd'), 0}, {Step::column, "", 13}, {Step::text, "e", 0}},
        {{Step::text, std::string(79, 'a'), 0}, {Step::text, "bc", 0}, {Step::column, "", 5}},
        {{Step::text, std::string(80, 'a'), 0}, {Step::column, "", 1}, {Step::column, "", 7}},
        {{Step::text, std::string(75, 'a'), 0}, {Step::column, "", 80}, {Step::text, "z", 0}, {Step::column, "", 2}},
        {{Step::zone, "First", 0}, {Step::zone, std::string(14, 'z'), 0}, {Step::zone, "q", 0}},
        {{Step::column, "", 71}, {Step::zone, "end", 0}, {Step::zone, "next", 0}},
        {{Step::zone, std::string(90, 'w'), 0}, {Step::zone, "after", 0}},
        {{Step::text, "two\nlines", 0}, {Step::column, "", 8}, {Step::text, "!", 0}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Console piecewise = make_memory_console("");
        ComposedLine line;
        for (const Piece& piece : cases[i]) {
            switch (piece.step) {
                case Step::text:
                    put_text(piecewise, Target::printer, piece.text);
                    put_text(line, piece.text);
                    break;
                case Step::column:
                    move_to_column(piecewise, Target::printer, piece.column);
                    move_to_column(line, piece.column);
                    break;
                case Step::zone:
                    put_zone_item(piecewise, Target::printer, piece.text);
                    put_zone_item(line, piece.text);
                    break;
            }
            // Compared after each piece, so a failure shows at the step where the two columns part
            // and not just in the final text.
            EXPECT_EQ(line.column, column_of(piecewise, Target::printer)) << i;
        }
        // put_line ends the line it writes, so the pieces need a line end of their own before the
        // texts can match.
        end_line(piecewise, Target::printer);
        Console whole = make_memory_console("");
        put_line(whole, Target::printer, line);
        EXPECT_EQ(printer_text(whole), printer_text(piecewise)) << i;
        // A cleared line must also be back at column 1, or the next text composed in it would be
        // padded and wrapped from the old column.
        clear_line(line);
        EXPECT_EQ(line.text, "");
        EXPECT_EQ(line.column, 1);
    }
}

// Whole lines composed ahead are written in one copy when they are plain
// and start at column 1; lines at the wrap, with line ends of their own or
// a form feed alone, and lines written from another column, take the
// column rules. Either way the bytes are those of the lines written one by
// one, on the screen and on the printer, where a form-feed line still ends
// a page of complete records.
TEST(report, whole_lines_write_as_the_lines_one_by_one_would) {
    struct Case { std::vector<std::string> lines; bool plain; std::string before; };
    // The plain flag depends on the lines alone: 79 letters are plain, while 80 fill the line and
    // bring on the wrap. The last case is plain too, yet its first line starts at column 8 after
    // "prompt:", so put_lines has to look at the target's column as well as the flag.
    const Case cases[] = {
        {{"Vernal Equinox JD: 2449797.598", "", std::string(79, 'a')}, true, ""},
        {{"short", std::string(80, 'w'), "after the wrap"}, false, ""},
        {{"two\nlines", "third"}, false, ""},
        {{"page one", "\f", "page two"}, false, ""},
        {{"\f\f", "a form feed among others is text"}, true, ""},
        {{"from column 8", std::string(75, 'c')}, true, "prompt:"},
    };
    for (const Case& c : cases) {
        WholeLines lines;
        for (const std::string& line : c.lines) append_line(lines, line);
        EXPECT_EQ(lines.plain, c.plain) << c.lines.front();
        Console one_by_one = make_memory_console("");
        Console whole = make_memory_console("");
        // Both targets share one console, which also shows that writing to the first does not
        // disturb the column of the second.
        for (Target target : {Target::screen, Target::printer}) {
            put_text(one_by_one, target, c.before);
            for (const std::string& line : c.lines) put_text(one_by_one, target, line, true);
            put_text(whole, target, c.before);
            put_lines(whole, target, lines);
            EXPECT_EQ(column_of(whole, target), column_of(one_by_one, target)) << c.lines.front();
        }
        EXPECT_EQ(screen_text(whole), screen_text(one_by_one)) << c.lines.front();
        EXPECT_EQ(printer_text(whole), printer_text(one_by_one)) << c.lines.front();
        // Equal text is not enough: the recorded ends of printer records must fall in the same
        // places too, whichever way the lines were written.
        EXPECT_EQ(whole.printer_record_ends, one_by_one.printer_record_ends) << c.lines.front();
    }
    // A composed line is plain while it stayed on one line below the wrap.
    ComposedLine row;
    // The zone item leaves the column at 15 and the date at 23. Moving to column 3 then has to
    // start a new line, and the row stops being plain.
    put_zone_item(row, "1990");
    put_text(row, "15 April");
    EXPECT_TRUE(is_plain_line(row));
    move_to_column(row, 3);
    EXPECT_FALSE(is_plain_line(row));
}

TEST(report, replies_through_a_pipe_are_echoed_and_trimmed) {
    std::string reply;
    // The echo keeps the blanks that were typed and drops the carriage return; only the returned
    // reply is trimmed.
    const auto result = run_session([&](Console& c) { reply = ask_text(c, "Year: "); return 0; }, "  1995 \r\n");
    EXPECT_EQ(reply, "1995");
    EXPECT_EQ(result.screen, "Year:   1995 \n");
}

TEST(report, number_prompt_refuses_what_is_not_a_number) {
    double value = -1;
    // "1e999" looks like a number but is beyond the range of a double, so it is refused like
    // "abc". Each refusal prints the message and the prompt again.
    const auto result = run_session([&](Console& c) { value = ask_number(c, "N? "); return 0; }, "abc\n1e999\n 12 \n");
    EXPECT_EQ(value, 12);
    EXPECT_EQ(result.screen, "N? abc\nPlease enter a number.\nN? 1e999\nPlease enter a number.\nN?  12 \n");
    double empty = -1;
    // An empty reply counts as 0 and is not asked again. Starting from -1 shows that the 0 came
    // from the call.
    run_session([&](Console& c) { empty = ask_number(c, "N? "); return 0; }, "\n");
    EXPECT_EQ(empty, 0);
}

TEST(report, end_of_input_ends_the_session) {
    // One line of input serves two prompts. The second meets the end of input, and its prompt line
    // is still closed with a line end.
    const auto result = run_session([](Console& c) { ask_text(c, "A: "); ask_text(c, "B: "); return 5; }, "x\n");
    EXPECT_TRUE(result.ended_by_end_of_input);
    EXPECT_EQ(result.screen, "A: x\nB: \n");
}

TEST(report, key_wait_consumes_exactly_one_byte) {
    std::string reply;
    // The newline itself serves as the key. Had the wait taken more, part of "rest" would be lost;
    // had it taken nothing, the reply would be empty.
    run_session([&](Console& c) { wait_any_key(c); reply = ask_text(c, ""); return 0; }, "\nrest\n");
    EXPECT_EQ(reply, "rest");
}

TEST(report, printing_question) {
    struct Case { const char* keys; bool printing; int askings; };
    const Case cases[] = {
        {"P\n", true, 1}, {"p\n", true, 1}, {"  P  \n", true, 1}, {"\n", false, 1},
        {"PP\nyes\n\n", false, 3}, {"x\np\n", true, 2},
    };
    for (const Case& c : cases) {
        PrintRun run;
        // Both results start as the opposite of what is expected, so a call that left either one
        // unset would fail.
        run.chosen = !c.printing;
        bool printing = !c.printing;
        const auto result =
            run_session([&](Console& con) { printing = ask_printing_question(con, run, "Print? "); return 0; }, c.keys);
        EXPECT_EQ(printing, c.printing) << c.keys;
        EXPECT_EQ(run.chosen, c.printing) << c.keys;
        // Each asking leaves one screen line, the prompt with its echoed reply, so the line count
        // is the number of askings. "PP" and "yes" are refused and the empty reply means no:
        // three.
        EXPECT_EQ(vorella::testing::lines_of(result.screen).size(), static_cast<std::size_t>(c.askings)) << c.keys;
    }
}

TEST(report, printer_not_ready_asks_again) {
    bool printing = true;
    PrintRun run;
    vorella::testing::SessionOptions options;
    // P is a valid reply, but the printer cannot be opened. The reason is shown, preface and
    // question are repeated, and the empty second reply settles on no printing.
    options.printer_failure = "Permission denied";
    const auto result = run_session(
        [&](Console& c) { printing = ask_printing_question(c, run, "Print? ", "Preface"); return 0; }, "P\n\n", options);
    EXPECT_FALSE(printing);
    EXPECT_FALSE(run.chosen);
    EXPECT_EQ(result.screen, "Preface\nPrint? P\nPrinter not ready: printer.txt: Permission denied\nPreface\nPrint? \n");
}

TEST(report, introduction_question_repeats_until_yes_or_no) {
    std::string reply;
    // Unlike the printing question, an empty reply is no answer here, and "yes" in full is refused
    // as well; the third reply ends the loop.
    const auto result = run_session([&](Console& c) { reply = ask_introduction_question(c, "Intro? "); return 0; }, "\nyes\nn\n");
    EXPECT_EQ(reply, "n");
    EXPECT_EQ(vorella::testing::lines_of(result.screen).size(), 3u);
}

TEST(report, page_starts) {
    Console console = make_memory_console("k");
    PrintRun run;
    run.chosen = true;
    // Counts of 60 and later 54 show that a page start resets the count. It becomes 2, for the
    // title and the empty line below it; the form feed's own line is not counted.
    run.printer_line_count = 60;
    start_page_with_form_feed(console, run, 5, "TITLE");
    EXPECT_EQ(printer_text(console), "\f\n    TITLE\n\n");
    EXPECT_EQ(run.printer_line_count, 2);
    run.printer_line_count = 54;
    // Takes the "k" given to the console as its key. This page start sends no form feed to the
    // printer, and column 3 puts two spaces before the title.
    start_page_after_key(console, run, 3, "NEW");
    EXPECT_EQ(screen_text(console), "\nPress any key when next page is ready.\n");
    EXPECT_EQ(printer_text(console), "\f\n    TITLE\n\n  NEW\n\n");
    EXPECT_EQ(run.printer_line_count, 2);
}

TEST(report, starting_a_program) {
    vorella::testing::SessionOptions options;
    options.unstartable_programs = {"wyster"};
    const auto result = run_session([](Console& c) {
        const bool wyster = start_program(c, "WYSTER.EXE");
        const bool sorpel = start_program(c, "sorpel.exe");
        // The two outcomes travel in the status as separate bits, so 2 means that the first start
        // failed and the second succeeded.
        return (wyster ? 1 : 0) + (sorpel ? 2 : 0);
    }, "", options);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.screen, "Cannot start WYSTER.EXE: No such file or directory\n");
    EXPECT_EQ(result.started_programs, std::vector<std::string>{"sorpel.exe"});
}

TEST(report, one_letter_replies) {
    struct Case { const char* reply; char letter; bool answers; };
    // The reply must be exactly one character, in either case. Nothing is trimmed at this level,
    // so "x " does not match.
    const Case cases[] = {
        {"X", 'X', true}, {"x", 'X', true}, {"J", 'J', true}, {"j", 'J', true},
        {"", 'X', false}, {"XX", 'X', false}, {"x ", 'X', false}, {"Y", 'X', false}, {"1", 'X', false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_letter_reply(c.reply, c.letter), c.answers) << c.reply;
}

TEST(report, returning_to_the_menu_names_it_as_the_program_does) {
    vorella::testing::SessionOptions options;
    const auto result = run_session([](Console& c) {
        // Status 3 is 1 + 2: both calls reported success, and the names differ only in their
        // spelling.
        return (return_to_menu(c) ? 1 : 0) + (return_to_menu(c, MenuSpelling::lower_case) ? 2 : 0);
    }, "", options);
    EXPECT_EQ(result.status, 3);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(result.started_programs, (std::vector<std::string>{"SORPEL.EXE", "sorpel.exe"}));
    options.unstartable_programs = {"sorpel"};
    const auto failed = run_session([](Console& c) { return return_to_menu(c) ? 1 : 0; }, "", options);
    EXPECT_EQ(failed.status, 0);
    EXPECT_EQ(failed.screen, "Cannot start SORPEL.EXE: No such file or directory\n");
}
