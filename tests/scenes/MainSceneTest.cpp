#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "../engine/platform/TempFolder.hpp"
#include "app/ContentLoader.hpp"
#include "characters/ActorAnimator.hpp"
#include "characters/Character.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Tilemap.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "fx/CameraFollower.hpp"
#include "fx/DeathEffects.hpp"
#include "items/CarItem.hpp"
#include "items/Item.hpp"
#include "items/ItemMaster.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "scenes/MainScene.hpp"
#include "services/AchievementMaster.hpp"
#include "services/LocalAchievementStore.hpp"

namespace {

// The game scene as the program opens it: content loaded, stores on a fresh folder.
struct MainSceneTest : ::testing::Test {
    eng::World world;
    TempFolder folder;

    void SetUp() override {
        eng::Random::Seed(7);
        world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
        qm::LoadContent(world);
        qm::RegisterMainScene(world);
    }
    void Frames(int t_Count) {
        for (int i = 0; i < t_Count; ++i) {
            world.Frame(1.0f / 60.0f);
            world.GetService<eng::Input>().ClearEdges();
        }
    }
    void Tap(eng::Key t_Key) {
        world.GetService<eng::Input>().SetKey(t_Key, true);
        Frames(2);
        world.GetService<eng::Input>().SetKey(t_Key, false);
        Frames(30);
    }
};

}  // namespace

// Both names lead into the same game, so every path into it works on every platform.
TEST_F(MainSceneTest, BothNamesOpenTheGame) {
    for (const char* name : {qm::kMainScenePC, qm::kMainSceneMobile}) {
        ASSERT_TRUE(world.LoadSceneNow(name)) << name;
        EXPECT_NE(qm::GameMaster::m_Instance, nullptr) << name;
        EXPECT_NE(qm::MazeGenerator::m_Instance, nullptr) << name;
    }
}

// A new run opens on day 1 with the player drawn in the maze, and the keyboard walks it.
TEST_F(MainSceneTest, ANewRunOpensAndThePlayerWalks) {
    eng::LogCapture log;
    world.LoadSceneNow(qm::kMainScenePC);
    Frames(6 * 60);
    qm::GameMaster* master = qm::GameMaster::m_Instance;
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->m_Calendar.m_Day, 1);
    EXPECT_FALSE(master->IsLoading());
    ASSERT_NE(master->m_Player, nullptr);
    const auto* body = master->m_Player->GetGameObject().GetComponent<eng::SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsActiveAndEnabled());
    EXPECT_NE(body->GetSprite(), nullptr);
    for (const eng::LogLine& line : log.Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;

    // Try each direction until one step lands: the tile beside the car is open on at least one side.
    const qm::Vector2Int start = master->m_PlayerPosition;
    for (const eng::Key key : {eng::Key::Up, eng::Key::Down, eng::Key::Left, eng::Key::Right}) {
        Tap(key);
        if (master->m_PlayerPosition != start) break;
    }
    EXPECT_NE(master->m_PlayerPosition, start);
    EXPECT_EQ(master->m_PlayerPreviousPosition, start);
}

// A resume loads the maze before any level has started: a broken save found then goes to the
// run controller, which discards the run, instead of being played on.
TEST_F(MainSceneTest, AMazeLoadBeforeAnyLevelStartHandsABrokenSaveToTheRun) {
    ASSERT_TRUE(world.LoadSceneNow(qm::kMainScenePC));
    eng::SaveStore& store = world.GetService<eng::Storage>().Save();
    store.Write<int>(qm::MazeGenerator::kColumnsKey, 9, qm::MazeGenerator::kMazeFile, eng::Location::File);
    store.Write<int>(qm::MazeGenerator::kRowsKey, 9, qm::MazeGenerator::kMazeFile, eng::Location::File);
    store.Write(qm::MazeGenerator::kMazeKey, std::vector<std::vector<int>>{{1, 1}, {1, 1}},
                qm::MazeGenerator::kMazeFile, eng::Location::File);
    store.Write<int>(qm::GameMaster::kDayKey, 3, qm::GameMaster::kGameFile, eng::Location::File);

    eng::LogCapture log;
    qm::MazeGenerator::m_Instance->LoadState();
    EXPECT_TRUE(log.contains("Failed to load game. Corrupted files. Reloading Game"));
    EXPECT_FALSE(store.FileExists(qm::GameMaster::kGameFile, eng::Location::File)) << "the broken run is discarded";
    EXPECT_FALSE(store.FileExists(qm::MazeGenerator::kMazeFile, eng::Location::File));
}

