/*
 * Plays runs from the game scene to the results and on into the next run, stepping the world in
 * frames of 1/60 s. The RunToTheEnd fixture seeds the random numbers, fills the run options and
 * the stores, registers the scenes and lets the game finish loading before a test body begins.
 * Tests then kill the player or end the last day, let game time pass, and read the outcome from
 * objects found by name, from the save store and from the singletons. Scene changes replace the
 * game's objects, so the helpers look them up afresh on each call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../engine/platform/TempFolder.hpp"
#include "app/ContentLoader.hpp"
#include "characters/Character.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/SaveStore.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIText.hpp"
#include "run/GameMaster.hpp"
#include "run/LevelAttributes.hpp"
#include "run/RunOptions.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/ResultScenes.hpp"
#include "services/DailyRun.hpp"
#include "services/ReplayRequest.hpp"
#include "stats/StatTracker.hpp"
#include "ui/GUIContinuePrompt.hpp"
#include "ui/UIMaster.hpp"
#include "ui/results/GUIStatistics.hpp"
#include "ui/results/SimpleSceneLoader.hpp"

namespace {

// The whole game as the program runs it: the game scene and both result scenes registered,
// content loaded, stores on a fresh folder.
struct RunToTheEnd : ::testing::Test {
    eng::World world;
    TempFolder folder;

    // Derived fixtures vary a run through ClassToPlay, DailyDate and Prepare. Calling them from
    // here and not from a constructor lets their overrides take effect.
    void SetUp() override { Begin(ClassToPlay()); }
    // With NONE the run is played as the Survivor, as the share text in the clipboard test shows.
    virtual qm::PlayerClass ClassToPlay() const { return qm::PlayerClass::NONE; }
    virtual std::string DailyDate() const { return {}; }
    // What the stores hold before the game scene opens.
    virtual void Prepare(eng::SaveStore&) {}
    // Fills the options and the stores before the scene loads, because the run takes the class and
    // the daily date as it starts. The assertions return from Begin alone, but a fatal failure
    // during SetUp also makes GoogleTest skip the test body.
    void Begin(qm::PlayerClass t_PlayerClass) {
        eng::Random::Seed(7);
        world.GetService<qm::RunOptions>().m_PlayerClass = t_PlayerClass;
        world.GetService<qm::RunOptions>().m_DailyDate = DailyDate();
        world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
        Prepare(world.GetService<eng::Storage>().Save());
        qm::LoadContent(world);
        qm::RegisterMainScene(world);
        qm::RegisterResultScenes(world);
        ASSERT_TRUE(world.LoadSceneNow(qm::kMainScenePC));
        // Six seconds of game time cover the loading, which the two checks below confirm.
        Seconds(6.0f);
        ASSERT_NE(Master(), nullptr);
        ASSERT_FALSE(Master()->IsLoading());
    }
    // Runs whole frames and cuts off any fraction: 14 s are 840 frames, 2/60 s are two. Input
    // edges are cleared after each frame so that one press does not count again in the next.
    void Seconds(float t_Seconds) {
        for (int i = 0; i < static_cast<int>(t_Seconds * 60.0f); ++i) {
            world.Frame(1.0f / 60.0f);
            world.GetService<eng::Input>().ClearEdges();
        }
    }
    // Holds the key for two frames and releases it for two, so a second Tap of the same key is a
    // new press.
    void Tap(eng::Key t_Key) {
        world.GetService<eng::Input>().SetKey(t_Key, true);
        Seconds(2.0f / 60.0f);
        world.GetService<eng::Input>().SetKey(t_Key, false);
        Seconds(2.0f / 60.0f);
    }
    // Asked for anew on each call, since loading the game scene again can bring another master; do
    // not keep the pointer across a load.
    qm::GameMaster* Master() const { return qm::GameMaster::m_Instance; }
    qm::GUIContinuePrompt* Prompt() const {
        return qm::UIMaster::m_Instance ? qm::UIMaster::m_Instance->m_ContinuePrompt : nullptr;
    }
    // Hits the player until it dies (a medkit turns the first death into a heal).
    void KillPlayer() {
        qm::Character* player = Master()->m_Player;
        ASSERT_NE(player, nullptr);
        // The hits land without a frame between them. The limit of 20 makes a player that does not
        // die fail the assertion below instead of looping forever.
        for (int i = 0; i < 20 && !player->m_Dead; ++i) player->TakeDamage(10, qm::DamageType::MELEE);
        ASSERT_TRUE(player->m_Dead);
    }
    std::string Column(const char* t_Name) const {
        const eng::GameObject* column = world.Find(t_Name);
        return column ? column->GetComponent<eng::UIText>()->Text() : "(no column)";
    }
    qm::GUIStatistics* Statistics() const {
        const eng::GameObject* canvas = world.Find("Results Canvas");
        return canvas ? canvas->GetComponent<qm::GUIStatistics>() : nullptr;
    }
    qm::SimpleSceneLoader* Loader() const {
        const eng::GameObject* canvas = world.Find("Results Canvas");
        return canvas ? canvas->GetComponent<qm::SimpleSceneLoader>() : nullptr;
    }
    bool Showing(const char* t_Name) const {
        const eng::GameObject* object = world.Find(t_Name);
        // False for a missing object as well as for an inactive one, so take care to spell the
        // name right in an EXPECT_FALSE.
        return object && object->ActiveInHierarchy();
    }
    // Plays the results until their buttons are up (a minute of game time at most).
    void UntilTheButtons() {
        for (int i = 0; i < 60 * 60 && !Showing("Game Over Buttons"); ++i) world.Frame(1.0f / 60.0f);
        ASSERT_TRUE(Showing("Game Over Buttons")) << Column("Labels") << "/" << Column("Values");
    }
};

}  // namespace

TEST_F(RunToTheEnd, ALostRunTypesItsResultsAndReturnsWithoutThePicture) {
    eng::LogCapture log;
    const eng::IntGrid firstMaze = world.GetService<eng::Storage>().Save().Read<eng::IntGrid>("Maze", "Maze");
    KillPlayer();
    ASSERT_NE(Prompt(), nullptr);
    EXPECT_TRUE(Prompt()->Visible());
    // Nobody answers the prompt, and within 14 s the game gives up waiting and opens the results.
    Seconds(14.0f);
    ASSERT_EQ(world.ActiveSceneName(), qm::kGameOverScene);
    UntilTheButtons();
    // Searching backwards from position 0 can match at index 0 alone, so an rfind result of 0
    // means the text starts with these lines.
    EXPECT_EQ(Column("Labels").rfind("killed by\ndays survived\nplaytime\n", 0), 0u) << Column("Labels");
    // The values stand line by line beside the labels: after the killer come 0 days survived and a
    // playtime of under a minute.
    EXPECT_NE(Column("Values").find("\n0\n00:00:"), std::string::npos) << Column("Values");
    EXPECT_FALSE(Showing("Rank Badge"));

    // The return button has the focus: Enter presses it, twice starts one return only.
    Tap(eng::Key::Return);
    Tap(eng::Key::Return);
    ASSERT_NE(Loader(), nullptr);
    EXPECT_TRUE(Loader()->LoadInProgress());
    EXPECT_FALSE(Showing("End Game Polaroid")) << "a lost run has no picture";
    EXPECT_TRUE(Showing("Load Transition"));
    Seconds(2.1f);
    // This build has no title scene: a new run starts, with fresh statistics.
    EXPECT_TRUE(log.contains("has no \"Title Screen\" scene"));
    Seconds(6.0f);
    EXPECT_EQ(world.ActiveSceneName(), qm::kMainScenePC);
    ASSERT_NE(Master(), nullptr);
    EXPECT_EQ(Master()->m_Calendar.m_Day, 1);
    EXPECT_EQ(qm::StatTracker::m_Instance->GetStatistics().m_EnemiesDefeated, 0) << "a fresh tracker";
    EXPECT_NE(world.GetService<eng::Storage>().Save().Read<eng::IntGrid>("Maze", "Maze"), firstMaze)
        << "the next run of a sitting has a seed of its own";
}

TEST_F(RunToTheEnd, ASecondDeathAfterTheContinueGoesStraightToGameOver) {
    KillPlayer();
    Tap(eng::Key::Return);  // "Continue" has the focus
    Seconds(8.0f);
    ASSERT_FALSE(Master()->IsLoading());
    ASSERT_FALSE(Master()->m_Player->m_Dead);
    const int promptsBefore = qm::UIMaster::m_Instance->m_Remembered.continuePrompts;

    KillPlayer();
    EXPECT_FALSE(Prompt()->Visible());
    EXPECT_EQ(qm::UIMaster::m_Instance->m_Remembered.continuePrompts, promptsBefore);
    // Less than the 14 s of an unanswered prompt, because this death offers none.
    Seconds(6.0f);
    ASSERT_EQ(world.ActiveSceneName(), qm::kGameOverScene);
    Seconds(3.0f);
    EXPECT_EQ(Column("Labels").rfind("killed by", 0), 0u);
    // The one continue is still counted in the results scene, so the statistics outlast the game
    // scene.
    EXPECT_EQ(qm::StatTracker::m_Instance->GetStatistics().m_Continues, 1);
}

namespace {

struct AssaultRunToTheEnd : RunToTheEnd {
    qm::PlayerClass ClassToPlay() const override { return qm::PlayerClass::ASSAULT; }
};

}  // namespace

struct DailyRunToTheEnd : RunToTheEnd {
    std::string DailyDate() const override { return "2027-01-04"; }
};

// A daily run's results name its date and the profile keeps the result; the next attempt of the
// date is practice and says so.
TEST_F(DailyRunToTheEnd, TheResultsNameTheDateAndTheNextAttemptIsPractice) {
    const eng::SaveStore& profile = world.GetService<eng::Storage>().Save();
    EXPECT_TRUE(profile.Read<bool>("Daily_2027-01-04_Attempted", false, "Save")) << "marked as it starts";
    const eng::IntGrid firstMaze = profile.Read<eng::IntGrid>("Maze", "Maze");
    KillPlayer();
    Seconds(14.0f);
    ASSERT_EQ(world.ActiveSceneName(), qm::kGameOverScene);
    EXPECT_EQ(Column("Daily"), "Daily 2027-01-04");
    ASSERT_NE(Statistics(), nullptr);
    EXPECT_EQ(Statistics()->m_ShareStats.rfind("Quellmoor | Daily 2027-01-04 | ", 0), 0u) << Statistics()->m_ShareStats;
    EXPECT_EQ(profile.Read<std::string>("Daily_2027-01-04_Best", std::string(), "Save").rfind("dead ", 0), 0u);

    UntilTheButtons();
    // The first run emptied the option as it began, so a second attempt has to set it again before
    // the return.
    EXPECT_TRUE(world.GetService<qm::RunOptions>().m_DailyDate.empty()) << "taken by the run";
    world.GetService<qm::RunOptions>().m_DailyDate = DailyDate();  // asked for again
    ASSERT_NE(Loader(), nullptr);
    Loader()->ReturnToMainMenu();
    // The 2.1 s of the way back and the 6 s of loading that the lost-run test waits separately.
    Seconds(8.1f);
    ASSERT_EQ(world.ActiveSceneName(), qm::kMainScenePC);
    const qm::RunStatistics again = qm::StatTracker::m_Instance->GetStatistics();
    EXPECT_EQ(again.m_DailyDate, "2027-01-04");
    EXPECT_TRUE(again.m_DailyPractice);
    // The same date gives the same maze, whereas the next ordinary run in the lost-run test gets a
    // different one.
    EXPECT_EQ(profile.Read<eng::IntGrid>("Maze", "Maze"), firstMaze) << "the date's maze again";
    KillPlayer();
    Seconds(14.0f);
    ASSERT_EQ(world.ActiveSceneName(), qm::kGameOverScene);
    EXPECT_EQ(Column("Daily"), "Daily 2027-01-04 (practice)");
}

struct DailyRunFromTheTitle : RunToTheEnd {
    // Written before the scene loads, as the title would have left it; the run has taken it by the
    // time SetUp ends.
    void Prepare(eng::SaveStore& t_Store) override { t_Store.Write("Next_Run_Daily", "2027-01-05", "Player"); }
};

// The title leaves the date beside the class; the run takes it once.
TEST_F(DailyRunFromTheTitle, TheRunTakesTheDateTheTitleLeft) {
    EXPECT_EQ(qm::StatTracker::m_Instance->GetStatistics().m_DailyDate, "2027-01-05");
    // The date decides the seed and replaces the 7 that Begin set.
    EXPECT_EQ(eng::Random::CurrentSeed(), qm::DailySeed({2027, 1, 5}));
    EXPECT_FALSE(world.GetService<eng::Storage>().Save().KeyExists("Next_Run_Daily", "Player"));
}

// The class records and the unlock come from the class the run was played with, though the
// run's own files are gone by the time the results open.
TEST_F(AssaultRunToTheEnd, CompletingUnlocksHunterAndShowsThePictureOnTheWayBack) {
    // Skips to day 28: asking for the next level from there ends the run in the win scene instead
    // of opening another day.
    Master()->m_Calendar = qm::LevelAttributes::ForDay(28);
    Master()->RequestNextLevel();
    Seconds(4.0f);
    ASSERT_EQ(world.ActiveSceneName(), qm::kGameWinScene);
    UntilTheButtons();
    EXPECT_EQ(Column("Labels").rfind("days survived\n", 0), 0u) << "no killer for a completed run";
    EXPECT_EQ(Column("Values").rfind("28\n", 0), 0u);
    EXPECT_TRUE(Showing("Rank Badge"));
    const eng::SaveStore& profile = world.GetService<eng::Storage>().Save();
    EXPECT_TRUE(profile.Read<bool>("HUNTER_Unlocked", false, "Save"));
    // Completing with ASSAULT unlocks HUNTER; having played a class does not mark that class
    // itself as unlocked.
    EXPECT_FALSE(profile.KeyExists("ASSAULT_Unlocked", "Save"));
    EXPECT_EQ(profile.ReadEnum<qm::GameRank>("ASSAULT_Rank", qm::GameRank::NONE, "Save"), Statistics()->Rank());
    EXPECT_TRUE(profile.KeyExists("ASSAULT_Best_Time", "Save"));

    Tap(eng::Key::Escape);
    EXPECT_TRUE(Showing("End Game Polaroid"));
    // With the four frames of Tap this stops at about 7.6 s, short of the 8 s; the next second
    // passes them.
    Seconds(7.5f);
    EXPECT_FALSE(Showing("Load Transition")) << "the picture stays 8 s first";
    Seconds(1.0f);
    EXPECT_TRUE(Showing("Load Transition"));
}

TEST_F(RunToTheEnd, ThePadReachesTheCopyButtonWhichPutsTheShareTextOnTheClipboard) {
    KillPlayer();
    Seconds(14.0f);
    ASSERT_EQ(world.ActiveSceneName(), qm::kGameOverScene);
    UntilTheButtons();
    eng::LogCapture log;
    // The pad moves the focus from the return button to the copy button and presses it.
    Seconds(0.5f);
    for (const eng::PadButton button : {eng::PadButton::DpadLeft, eng::PadButton::South}) {
        world.GetService<eng::Input>().SetPad(button, true);
        Seconds(2.0f / 60.0f);
        world.GetService<eng::Input>().SetPad(button, false);
        Seconds(2.0f / 60.0f);
    }
    // No return has begun, so South pressed the copy button and not the return button that had the
    // focus before.
    EXPECT_FALSE(Loader()->LoadInProgress());
    const std::string& copied = world.GetService<eng::Device>().ClipboardText();
    EXPECT_EQ(copied, Statistics()->m_ShareStats);
    EXPECT_EQ(copied.rfind("Quellmoor | Survivor \n----------------------------\n", 0), 0u) << copied;
    EXPECT_TRUE(log.contains("[GUIStatistics:CopyStatsToClipboard]"));
    EXPECT_TRUE(Showing("Copied"));
}

// Opens the game over scene directly with no run before it, so there are no statistics; the screen
// must still show a text and accept Escape. With no title scene registered here, the way back ends
// in the game scene.
TEST(ResultScreenAlone, OpenedWithoutARunItSaysSoAndStillLeadsOn) {
    eng::World world;
    TempFolder folder;
    world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
    qm::LoadContent(world);
    qm::RegisterMainScene(world);
    qm::RegisterResultScenes(world);
    eng::LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow(qm::kGameOverScene));
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(log.contains("No run statistics to show"));
    const eng::GameObject* labels = world.Find("Labels");
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->GetComponent<eng::UIText>()->Text(), qm::ResultTexts::kNoRun);
    world.GetService<eng::Input>().SetKey(eng::Key::Escape, true);
    world.Frame(1.0f / 60.0f);
    world.GetService<eng::Input>().SetKey(eng::Key::Escape, false);
    for (int i = 0; i < 3 * 60; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_EQ(world.ActiveSceneName(), qm::kMainScenePC);
}

// The run's recording, finished by the recorder before the results open, can be watched from
// them; Watch asks the launcher for exactly that file.
TEST_F(RunToTheEnd, WatchAsksForTheFinishedRecordingOfTheRunJustPlayed) {
    const std::filesystem::path recordings = folder.Path() / "saves" / "recordings";
    std::filesystem::create_directories(recordings);
    // Both files share this header; the result line, which the first file alone receives, is what
    // makes a recording finished.
    const std::string header = "# quellmoor recording\n# version 0.1.0+7\n# seed 7\n# class SURVIVOR\n";
    const std::string result = "# result {\"class\":\"SURVIVOR\",\"result\":\"dead\",\"days\":1}\n";
    std::ofstream(recordings / "20270103-180000-SURVIVOR-7.qmrec") << header << "# started 2027-01-03T18:00:00Z\n"
                                                                   << result;
    std::ofstream(recordings / "20270103-190000-SURVIVOR-7.qmrec") << header << "# started 2027-01-03T19:00:00Z\n";
    world.GetService<qm::ReplayRequest>().m_Available = true;
    KillPlayer();
    Seconds(14.0f);
    ASSERT_EQ(world.ActiveSceneName(), qm::kGameOverScene);
    UntilTheButtons();
    ASSERT_TRUE(Showing("Watch Button"));
    world.Find("Watch Button")->GetComponent<eng::UIButton>()->onClick.Invoke();
    EXPECT_EQ(world.GetService<qm::ReplayRequest>().File().filename(), "20270103-180000-SURVIVOR-7.qmrec")
        << "the newest finished one, not the unfinished one after it";
}

// The flag alone is not enough: with no recording on disk the results keep the copy button but
// leave out Watch.
TEST_F(RunToTheEnd, WithoutAFinishedRecordingThereIsNoWatch) {
    world.GetService<qm::ReplayRequest>().m_Available = true;
    KillPlayer();
    Seconds(14.0f);
    UntilTheButtons();
    EXPECT_FALSE(Showing("Watch Button"));
    EXPECT_TRUE(Showing("Copy Button"));
}
