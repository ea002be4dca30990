// vorella scorecard: the record file's reader, the counts on a small
// hand-made file whose every verdict vorella crescent shows, and the
// installed Yallop records scored in all three forms.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "command_run.h"
#include "files.h"
#include "scorecard.h"
#include "sighting_records.h"

using namespace vorella;
using vorella::testing::run_vorella_command;

namespace {

// Near Jerusalem (a place typed by its numbers), evenings whose verdicts
// vorella crescent gives as: 10 Feb 2024 from 800 m suite Not Visible,
// Yallop C, Odeh B, chance 0.74; 11 Feb: Visible, A, A, 1.00; 10 Mar: Not
// Visible, F, D, 0.00; 8 May: Not Visible, E, C, 0.00. Two observers on 11 February, one
// of whom missed it; a claimed sighting on 8 May that no criterion allows.
constexpr const char* kHandMade =
    "# five attempts, made up for the test\n"
    "note,seen_eye,date,longitude,latitude,seen_aid,elevation\n"
    "\"plain, an easy one\",yes,2024-02-11,35.24,31.78,,\n"
    "missed it,NO,2024-02-11,35.24,31.78,no,0\n"
    "\n"
    "moon set first,no,2024-03-10,35.24,31.78,,\n"
    "on a hill,yes,2024-02-10,35.24,31.78,yes,800\n"
    "a claim,Yes,2024-05-08,35.24,31.78,,\n";

}  // namespace

TEST(scorecard_records, the_reader_takes_columns_in_any_order_quotes_comments_and_optional_fields) {
    const std::vector<SightingRecord> records = read_sighting_records(kHandMade);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].line, 3u);
    EXPECT_EQ(records[0].date.day, 11);
    EXPECT_EQ(records[0].latitude, 31.78);
    EXPECT_EQ(records[0].longitude, 35.24);
    EXPECT_TRUE(records[0].seen_eye);
    EXPECT_FALSE(records[0].seen_aid.has_value());
    EXPECT_FALSE(records[1].seen_eye);
    EXPECT_EQ(records[1].seen_aid, std::optional<bool>(false));
    EXPECT_EQ(records[2].line, 6u);
    EXPECT_EQ(records[3].seen_aid, std::optional<bool>(true));
    EXPECT_EQ(records[3].elevation, 800);
    EXPECT_TRUE(records[4].seen_eye);
}

