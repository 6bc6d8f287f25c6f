/*
 * Checks how routines, written as C++ coroutines, start, wait, nest and end while a World is
 * stepped frame by frame. Tests start them on the fixture's host, advance time with Frames and
 * read the shared log, where the order of entries shows what ran and when. A started routine runs
 * at once up to its first wait, so the log can hold entries before a frame has passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.hpp"

using namespace eng;

namespace {

class Host : public Component {};

struct Fixture : ::testing::Test {
    World world;
    Host* host = nullptr;
    std::vector<std::string> log;
    void SetUp() override { host = &world.CreateObject("Host").AddComponent<Host>(); }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
};

// The coroutine keeps a reference to the log but its own copy of the seconds, so the log must
// outlive the routine.
Routine Waits(std::vector<std::string>& log, float seconds) {
    log.push_back("begin");
    co_await WaitForSeconds{seconds};
    log.push_back("after");
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child-begin");
    co_await NextFrame{};
    log.push_back("child-end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent-begin");
    co_await Child(log);
    log.push_back("parent-end");
}

// Logs from its destructor, which makes the end of a suspended routine visible: destroying a
// coroutine's frame destroys its locals, although the code after the wait never runs.
struct Guard {
    std::vector<std::string>& log;
    ~Guard() { log.push_back("guard-gone"); }
};

Routine Guarded(std::vector<std::string>& log) {
    Guard g{log};
    co_await WaitForSeconds{100};
    log.push_back("never");
}

}  // namespace

using RoutineTest = Fixture;

TEST_F(RoutineTest, RunsAtOnceThenWaitsScaledTime) {
    host->StartRoutine(Waits(log, 1.0f));
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    Frames(9);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.back(), "after");
}

// Ten frames are 1.0 s of real time but only 0.5 s of scaled time, so the scaled wait needs
// twenty.
TEST_F(RoutineTest, TimeScaleSlowsScaledButNotRealWaits) {
    world.GetTime().SetTimeScale(0.5f);
    host->StartRoutine(Waits(log, 1.0f));
    auto real = [](std::vector<std::string>& l) -> Routine {
        co_await WaitForSecondsRealtime{1.0f};
        l.push_back("real");
    };
    host->StartRoutine(real(log));
    Frames(10);
    EXPECT_EQ(log.back(), "real");
    Frames(10);
    EXPECT_EQ(log.back(), "after");
}

// A paused clock holds scaled waits exactly where they were, whatever the time scale is set to
// meanwhile (a hit-stop ending under a menu), while real-time waits go on.
TEST_F(RoutineTest, APausedClockHoldsScaledWaitsAndKeepsItsTimeScale) {
    host->StartRoutine(Waits(log, 1.0f));
    Frames(5);
    world.GetTime().SetPaused(true);
    world.GetTime().SetTimeScale(1.0f);
    bool realDone = false;
    auto real = [](bool& t_Done) -> Routine {
        co_await WaitForSecondsRealtime{0.5f};
        t_Done = true;
    };
    host->StartRoutine(real(realDone));
    Frames(50);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(world.GetTime().DeltaTime(), 0.0f);
    EXPECT_EQ(world.GetTime().TakeFixedSteps(), 0);
    world.GetTime().SetPaused(false);
    // Five frames had passed before the pause, so 0.5 s is still owed: four more frames reach 0.9
    // s and the fifth ends the wait.
    Frames(4);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.back(), "after");
}

// The child's end and the parent's next step fall in the same frame; handing back control costs no
// extra one.
TEST_F(RoutineTest, NestedRoutineContinuesParentWhenDone) {
    host->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
    EXPECT_EQ(world.GetScheduler().Count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesSameFrame) {
    auto r = [](std::vector<std::string>& l) -> Routine {
        co_await NextFrame{};
        l.push_back("next");
        co_await EndOfFrame{};
        l.push_back("end");
    };
    host->StartRoutine(r(log));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"next", "end"}));
}

TEST_F(RoutineTest, StopDestroyOrDeactivateEndsCleanly) {
    RoutineHandle h = host->StartRoutine(Guarded(log));
    host->StopRoutine(h);
    EXPECT_EQ(log, std::vector<std::string>{"guard-gone"});
    EXPECT_FALSE(h.Valid());

    // Cleared before each case so that a single entry proves this routine's guard went, and went
    // once.
    log.clear();
    host->StartRoutine(Guarded(log));
    host->GetGameObject().SetActive(false);
    EXPECT_EQ(log, std::vector<std::string>{"guard-gone"});

    log.clear();
    host->GetGameObject().SetActive(true);
    host->StartRoutine(Guarded(log));
    world.Destroy(host->GetGameObject());
    EXPECT_TRUE(log.empty());  // destruction takes effect at the end of the frame
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"guard-gone"});
    EXPECT_EQ(world.GetScheduler().Count(), 0u);
}

// The call must not destroy the frame it is running in: the routine carries on past it, and the
// guard goes afterwards, before the second wait can resume.
TEST_F(RoutineTest, RoutineMayStopItsOwnComponent) {
    auto r = [](Host& h, std::vector<std::string>& l) -> Routine {
        Guard g{l};
        co_await NextFrame{};
        h.StopAllRoutines();
        l.push_back("after-stop-call");
        co_await NextFrame{};
        l.push_back("never");
    };
    host->StartRoutine(r(*host, log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after-stop-call", "guard-gone"}));
}

// Two frames make 0.2 s, short of 0.25; the third makes 0.3 and fires the call.
TEST_F(RoutineTest, InvokeCallsAfterDelay) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.25f);
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}
