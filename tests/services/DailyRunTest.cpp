/*
 * Pins down the daily run: how a date is parsed, the seed drawn from it, which of two results is
 * better, and what the profile remembers for a date. The first three tests work on plain values.
 * The last goes through a save store in a temporary folder, where the attempted mark and the best
 * result are looked up by the date's text.
 */
#include <gtest/gtest.h>

#include "../support/TempFolder.hpp"
#include "engine/store/SaveStore.hpp"
#include "services/DailyRun.hpp"
#include "services/LocalDate.hpp"

using namespace qm;

TEST(DailyRun, ADateIsReadOnlyWhenTheCalendarHasIt) {
    EXPECT_EQ(LocalDate::Parse("2027-01-04"), (LocalDate{2027, 1, 4}));
    EXPECT_EQ(LocalDate::Parse("2028-02-29"), (LocalDate{2028, 2, 29}));
    // These fail on the calendar (2027 is no leap year, there is no month 13) or on the form,
    // which must be exactly four, two and two digits joined by hyphens, with nothing after them.
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-04", "2027/01/04", "20270104", "2027-01-04 ", ""})
        EXPECT_FALSE(LocalDate::Parse(bad)) << bad;
}

TEST(DailyRun, EveryDateHasItsOwnSeedTheSameForEveryone) {
    EXPECT_EQ(DailySeed({2027, 1, 4}), DailySeed(*LocalDate::Parse("2027-01-04")));
    EXPECT_NE(DailySeed({2027, 1, 4}), DailySeed({2027, 1, 5}));
    EXPECT_NE(DailySeed({2027, 1, 4}), 20270104u) << "the seed is not the date itself";
}

// A win before a death, then fewer seconds, then more days.
TEST(DailyRun, TheBestResultWinsThenTakesLessTimeThenMoreDays) {
    const struct {
        DailyResult better, worse;
    } cases[] = {
        {{.won = true, .seconds = 900.0, .days = 28}, {.won = false, .seconds = 100.0, .days = 27}},
        {{.won = true, .seconds = 800.0, .days = 28}, {.won = true, .seconds = 900.0, .days = 28}},
        {{.won = false, .seconds = 300.0, .days = 5}, {.won = false, .seconds = 301.0, .days = 9}},
        {{.won = false, .seconds = 300.0, .days = 6}, {.won = false, .seconds = 300.0, .days = 5}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.better.BeatsOther(c.worse));
        EXPECT_FALSE(c.worse.BeatsOther(c.better));
    }
    EXPECT_FALSE(cases[0].better.BeatsOther(cases[0].better)) << "a tie keeps the stored one";
}

TEST(DailyRun, TheProfileKeepsTheBestOfEachDateAndWhichDatesWereAttempted) {
    qmtest::TempFolder folder;
    eng::SaveStore store(folder.Path());
    EXPECT_FALSE(WasDailyAttempted(store, "2027-01-04"));
    MarkDailyAttempted(store, "2027-01-04");
    EXPECT_TRUE(WasDailyAttempted(store, "2027-01-04"));
    EXPECT_FALSE(WasDailyAttempted(store, "2027-01-05"));

    const DailyResult death{.won = false, .seconds = 300.5, .days = 7, .playerClass = PlayerClass::HUNTER};
    EXPECT_TRUE(SaveDailyBest(store, "2027-01-04", death));
    // Same days but 400 seconds against 300.5, so the stored death stays and the call returns
    // false.
    EXPECT_FALSE(SaveDailyBest(store, "2027-01-04", {.won = false, .seconds = 400.0, .days = 7}));
    // A second store on the same folder has to find the result on disk, so this also shows that
    // saving does not leave it in the first store's memory.
    const auto kept = StoredDailyBest(eng::SaveStore(folder.Path()), "2027-01-04");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->days, 7);
    EXPECT_DOUBLE_EQ(kept->seconds, 300.5);
    EXPECT_EQ(kept->playerClass, PlayerClass::HUNTER);
    EXPECT_FALSE(StoredDailyBest(store, "2027-01-05")) << "each date on its own";

    // A damaged entry is replaced by the next result.
    store.Write("Daily_2027-01-04_Best", "win soon", "Save");
    EXPECT_FALSE(StoredDailyBest(store, "2027-01-04"));
    EXPECT_TRUE(SaveDailyBest(store, "2027-01-04", death));
}
