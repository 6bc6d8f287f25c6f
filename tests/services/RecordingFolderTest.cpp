/*
 * Covers the folder of run recordings: reading one file's facts, listing the folder newest first,
 * ranking runs, pruning old files and finding a run to watch. Most tests describe runs as Recorded
 * values, which the helpers turn into file names and recording text in a temporary folder. The
 * functions under test then read those files back. Start times are made up from a minute count, so
 * a run's index in a test also gives its age.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/TempFolder.hpp"
#include "services/RecordingFolder.hpp"

using namespace qm;

namespace {

// One recorded run of a folder: its start second, class, seed and how it ended ("" for a run not finished).
struct Recorded {
    // The start second in the compact form used in file names. The other fields have defaults, so
    // a test names only what matters to it.
    std::string stamp{};  // "20270103-184005"
    std::string playerClass = "SURVIVOR";
    int seed = 5;
    // Left empty, the recording gets no result line and so counts as unfinished.
    std::string result{};
    int days = 0;
    double seconds = 0.0;
    // Left empty, the daily and practice lines are left out of the header.
    std::string daily{};
};

// Cuts the stamp at fixed positions, skipping the hyphen at index 8: "20270103-184005" becomes
// "2027-01-03T18:40:05Z". The stamp must have its full 15 characters; with fewer than 13, substr
// throws.
std::string Started(const std::string& t_Stamp) {
    return t_Stamp.substr(0, 4) + "-" + t_Stamp.substr(4, 2) + "-" + t_Stamp.substr(6, 2) + "T" + t_Stamp.substr(9, 2) +
           ":" + t_Stamp.substr(11, 2) + ":" + t_Stamp.substr(13, 2) + "Z";
}

// The text the recorder writes: the header, its start note, input, and the result at the end.
std::string RecordingText(const Recorded& t_Run) {
    std::string text = "# quellmoor recording\n# version 0.1.0+6\n# seed " + std::to_string(t_Run.seed) + "\n# class " +
                       t_Run.playerClass + "\n# start-day 1\n# touch false\n# autoplay false\n";
    if (!t_Run.daily.empty()) text += "# daily " + t_Run.daily + "\n# practice false\n";
    text += "# started " + Started(t_Run.stamp) + "\n";
    text += "30 key down Return\n34 key up Return\n";
    // An unfinished run ends after its first input, with neither the closing key nor a result.
    if (t_Run.result.empty()) return text;
    char line[256];
    // The seconds are written with three decimals, so 845.5 becomes 845.500. snprintf cuts a line
    // that does not fit the buffer, which would leave broken JSON, so class and result must stay
    // short.
    std::snprintf(line, sizeof line,
                  "# result {\"seed\":%d,\"class\":\"%s\",\"result\":\"%s\",\"days\":%d,\"game_seconds\":%.3f}\n",
                  t_Run.seed, t_Run.playerClass.c_str(), t_Run.result.c_str(), t_Run.days, t_Run.seconds);
    return text + "400 key down Escape\n" + line;
}

// Gives, for instance, "20270103-184005-HUNTER-7.qmrec". The tests call it again to look for a run
// after listing or pruning. Two runs with the same stamp, class and seed would share one name.
std::string FileName(const Recorded& t_Run) {
    return t_Run.stamp + "-" + t_Run.playerClass + "-" + std::to_string(t_Run.seed) + ".qmrec";
}

void WriteRuns(const qmtest::TempFolder& t_Folder, const std::vector<Recorded>& t_Runs) {
    for (const Recorded& run : t_Runs) t_Folder.Write(FileName(run), RecordingText(run));
}

// Keeps the order of the entries, so comparing the names also compares the sorting.
std::vector<std::string> Names(const std::vector<RecordingEntry>& t_Entries) {
    std::vector<std::string> names;
    for (const RecordingEntry& entry : t_Entries) names.push_back(entry.fileName);
    return names;
}

// The stamp of the n-th run of a day, a minute apart.
std::string Stamp(int t_Minute) {
    // Counts from ten o'clock: minute 0 gives 20270103-100000 and minute 75 gives 20270103-111500.
    // Past minute 839 the hour would go beyond 23.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "20270103-%02d%02d00", 10 + t_Minute / 60, t_Minute % 60);
    return stamp;
}

}  // namespace

TEST(RecordingFolder, AnEntryTakesItsFactsFromTheHeaderTheStartNoteAndTheResultLine) {
    qmtest::TempFolder folder;
    WriteRuns(folder, {{.stamp = "20270103-184005",
                        .playerClass = "HUNTER",
                        .seed = 7,
                        .result = "dead",
                        .days = 12,
                        .seconds = 845.5,
                        .daily = "2027-01-03"},
                       {.stamp = "20270103-190000", .playerClass = "ASSAULT", .seed = 8}});
    const auto entries = ListRecordings(folder.Path());
    ASSERT_EQ(entries.size(), 2u);
    // The runs were written oldest first, yet the later one comes first in the list. It has no
    // result line, so only its header facts are filled.
    const RecordingEntry& unfinished = entries[0];
    EXPECT_EQ(unfinished.fileName, "20270103-190000-ASSAULT-8.qmrec");
    EXPECT_FALSE(unfinished.finished);
    EXPECT_EQ(unfinished.playerClass, "ASSAULT");
    const RecordingEntry& death = entries[1];
    EXPECT_EQ(death.started, "2027-01-03T18:40:05Z");
    EXPECT_EQ(death.playerClass, "HUNTER");
    EXPECT_EQ(death.seed, 7u);
    EXPECT_EQ(death.dailyDate, "2027-01-03");
    EXPECT_TRUE(death.finished);
    EXPECT_EQ(death.result, "dead");
    EXPECT_EQ(death.days, 12);
    EXPECT_DOUBLE_EQ(death.gameSeconds, 845.5);
}

TEST(RecordingFolder, AResumedRunsLaterSegmentsAndItsClosingResultAreRead) {
    // Two segments joined by "# resume", each with its own start note. The entry must take the
    // first start but the result at the end of the second segment.
    const std::string text =
        "# quellmoor recording\n# version 0.1.0+6\n# seed 9\n# class SURVIVOR\n"
        "# started 2027-01-03T18:40:05Z\n10 key down Up\n99 quit\n# resume\n"
        "# started 2027-01-04T09:00:00Z\n5 key down Down\n"
        "# result {\"class\":\"SURVIVOR\",\"result\":\"win\",\"days\":28,\"game_seconds\":2000}\n";
    std::string error;
    const auto entry = ReadRecordingEntry(text, error);
    ASSERT_TRUE(entry) << error;
    EXPECT_EQ(entry->started, "2027-01-03T18:40:05Z") << "the run started with its first segment";
    EXPECT_TRUE(entry->finished);
    EXPECT_EQ(entry->result, "win");
    EXPECT_EQ(entry->days, 28);
}

TEST(RecordingFolder, WhatIsNoReadableRecordingIsSkippedAndTheRestListed) {
    qmtest::TempFolder folder;
    // A run without a result is still a readable recording, so this one belongs in the list.
    WriteRuns(folder, {{.stamp = "20270103-184005"}});
    // The content would pass as a recording; it is the file's extension that keeps it out.
    folder.Write("notes.txt", "# quellmoor recording\n# seed 1\n");
    folder.Write("garbage.qmrec", "not a recording at all\n");
    folder.Write("empty.qmrec", "");
    // A directory with the right extension must be passed over, not opened as a file.
    std::filesystem::create_directories(folder / "folder.qmrec");
    // The header can be read, so the entry is listed; only its broken result is dropped, which
    // leaves it unfinished.
    folder.Write("broken-result.qmrec", "# quellmoor recording\n# seed 3\n# result {not json\n");
    const auto entries = ListRecordings(folder.Path());
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"20270103-184005-SURVIVOR-5.qmrec", "broken-result.qmrec"}));
    EXPECT_FALSE(entries[1].finished) << "a result line that cannot be read is no result";
    EXPECT_TRUE(ListRecordings(folder / "missing").empty());
}

TEST(RecordingFolder, RunsOfOneSecondListNewestFirstByTheirNumber) {
    qmtest::TempFolder folder;
    // The files hold the same text, so only the number at the end of the name can order them. It
    // must be compared as a number: as text, 3 would come before 10 when sorting downwards. The
    // name without a number is the oldest.
    const std::string body = RecordingText({.stamp = "20270103-184005"});
    for (const char* name : {"20270103-184005-SURVIVOR-5.qmrec", "20270103-184005-SURVIVOR-5-2.qmrec",
                             "20270103-184005-SURVIVOR-5-10.qmrec", "20270103-184005-SURVIVOR-5-3.qmrec"})
        folder.Write(name, body);
    EXPECT_EQ(Names(ListRecordings(folder.Path())),
              (std::vector<std::string>{"20270103-184005-SURVIVOR-5-10.qmrec", "20270103-184005-SURVIVOR-5-3.qmrec",
                                        "20270103-184005-SURVIVOR-5-2.qmrec", "20270103-184005-SURVIVOR-5.qmrec"}));
}

TEST(RecordingFolder, ABetterRunWinsThenTakesLessTimeThenReachesMoreDays) {
    // The first row shows that a win in 3000 seconds beats a death after 100: time is compared
    // only between equal results, and days only between equal times.
    const struct {
        RecordingEntry better, worse;
    } cases[] = {
        {{.result = "win", .days = 28, .gameSeconds = 3000}, {.result = "dead", .days = 3, .gameSeconds = 100}},
        {{.result = "win", .days = 28, .gameSeconds = 2000}, {.result = "win", .days = 28, .gameSeconds = 2001}},
        {{.result = "dead", .days = 9, .gameSeconds = 500}, {.result = "dead", .days = 8, .gameSeconds = 500}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(IsBetterRun(c.better, c.worse));
        EXPECT_FALSE(IsBetterRun(c.worse, c.better));
    }
}

// 25 finished runs: the 20 newest stay, and of the five older ones the best of each class and
// the better of a daily date's two runs, and nothing else.
TEST(RecordingFolder, PruningKeepsTheNewestTwentyAndTheBestOfEachClassAndDate) {
    qmtest::TempFolder folder;
    std::vector<Recorded> runs;
    // Runs 5 to 24 are the newest twenty. Runs 0 to 4 are older and need a reason of their own to
    // stay, which the lines below give to 0, 1 and 2.
    for (int i = 0; i < 25; ++i)
        runs.push_back({.stamp = Stamp(i), .seed = 100 + i, .result = "dead", .days = 5, .seconds = 600});
    runs[0].result = "win";  // the class's best, and the oldest
    runs[0].days = 28;
    runs[1].daily = "2027-01-02";  // the better of its date's two runs
    runs[1].seconds = 500;
    runs[3].daily = "2027-01-02";
    runs[2].playerClass = "HUNTER";  // the only hunter: its class's best
    WriteRuns(folder, runs);
    // Run 3 loses its date to run 1, with 600 seconds against 500, and run 4 is an ordinary death,
    // so those two go.
    EXPECT_EQ(PruneRecordings(folder.Path()), 2);
    const auto left = Names(ListRecordings(folder.Path()));
    EXPECT_EQ(left.size(), 23u);
    for (int gone : {3, 4}) EXPECT_EQ(std::count(left.begin(), left.end(), FileName(runs[gone])), 0) << gone;
    for (int kept : {0, 1, 2, 5, 24}) EXPECT_EQ(std::count(left.begin(), left.end(), FileName(runs[kept])), 1) << kept;
    EXPECT_EQ(PruneRecordings(folder.Path()), 0) << "a second pruning finds nothing more";
}

TEST(RecordingFolder, PruningNeverDeletesTheRunInProgressNorWhatItCannotRead) {
    qmtest::TempFolder folder;
    std::vector<Recorded> runs;
    runs.push_back({.stamp = Stamp(0)});                           // unfinished: the saved run, maybe
    runs.push_back({.stamp = Stamp(1), .playerClass = "HUNTER"});  // unfinished, but older than the next
    // With these 22 wins there are 25 runs, and the five oldest, 0 to 4, fall outside the newest
    // twenty. A later win is faster (900 - i seconds), so run 23 is the class's best and none of
    // the older wins is kept for that.
    for (int i = 2; i < 24; ++i) runs.push_back({.stamp = Stamp(i), .seed = i, .result = "win", .seconds = 900.0 - i});
    runs.push_back({.stamp = Stamp(30), .playerClass = "ASSAULT"});  // the newest unfinished
    WriteRuns(folder, runs);
    folder.Write("garbage.qmrec", "not a recording\n");
    // The second argument names the run in progress. Without it run 0 would have no claim to stay,
    // being old and unfinished.
    PruneRecordings(folder.Path(), FileName(runs[0]));
    const auto left = Names(ListRecordings(folder.Path()));
    EXPECT_EQ(std::count(left.begin(), left.end(), FileName(runs[0])), 1) << "the run in progress stays";
    // The only hunter, but unfinished: a run without a result cannot be the best of its class.
    EXPECT_EQ(std::count(left.begin(), left.end(), FileName(runs[1])), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), FileName(runs.back())), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "garbage.qmrec"));
}

TEST(RecordingFolder, WatchFindsTheNewestFinishedRecordingOfTheSeedAndClass) {
    qmtest::TempFolder folder;
    // Only the run at minute 1 fits. Minute 0 is older, minute 2 is newer but unfinished, minute 3
    // has another class and minute 4 another seed.
    WriteRuns(folder, {{.stamp = Stamp(0), .seed = 5, .result = "dead", .days = 3},
                       {.stamp = Stamp(1), .seed = 5, .result = "win", .days = 28},
                       {.stamp = Stamp(2), .seed = 5},
                       {.stamp = Stamp(3), .playerClass = "HUNTER", .seed = 5, .result = "dead"},
                       {.stamp = Stamp(4), .seed = 6, .result = "dead"}});
    const auto found = NewestFinishedRecording(folder.Path(), 5, "SURVIVOR");
    ASSERT_TRUE(found);
    // Relies on the defaults of Recorded, class SURVIVOR and seed 5, to form the same name.
    EXPECT_EQ(found->fileName, FileName({.stamp = Stamp(1)}));
    EXPECT_FALSE(NewestFinishedRecording(folder.Path(), 5, "ASSAULT"));
    EXPECT_FALSE(NewestFinishedRecording(folder / "missing", 5, "SURVIVOR"));
}
