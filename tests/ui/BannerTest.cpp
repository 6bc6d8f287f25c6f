// The level-start banner and the typewriter behind it: the day and week labels,
// the typing rhythm (pause, cursor, one letter at a time, longer at line breaks), the key clicks
// and the fold after the wait.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HudFixture.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/GUILevelStarter.hpp"
#include "ui/QuillTypeWriter.hpp"

namespace qm::test {

namespace {

// Both texts are read from the live widgets, so a check sees just what is shown at that frame, the
// running cursor included.
class Banner : public HudArena {
public:
    GUILevelStarter& Starter() const { return *hud->m_levelStartGUI; }
    std::string DayText() const { return Starter().m_DayTyperGUI->m_TargetTextMesh->Text(); }
    std::string LevelText() const { return Starter().m_LevelText->Text(); }
};

}  // namespace

// A week's first day is 7 * (week - 1) + 1, so days 1, 8 and 15 read as weeks, while day 28 of
// week 4 keeps its day number. Single digits are padded to two, and two spaces follow DAY. The
// label is a static function, so no HUD is built here.
TEST(BannerLabel, ReadsTheWeekOnItsFirstDayAndTwoDigitDaysOtherwise) {
    struct Case {
        int day, week;
        const char* label;
    };
    for (const Case& c : std::vector<Case>{{1, 1, "WEEK 1"},
                                           {3, 1, "DAY  03"},
                                           {7, 1, "DAY  07"},
                                           {8, 2, "WEEK 2"},
                                           {12, 2, "DAY  12"},
                                           {15, 3, "WEEK 3"},
                                           {28, 4, "DAY  28"}})
        EXPECT_EQ(GUILevelStarter::DayLabel(c.day, c.week), c.label) << "day " << c.day;
}

TEST_F(Banner, TypesBothLinesOverTheDarkScreenThenFoldsAway) {
    // The request below carries the day but no week, so the week has to come from the run door;
    // day 8 with week 2 gives WEEK 2.
    run.week = 2;
    hud->SetUserInterfaceGUI(false);
    hud->RequestLevelStartEffects(8, "The Underdrain", eng::Color{200, 200, 200, 255});
    GUILevelStarter& banner = Starter();
    ASSERT_TRUE(banner.m_TypingGUI->ActiveInHierarchy()) << "the banner shows while the interface is hidden";
    Frames(1);
    EXPECT_EQ(DayText(), "") << "a short pause first";
    Seconds(0.3f);
    EXPECT_EQ(DayText().back(), '_') << "then the cursor runs ahead of the letters";
    Seconds(1.2f);
    EXPECT_EQ(DayText(), "WEEK 2");
    EXPECT_EQ(LevelText(), "The Underdrain");

    // The line in the level's colour, drawn across the plate.
    const eng::UIImage& line = *banner.m_HorizontalLine;
    EXPECT_TRUE(line.Visible());
    EXPECT_GT(line.DrawRect().width, 100);
    EXPECT_EQ(line.DrawRect().height, 1) << "a one-pixel line must not round away";

    // This wait is counted from here, after both lines are complete. ActiveSelf reads the object's
    // own flag, so a hidden parent could not pass for the fold.
    Seconds(banner.m_LevelStartWaitTime);
    EXPECT_FALSE(banner.m_TypingGUI->ActiveSelf()) << "folded after the wait";
    EXPECT_FALSE(banner.IsPlaying());
}

// The second request comes 0.8 s into the first. The last check falls about 2.0 s after the second
// request and 2.8 s after the first, so a fold still timed from the first would come 0.8 s too
// early for the new banner.
TEST_F(Banner, ANewLevelStartStopsTheBannerStillRunning) {
    hud->RequestLevelStartEffects(3, "Ashen Pines", eng::Color::White());
    Seconds(0.8f);
    hud->RequestLevelStartEffects(4, "Ashen Pines", eng::Color::White());
    Frames(1);
    EXPECT_EQ(DayText(), "") << "the new day starts from an empty line";
    Seconds(1.5f);
    EXPECT_EQ(DayText(), "DAY  04");
    Seconds(0.5f);
    EXPECT_TRUE(Starter().m_TypingGUI->ActiveSelf()) << "the first banner's fold was cancelled with it";
}

TEST_F(Banner, TypewriterClicksPausesAtLineBreaksAndEndsOnce) {
    QuillTypeWriter& typer = *Starter().m_DayTyperGUI;
    // The typewriter is driven directly here, with no level start to show its object, so the test
    // activates it by hand.
    Starter().m_TypingGUI->SetActive(true);
    int finished = 0;
    typer.m_OnTyperFinished.Add([&finished] { ++finished; });
    typer.m_TimeToPrint = 0.5f;  // 0.1 s a letter for five letters
    typer.RequestWriteString("AB\nC ");
    EXPECT_FLOAT_EQ(typer.m_LettersPerSecond, 0.1f);
    // The opening pause of 0.25 s, two letters at 0.1 s and half a letter more make 0.5 s, or 30
    // frames. The extra half keeps the check away from the moment a letter appears.
    Seconds(0.25f + 0.1f * 2 + 0.05f);
    EXPECT_EQ(DayText(), "AB_") << "the line break is not shown until the next letter";
    Seconds(typer.m_NewlineDelay - 0.1f);
    EXPECT_EQ(DayText(), "AB_") << "a longer pause at the line break";
    Seconds(0.12f);
    EXPECT_EQ(DayText(), "AB\nC_");
    Seconds(0.5f);
    EXPECT_EQ(DayText(), "AB\nC ") << "the full text without the cursor";
    EXPECT_EQ(finished, 1);

    const eng::AudioLibrary& clips = world.GetService<eng::AudioLibrary>();
    const eng::AudioClip* key = clips.Find(QuillTypeWriter::kTypeClipName);
    const eng::AudioClip* space = clips.Find(QuillTypeWriter::kSpaceClipName);
    const eng::AudioClip* end = clips.Find(QuillTypeWriter::kEndLineClipName);
    ASSERT_TRUE(key && space && end);
    // One clip for each character in order: A and B click, the line break sounds like a space, C
    // clicks, the real space follows, and the end clip closes the line.
    EXPECT_EQ(sound.played, (std::vector<const eng::AudioClip*>{key, key, space, key, space, end}));
    EXPECT_TRUE(sound.plays.back().m_Delayed) << "the closing sound comes after the sound's own delay";

    // A text cut short never ends: no closing sound, no finished event.
    sound.played.clear();
    // Eleven letters in 0.5 s take about 0.045 s each, so with the opening pause this text is
    // still being typed when X replaces it at 0.4 s. Only X finishes, which takes the count from 1
    // to 2.
    typer.RequestWriteString("LONGER TEXT");
    Seconds(0.4f);
    typer.RequestWriteString("X");
    Seconds(2.0f);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), end), 1);
    EXPECT_EQ(DayText(), "X");

    typer.RequestWriteString("");
    EXPECT_EQ(DayText(), "X") << "an empty text is not typed";
}

// The delay is the time to print divided by the letter count, held between the fixed step and one
// second. With the default of one second, 20 letters give 0.05 s, and 1000 letters would give
// 0.001 s but are raised to 1/90 s. With five seconds, two letters would give 2.5 s and are cut to
// 1 s.
TEST(TypewriterPace, TheWholeTextTakesAboutOneSecondWithinLimits) {
    QuillTypeWriter typer;
    const float step = 1.0f / 90.0f;
    EXPECT_FLOAT_EQ(typer.LetterDelay(20, step), 0.05f);
    EXPECT_FLOAT_EQ(typer.LetterDelay(2, step), 0.5f);
    EXPECT_FLOAT_EQ(typer.LetterDelay(1, step), 1.0f);
    EXPECT_FLOAT_EQ(typer.LetterDelay(1000, step), step) << "never faster than the fixed step";
    typer.m_TimeToPrint = 5.0f;
    EXPECT_FLOAT_EQ(typer.LetterDelay(2, step), 1.0f) << "never slower than a second a letter";
}

}  // namespace qm::test
