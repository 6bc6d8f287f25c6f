/*
 * Checks when a machine-played run is ended as a stall. WatchedRun builds a world with a game
 * master, a player and the RunWatcher under test; Play then moves the player and counts rounds
 * before each frame, until the RunReport says the run has ended or the frames are used up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../characters/CharacterProbe.hpp"
#include "autoplay/AutoplayOptions.hpp"
#include "autoplay/RunReport.hpp"
#include "autoplay/RunWatcher.hpp"
#include "engine/base/Log.hpp"
#include "run/GameMaster.hpp"

using namespace qm;
using qm::test::MakeCharacter;
using qm::test::ProbeCharacter;

namespace {

// A machine-played run on day 3 whose rounds the test plays itself: each frame, t_Round says
// where the player stands and whether a round passed.
struct WatchedRun {
    // The options are set first and the watcher is added last, so it begins with its limits, the
    // run and the player in place.
    WatchedRun() {
        AutoplayOptions& options = world.GetService<AutoplayOptions>();
        options.m_Autoplay = true;
        options.m_WatchRun = true;
        options.m_StallRounds = 20;
        options.m_StallFrames = 200;
        run = &world.CreateObject("Game Master").AddComponent<GameMaster>();
        run->m_Calendar.m_Day = 3;
        player = &MakeCharacter(world, "Player", {2, 3});
        run->m_Player = player;
        world.CreateObject("Run Watcher").AddComponent<RunWatcher>();
    }
    // Frames until the run is reported ended or t_Frames have passed.
    void Play(int t_Frames, const std::function<bool(int, ProbeCharacter&)>& t_Round) {
        for (int frame = 0; frame < t_Frames && !world.GetService<RunReport>().Ended(); ++frame) {
            // The round is counted before the frame runs, so the watcher can see move and round
            // together in that frame.
            if (t_Round(frame, *player)) ++run->m_RoundsTaken;
            world.Frame(1.0f / 60.0f);
        }
    }

    eng::World world;
    // Both point to components that belong to world and are valid only as long as it lives.
    GameMaster* run = nullptr;
    ProbeCharacter* player = nullptr;
};

}  // namespace

// The 300 frames played exceed both limits. Cases that pass rounds can reach the limit of 20
// rounds; the one without rounds can reach only the limit of 200 frames.
TEST(RunWatcher, ARunWithoutProgressEndsAsAStallWhateverThePlayerDoes) {
    const struct {
        const char* name;
        std::function<bool(int, ProbeCharacter&)> round;
        bool stalls;
    } cases[] = {
        {"skipping every turn on one tile", [](int, ProbeCharacter&) { return true; }, true},
        {"walking back and forth between two tiles",
         [](int t_Frame, ProbeCharacter& t_Player) {
             // The column alternates between 2 and 3, so the player moves every round yet reaches
             // no new tile after the second.
             t_Player.MoveDirect({2 + t_Frame % 2, 3});
             return true;
         },
         true},
        {"no round at all", [](int, ProbeCharacter&) { return false; }, true},
        {"a new tile every round",
         [](int t_Frame, ProbeCharacter& t_Player) {
             // The column grows by one each frame, 2, 3, 4 and on, so no tile comes twice and 300
             // rounds pass without a stall.
             t_Player.MoveDirect({2 + t_Frame, 3});
             return true;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedRun watched;
        // Has to exist before Play, since the message about the stall is logged while the frames
        // run.
        eng::LogCapture log;
        watched.Play(300, c.round);
        const RunReport& report = watched.world.GetService<RunReport>();
        EXPECT_EQ(report.m_End == RunReport::End::Stall, c.stalls);
        EXPECT_EQ(report.ToJson(0.0).find("\"stalled\":true,") != std::string::npos, c.stalls) << "the line says so";
        if (!c.stalls) continue;
        EXPECT_EQ(report.m_Day, 3);
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, "on day 3, the player at (")) << "where it stuck";
    }
}
