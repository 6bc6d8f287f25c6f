#include <gtest/gtest.h>

#include <map>

#include "EnemyFixture.hpp"
#include "engine/base/Random.hpp"

using namespace qm;
using namespace qm::test;

namespace {

struct BrainCase {
    const char* name;
    std::vector<std::string> maze;
    // The enemy hunts towards 'L' with this many turns left (0: not hunting).
    int huntingTurns;
    const char* decision;
    // Where the enemy stands after its turn; 'E' = it stayed.
    char endsOn;
};

// The first of " decided to ..." that the brain logged.
std::string Decision(const eng::LogCapture& t_Log) {
    for (const char* word : {"attack", "skip", "chase", "hunt", "search"})
        if (t_Log.contains(std::string(" decided to ") + word)) return word;
    return "nothing";
}

}  // namespace

TEST(SearchingBrain, ChoosesItsActionFromWhatItSees) {
    const std::vector<BrainCase> cases{
        {"the player next door is attacked", {"#######", "#.E@..#", "#######"}, 0, "attack", 'E'},
        {"a clear corridor is chased", {"#######", "#En..@#", "#######"}, 0, "chase", 'n'},
        {"a diagonal neighbour is in sight and chased, not attacked",
         {"#####", "#E#.#", "#n@.#", "#####"},
         0,
         "chase",
         'n'},
        {"the tile the player left wins over a nearer one",
         {"#######", "#.....#", "#pE.@.#", "#.....#", "#######"},
         0,
         "chase",
         'p'},
        {"another enemy does not block the sight line", {"#######", "#Enz.@#", "#######"}, 0, "chase", 'n'},
        {"behind a wall the enemy searches", {"#######", "#En#@.#", "#######"}, 0, "search", 'n'},
        {"out of detection range the enemy searches", {"##########", "#En.....@#", "##########"}, 0, "search", 'n'},
        {"out of sight while hunting it steps towards the last-seen tile",
         {"#########", "#@#L.nE.#", "#########"},
         2,
         "hunt",
         'n'},
        {"boxed in, it skips", {"#######", "#.#E#@#", "#######"}, 0, "skip", 'E'},
    };
    for (const BrainCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyDay day;
        day.Build(c.maze, "Enemy Zombie");
        EnemyCharacter& enemy = *day.enemy;
        SearchingBrain& brain = day.BrainOf(enemy);
        brain.m_DebugMode = true;
        if (c.huntingTurns > 0) {
            brain.m_HuntingMode = true;
            brain.m_HuntingModeTurns = c.huntingTurns;
            brain.m_LastSeenPosition = day.Mark('L');
        }
        const int health = day.player->GetHealthPoints();
        eng::LogCapture log;
        day.Turn(enemy);
        EXPECT_EQ(Decision(log), c.decision);
        const Vector2Int expected = c.endsOn == 'E' ? day.Mark('E') : day.Mark(c.endsOn);
        EXPECT_EQ(enemy.GetTilePosition(), expected);
        EXPECT_EQ(day.player->GetHealthPoints(), std::string(c.decision) == "attack" ? health - 1 : health);
        EXPECT_EQ(enemy.m_CurrentActionPoints, 0) << "every decision ends the turn";
    }
}

