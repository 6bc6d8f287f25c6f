#pragma once
// A game scene for the run controller's tests: save folders of its own, the level library with
// the game's ten levels, a maze generator, the run controller with every coordinator replaced by
// one recorder, and a player that waits for input and caches its position and health into the
// Player file the way the player character does. It carries no gun: tests of the ammunition use
// the game's own class templates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../characters/CharacterProbe.hpp"
#include "../engine/store/TempFolder.hpp"
#include "RecordingDoors.hpp"
#include "engine/base/Random.hpp"
#include "engine/store/Storage.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "run/LevelLibrary.hpp"

namespace qm::test {

class RunPlayer : public ProbeCharacter {
public:
    void CacheState() override {
        eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
        const std::string prefix = GetGameObject().Name();
        store.Write(prefix + "_Position", ToWorld(m_CurrentPosition), GameMaster::kPlayerFile, eng::Location::Cache);
        store.Write(prefix + "_Health", m_CurrentHealthPoints, GameMaster::kPlayerFile, eng::Location::Cache);
    }
    // As the player character loads: nothing without a Player file, a missing key throws.
    void LoadState() override {
        eng::SaveStore& store = GetWorld().GetService<eng::Storage>().Save();
        if (!store.FileExists(GameMaster::kPlayerFile, eng::Location::File)) return;
        const std::string prefix = GetGameObject().Name();
        MoveDirect(ToTile(store.Read<Vector3>(prefix + "_Position", GameMaster::kPlayerFile)));
        m_CurrentHealthPoints = store.Read<int>(prefix + "_Health", GameMaster::kPlayerFile);
        m_Dead = m_CurrentHealthPoints < 1;
    }
};

// The run controller of a tested run is told the end of the run was asked for, and by whom.
class RecordingGameMaster : public GameMaster {
public:
    int m_GameOverRequests = 0;
    int m_DayOfGameOverRequest = 0;
    void RequestGameOver() override {
        ++m_GameOverRequests;
        m_DayOfGameOverRequest = m_Calendar.m_Day;
    }
};

class RunScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    void SetUp() override {
        eng::Random::Seed(11);
        world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
        library = &world.CreateObject("Level Library").AddComponent<LevelLibrary>();
        maze = &world.CreateObject("Maze Generator").AddComponent<MazeGenerator>();
        master = &world.CreateObject("Game Master").AddComponent<RecordingGameMaster>();
        doors.Install(*master);
        // As the game scene does: the maze reports to the run controller from the start and
        // reads the day's box count from the item master (its enemy door stays its own, so the
        // maze places the enemies it would place alone).
        GameDoors mazeDoors;
        mazeDoors.m_GameMaster = *master;
        mazeDoors.m_ItemMaster = doors.m_Items;
        maze->SetDoors(mazeDoors);
        player = &MakePlayer();
        master->m_Player = player;
        // The class templates are not part of these scenes: the run keeps the player above.
        master->m_SurvivorPrefab = "(no template in this scene)";
    }

    RunPlayer& MakePlayer() {
        eng::World::ConstructionScope scope(world);
        eng::GameObject& object = world.CreateObject("Survivor");
        ProbeMover& mover = object.AddComponent<ProbeMover>();
        RunPlayer& character = object.AddComponent<RunPlayer>();
        character.m_BodyMover = &mover;
        character.m_ActionPoints = 1;
        character.m_PlayerQuery = true;
        character.m_Doors = master->DoorsForActors();
        return character;
    }

    eng::SaveStore& Store() { return world.GetService<eng::Storage>().Save(); }

    void Run(float t_Seconds) {
        const int frames = static_cast<int>(t_Seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }

    // Starts a new run and plays its sequences until day 1 is under way.
    void StartNewRun() {
        master->StartRoutine(master->StartFirstLevel());
        Run(6.0f);
    }

    // Counts the days up to t_Day as a run does (day 1 sized twice), without any sequence.
    void AdvanceCalendarTo(int t_Day) {
        master->m_Calendar.m_Day = 0;
        master->CalculateDay();
        master->SetLevelAttributes();
        master->SetLevelAttributes();
        while (master->m_Calendar.m_Day < t_Day) {
            master->CalculateDay();
            master->SetLevelAttributes();
        }
    }

    qmtest::TempFolder folder;
    eng::World world;
    RecordingDoors doors{world};
    LevelLibrary* library = nullptr;
    MazeGenerator* maze = nullptr;
    RecordingGameMaster* master = nullptr;
    RunPlayer* player = nullptr;
};

}  // namespace qm::test
