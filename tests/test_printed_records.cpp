// Printed records on a printer that fails: wherever a full disk or a
// file-size limit stops the paper, the file ends at the last whole record
// the run had printed (also when the write was made at a prompt), and a
// page's title is part of its page's first record, never the end of one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "child_run.h"
#include "files.h"
#include "mireth.h"
#include "oskel.h"
#include "session.h"
#include "vespra.h"
#include "wyster.h"
#include "zethro.h"

using vorella::Console;
using vorella::testing::read_file;
using vorella::testing::run_with_keys;
using vorella::testing::TemporaryFolder;

namespace {

const std::string kBin = VORELLA_BIN_DIR;

// Whether the text ends with a page title and nothing of its page: the
// last page (from its form feed, or the first) holds one line that is not
// empty, or none.
bool ends_in_a_bare_title(const std::string& text) {
    const std::size_t feed = text.rfind('\f');
    const std::string page = text.substr(feed == std::string::npos ? 0 : feed + 1);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < page.size();) {
        const std::size_t end = std::min(page.find('\n', at), page.size());
        if (page.find_first_not_of(' ', at) < end) ++lines;
        at = end + 1;
    }
    return !text.empty() && lines <= 1;
}

}  // namespace

TEST(printed_records, a_failing_printer_file_ends_at_the_last_whole_record_and_titles_go_with_their_pages) {
    struct Program {
        std::string name;
        std::function<int(Console&)> dialogue;
        std::string keys;
    };
    const Program programs[] = {
        {"mireth", vorella::run_mireth, "kC\nP\nN\n-4300\n-3700\nX\nX\n"},
        {"vespra", vorella::run_vespra, "H\nP\nN\n1995\n1996\n1997\n1998\nX\nX\n"},
        {"oskel", vorella::run_oskel, "kP\nN\n2450\n25\nBeam\n\nk3000\n30\n\n\nkX\n"},
        {"zethro", vorella::run_zethro, "kP\nN\nR\n1\n300\nX\nX\n"},
        {"wyster", vorella::run_wyster, "kP\nN\n\n2024\n3\nkkkkkkkk\nX\nX\nX\n"},
    };
    const TemporaryFolder dir;
    for (const Program& p : programs) {
        SCOPED_TRACE(p.name);
        const auto session = vorella::testing::run_session(p.dialogue, p.keys);
        const std::vector<std::size_t>& ends = session.printer_record_ends;
        ASSERT_GT(ends.size(), 2u);
        for (const std::size_t end : ends)
            EXPECT_FALSE(ends_in_a_bare_title(session.printer.substr(0, end))) << "a record ends at byte " << end;

        const std::string paper_path = dir.file("paper.txt");
        std::filesystem::remove(paper_path);
        ASSERT_EQ(run_with_keys(kBin + "/" + p.name, dir.path, p.keys, {"VORELLA_PRINTER=" + paper_path}).status, 0);
        const std::string whole = read_file(paper_path);
        ASSERT_EQ(session.printer.substr(0, whole.size()), whole) << "the real run prints what the session printed";

        // Limits inside records, at their ends and just past them.
        std::vector<std::size_t> limits;
        for (std::size_t i = 1; i < ends.size() && ends[i] < whole.size(); i += std::max<std::size_t>(1, ends.size() / 8))
            limits.insert(limits.end(), {ends[i - 1] + 1, (ends[i - 1] + ends[i]) / 2, ends[i]});
        const std::string limited = dir.file(p.name + "-limited");
        for (const std::size_t limit : limits) {
            SCOPED_TRACE(limit);
            {
                std::ofstream(limited) << "#!/bin/sh\nexec prlimit --fsize=" << limit << " " << kBin << "/" << p.name
                                       << "\n";
                std::filesystem::permissions(limited, std::filesystem::perms::owner_all);
            }
            std::filesystem::remove(paper_path);
            const auto run = run_with_keys(limited, dir.path, p.keys, {"VORELLA_PRINTER=" + paper_path});
            EXPECT_EQ(run.status, 0);
            const std::size_t last_whole = *(std::upper_bound(ends.begin(), ends.end(), limit) - 1);
            EXPECT_EQ(read_file(paper_path), session.printer.substr(0, last_whole));
        }
    }
}
