/*
 * Compares the one-line text of a recorded run with the expected row, for finished, unfinished and
 * nearly empty entries.
 */
#include <gtest/gtest.h>

#include "services/RecordingFolder.hpp"
#include "ui/title/GUIReplaysScreen.hpp"

using namespace qm;

TEST(ReplayRowText, ARowSaysWhenWhoAndHowTheRunEnded) {
    // Fields a row leaves out keep their defaults: no start time shows "--", no class "?", and an
    // entry not marked finished "Unfinished". The short form drops the year. A result other than a
    // win or a death, such as "stall", reads "Ended day".
    const struct {
        RecordingEntry entry;
        bool shortForm;
        const char* text;
    } cases[] = {
        {{.started = "2027-01-03T18:40:05Z", .playerClass = "SURVIVOR", .finished = true, .result = "win", .days = 28},
         false,
         "2027-01-03 18:40  Survivor  Win  Day 28"},
        {{.started = "2027-01-03T18:40:05Z", .playerClass = "HUNTER", .finished = true, .result = "dead", .days = 12},
         false,
         "2027-01-03 18:40  Hunter  Died day 12"},
        {{.started = "2027-01-03T18:40:05Z", .playerClass = "ASSAULT"}, false, "2027-01-03 18:40  Assault  Unfinished"},
        {{.started = "2027-01-03T18:40:05Z", .playerClass = "ASSAULT", .finished = true, .result = "stall", .days = 3},
         true,
         "01-03 18:40  Assault  Ended day 3"},
        {{.finished = true, .result = "dead", .days = 2}, false, "--  ?  Died day 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplayRowText(c.entry, c.shortForm), c.text);
}