TEST(SearchingBrain, LosingSightItHuntsForItsTurnsThenSearches) {
    EnemyDay day;
    day.Build({"###########", "#E.......@#", "#########.#", "#########.#", "###########"}, "Enemy Zombie");
    EnemyCharacter& enemy = *day.enemy;
    SearchingBrain& brain = day.BrainOf(enemy);
    brain.m_DebugMode = true;
    brain.m_DetectionRange = 9;
    {
        eng::LogCapture log;
        day.Turn(enemy);
        EXPECT_TRUE(log.contains(" decided to chase"));
    }
    EXPECT_TRUE(brain.m_Alerted);
    EXPECT_EQ(brain.m_HuntingModeTurns, 2);
    EXPECT_EQ(day.recorder.Count("Sound"), 2) << "the alert, then the step";

    // The player slips round the corner, out of sight.
    day.PlacePlayer({9, 2});
    day.PlacePlayer({9, 1});
    // Two hunting steps towards (9, 3), where it last saw the player; then it searches.
    const std::vector<std::pair<std::string, int>> expected{{"hunt", 3}, {"hunt", 4}};
    for (const auto& [step, column] : expected) {
        SCOPED_TRACE(step + " " + std::to_string(column));
        eng::LogCapture log;
        day.Turn(enemy);
        EXPECT_EQ(Decision(log), step);
        EXPECT_EQ(enemy.GetTilePosition(), (Vector2Int{column, 3}));
    }
    EXPECT_FALSE(brain.m_HuntingMode);
    eng::LogCapture log;
    day.Turn(enemy);
    EXPECT_EQ(Decision(log), "search");
}

TEST(SearchingBrain, TheSearchWalksBackFromADeadEndAndStartsAfreshWhenItsPathIsUsedUp) {
    EnemyDay day;
    // The player is in the sealed room on the left; the enemy walks the corridor.
    day.Build({"########", "#@#E...#", "########"}, "Enemy Zombie");
    EnemyCharacter& enemy = *day.enemy;
    std::vector<int> columns;
    for (int turn = 0; turn < 7; ++turn) {
        day.Turn(enemy);
        columns.push_back(enemy.GetTilePosition().x);
    }
    // Out, back (the start was never chosen), along to the dead end, one step back, and then the
    // path is used up: a skip that forgets it all.
    EXPECT_EQ(columns, (std::vector<int>{4, 3, 4, 5, 6, 5, 5}));
    EXPECT_TRUE(day.BrainOf(enemy).m_PositionHistory.empty());
}

// Over many seeded turns, where the enemy steps first: a fresh search may take any free
// neighbour alike, and a hunt between two equally near tiles tosses a coin.
TEST(SearchingBrain, AFreshSearchTakesAnyFreeNeighbourAndATieIsACoinFlip) {
    struct Case {
        const char* name;
        std::vector<std::string> maze;
        bool hunting;
        // The tiles the first step may reach, each as often as the others.
        std::vector<char> ends;
    };
    const std::vector<Case> cases{
        {"a fresh search from a crossing",
         {"#######", "#@#####", "###n###", "##wEe##", "###s###", "#######"},
         false,
         {'n', 'w', 'e', 's'}},
        {"a hunt towards a diagonal tile", {"#####", "#@###", "##nL#", "##Ee#", "#####"}, true, {'n', 'e'}},
    };
    constexpr int kDraws = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<char, int> reached;
        EnemyDay day;
        day.Build(c.maze, "Enemy Zombie");
        EnemyCharacter& enemy = *day.enemy;
        for (int draw = 0; draw < kDraws; ++draw) {
            // Back on its tile with a fresh mind.
            enemy.Reset();
            enemy.Spawn(Vector2(day.Mark('E')));
            if (c.hunting) {
                SearchingBrain& brain = day.BrainOf(enemy);
                brain.m_HuntingMode = true;
                brain.m_HuntingModeTurns = 2;
                brain.m_LastSeenPosition = day.Mark('L');
            }
            eng::Random::Seed(static_cast<std::uint64_t>(1000 + draw));
            day.Turn(enemy);
            for (const char end : c.ends)
                if (enemy.GetTilePosition() == day.Mark(end)) ++reached[end];
        }
        const float share = 1.0f / static_cast<float>(c.ends.size());
        int total = 0;
        for (const char end : c.ends) {
            total += reached[end];
            EXPECT_NEAR(static_cast<float>(reached[end]) / kDraws, share, 0.1f) << "to '" << end << "'";
        }
        EXPECT_EQ(total, kDraws) << "every first step is one of them";
    }
}