TEST(scorecard_records, a_wrong_line_is_named_with_what_is_wrong) {
    struct Case {
        const char* text;
        std::size_t line;
        const char* says;
    };
    const Case cases[] = {
        {"date,latitude,longitude\n2024-02-11,31,35\n", 1, "no column seen_eye"},
        {"# nothing but a comment\n", 1, "no header"},
        {"date,latitude,longitude,seen_eye\n2024-02-11,31,35,yes\n2024-02-30,31,35,yes\n", 3, "date '2024-02-30'"},
        {"date,latitude,longitude,seen_eye\n3001-01-01,31,35,yes\n", 2, "date"},
        {"date,latitude,longitude,seen_eye\n2024-02-11,95,35,yes\n", 2, "latitude '95'"},
        {"date,latitude,longitude,seen_eye\n2024-02-11,31,east,yes\n", 2, "longitude 'east'"},
        {"date,latitude,longitude,seen_eye\n2024-02-11,31,35,maybe\n", 2, "seen_eye 'maybe'"},
        {"date,latitude,longitude,seen_eye,elevation\n2024-02-11,31,35,yes,-5\n", 2, "elevation '-5'"},
        {"date,latitude,longitude,seen_eye,seen_aid\n2024-02-11,31,35,yes,perhaps\n", 2, "seen_aid 'perhaps'"},
    };
    for (const Case& c : cases) {
        try {
            read_sighting_records(c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const RecordFileError& e) {
            EXPECT_EQ(e.line, c.line) << c.text;
            EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
        }
    }
}

TEST(scorecard, counts_on_a_hand_made_file) {
    const Scorecard card = score_records(read_sighting_records(kHandMade), {});
    ASSERT_EQ(card.scores.size(), 4u);
    struct Expected {
        ScoredCriterion criterion;
        int agreements, seen_predicted_unseen, predicted_not_seen;
    };
    // The three fitted criteria miss 10 February and the claim of 8 May and
    // call the missed 11 February; the chance sees 10 February.
    const Expected expected[] = {{ScoredCriterion::suite, 2, 2, 1},
                                 {ScoredCriterion::yallop, 2, 2, 1},
                                 {ScoredCriterion::odeh, 2, 2, 1},
                                 {ScoredCriterion::probability, 3, 1, 1}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const CriterionScore& s = card.scores[i];
        EXPECT_EQ(s.criterion, expected[i].criterion);
        EXPECT_EQ(s.records, 5) << i;
        EXPECT_EQ(s.agreements, expected[i].agreements) << i;
        EXPECT_EQ(s.seen_predicted_unseen, expected[i].seen_predicted_unseen) << i;
        EXPECT_EQ(s.predicted_not_seen, expected[i].predicted_not_seen) << i;
    }
    // (1 - 1)^2, (1 - 0)^2, 0, (0.738 - 1)^2 and (0 - 1)^2, over five.
    EXPECT_NEAR(card.brier, (2 + 0.262 * 0.262) / 5, 0.002);
    EXPECT_EQ(card.reliability[0].records, 2);
    EXPECT_DOUBLE_EQ(card.reliability[0].seen_share, 0.5);
    EXPECT_EQ(card.reliability[7].records, 1);
    EXPECT_DOUBLE_EQ(card.reliability[7].seen_share, 1.0);
    EXPECT_EQ(card.reliability[9].records, 2);
    EXPECT_DOUBLE_EQ(card.reliability[9].seen_share, 0.5);
    EXPECT_NEAR(card.reliability[9].mean_probability, 1.0, 1e-3);
}

TEST(scorecard, the_installed_yallop_records_in_text_csv_and_json) {
    const std::string file = std::string(VORELLA_SOURCE_DIR) + "/data/yallop1997_sightings.csv";
    const auto json_run = run_vorella_command(std::vector<std::string>{"scorecard", file, "--format", "json"});
    ASSERT_EQ(json_run.status, 0);
    const nlohmann::json card = nlohmann::json::parse(json_run.out);
    EXPECT_EQ(card["records"], 271);
    ASSERT_EQ(card["criteria"].size(), 4u);
    for (const nlohmann::json& c : card["criteria"]) {
        EXPECT_EQ(c["records"], 271) << c["criterion"];
        // Every record is agreed on, or a miss, or a false alarm.
        EXPECT_EQ(c["agreements"].get<int>() + c["seen_predicted_unseen"].get<int>() +
                      c["predicted_not_seen"].get<int>(),
                  271)
            << c["criterion"];
    }
    EXPECT_TRUE(card["criteria"][3]["brier"].is_number());
    int binned = 0;
    for (const nlohmann::json& bin : card["reliability"]) binned += bin["records"].get<int>();
    EXPECT_EQ(binned, 271);
    // The csv and the text say the same.
    const auto csv = run_vorella_command(std::vector<std::string>{"scorecard", file, "--format", "csv"});
    ASSERT_EQ(csv.status, 0);
    const std::string yallop_row = "criterion,yallop,271," + std::to_string(card["criteria"][1]["agreements"].get<int>());
    EXPECT_NE(csv.out.find("\r\n" + yallop_row + ","), std::string::npos) << csv.out;
    const auto text = run_vorella_command(std::vector<std::string>{"scorecard", file});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("183 seen by the naked eye, 88 not."), std::string::npos) << text.out;
}

TEST(scorecard, a_bad_file_ends_with_status_1_and_its_line_a_bad_command_line_with_2) {
    const vorella::testing::TemporaryFolder folder;
    const std::string bad = folder.write("bad.csv", "date,latitude,longitude,seen_eye\n2024-02-11,31,35,sure\n");
    const auto run = run_vorella_command(std::vector<std::string>{"scorecard", bad}, true);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("line 2: seen_eye 'sure'"), std::string::npos) << run.out;
    EXPECT_EQ(run_vorella_command("scorecard /nonexistent/attempts.csv").status, 1);
    EXPECT_EQ(run_vorella_command("scorecard").status, 2);
    EXPECT_EQ(run_vorella_command(std::vector<std::string>{"scorecard", bad, "--humidity", "200"}).status, 2);
}

// Only a regular file of a bounded size is read: a FIFO nobody writes does
// not hang the command, a device without end does not fill the memory.
TEST(scorecard_records, only_a_regular_file_of_bounded_size_is_read) {
    const vorella::testing::TemporaryFolder folder;
    const std::string fifo = folder.file("attempts.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder.file("huge.csv");
    const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMostRecordFileBytes + 1)), 0);  // sparse
    ::close(fd);
    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {{fifo, "it is not a regular file"},
                          {"/dev/zero", "it is not a regular file"},
                          {folder.path, "it is a folder"},
                          {huge, "it is larger than 64 MB"},
                          {folder.file("none.csv"), "No such file"}};
    for (const Case& c : cases) {
        const auto run = run_vorella_command(std::vector<std::string>{"scorecard", c.path}, true);
        EXPECT_EQ(run.status, 1) << c.path;
        EXPECT_NE(run.out.find("cannot read " + c.path + ": " + c.says), std::string::npos) << run.out;
    }
}