// A run opened straight from the command line (no title before it) reports its achievements to
// the profile, as one begun at the title does: the scene hands out the front it makes, not the
// null object that stands in until that front wakes.
TEST_F(MainSceneTest, ARunOpenedWithoutTheTitleStillEarnsItsAchievements) {
    ASSERT_EQ(qm::AchievementMaster::m_Instance, nullptr);
    ASSERT_TRUE(world.LoadSceneNow(qm::kMainScenePC));
    Frames(2);
    qm::GameMaster* master = qm::GameMaster::m_Instance;
    ASSERT_NE(master, nullptr);
    master->UnlockSurvivalistAchievment(1);
    EXPECT_TRUE(qm::LocalAchievementStore::IsUnlocked(world.GetService<eng::Storage>().Save(),
                                                      qm::AchievmentType::SURVIVALIST_I));
}

// The player and the enemies are drawn above every item, box, the car with its lock and the
// maze's own layers, so that no tile, shared or busy, hides a living character.
TEST_F(MainSceneTest, EveryLivingCharacterIsDrawnAboveTheItemsTheCarAndTheMaze) {
    world.LoadSceneNow(qm::kMainScenePC);
    Frames(6 * 60);
    qm::GameMaster* master = qm::GameMaster::m_Instance;
    ASSERT_NE(master, nullptr);
    ASSERT_NE(master->m_Player, nullptr);

    int highestBelow = std::numeric_limits<int>::min();
    for (const eng::SpriteRenderer* sprite : world.FindObjectsOfType<eng::SpriteRenderer>(true))
        if (sprite->GetGameObject().GetComponentInParent<qm::Item>() != nullptr)
            highestBelow = std::max(highestBelow, sprite->SortingOrder());
    for (const eng::Tilemap* map : world.FindObjectsOfType<eng::Tilemap>(true))
        highestBelow = std::max(highestBelow, map->SortingOrder());
    ASSERT_GT(highestBelow, std::numeric_limits<int>::min());

    EXPECT_GT(master->m_Player->GetGameObject().GetComponent<eng::SpriteRenderer>()->SortingOrder(), highestBelow);
    // The enemies waiting in their pools stand alive the moment they are spawned.
    const std::vector<qm::ActorAnimator*> fronts = world.FindObjectsOfType<qm::ActorAnimator>(true);
    ASSERT_GT(fronts.size(), 1u) << "the player and the pooled enemies";
    for (const qm::ActorAnimator* front : fronts) EXPECT_GT(front->m_LivingSortOrder, highestBelow);
}

// When the day ends the camera leaves the player and rides along with the car as it drives off.
TEST_F(MainSceneTest, TheCameraFollowsTheCarAsItDrivesOffAtTheEndOfADay) {
    world.LoadSceneNow(qm::kMainScenePC);
    Frames(6 * 60);
    auto* items = world.FindObjectOfType<qm::ItemMaster>();
    auto* follower = world.FindObjectOfType<qm::CameraFollower>();
    ASSERT_NE(items, nullptr);
    ASSERT_NE(follower, nullptr);
    qm::CarItem* car = items->m_CarItem;
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->m_Body, nullptr);
    const eng::Transform& body = car->m_Body->GetTransform();

    car->RequestUnlock();
    car->m_PromptActive = true;
    car->AcceptItemPrompt();
    ASSERT_TRUE(car->IsDriving());
    EXPECT_EQ(follower->m_TargetTransform, &body);
    const auto onCamera = [&] { return follower->GetTransform().Position() - follower->m_CameraTransformOffset; };
    const float cameraStart = onCamera().x;
    Frames(40);
    EXPECT_GT(onCamera().x, cameraStart + 3.0f) << "under way, the camera trails the car";
    EXPECT_LT(onCamera().x, body.Position().x);
    Frames(80);
    EXPECT_GT(body.Position().x, cameraStart + 10.0f) << "the car has driven off";
    EXPECT_NEAR(onCamera().x, body.Position().x, 0.01f);
    EXPECT_NEAR(onCamera().y, body.Position().y, 0.01f);
}

// A lost run ends with the announcer's call and the view of a lost run: the living light goes
// out and a small one stays on the body, before the results open.
TEST_F(MainSceneTest, ALostRunCallsGameOverAndShowsTheDeathView) {
    world.LoadSceneNow(qm::kMainScenePC);
    Frames(6 * 60);
    qm::GameMaster* master = qm::GameMaster::m_Instance;
    ASSERT_NE(master, nullptr);
    ASSERT_NE(master->m_AnnouncerGameOverClip, nullptr);
    EXPECT_EQ(master->m_AnnouncerGameOverClip->name, "sfx/announcer_game_over");
    auto* deathView = world.FindObjectOfType<qm::DeathEffects>();
    ASSERT_NE(deathView, nullptr);

    master->m_ShownContinue = true;
    master->m_Player->m_Dead = true;
    master->RequestGameOver();
    Frames(150);
    EXPECT_TRUE(deathView->m_Played);
    EXPECT_EQ(world.ActiveSceneName(), qm::kMainScenePC) << "the view stands a while";
}
