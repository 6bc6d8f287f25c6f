// Effects are looks only: they draw from the cosmetic random stream and never change a rule. A
// run with every effect and the same run seen plainly must agree on the maze, on where every
// character stands and on the rules stream's next draw.

#include <gtest/gtest.h>

#include "../engine/platform/TempFolder.hpp"
#include "app/ContentLoader.hpp"
#include "characters/Character.hpp"
#include "doors/GameDoors.hpp"
#include "engine/base/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "fx/EffectsBuilder.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/GameMaster.hpp"
#include "run/RunOptions.hpp"
#include "scenes/MainScene.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What two runs are compared by. It stays empty when the run never got going, and two empty
// records are equal, so a test must check the maze before trusting a comparison.
struct RunRecord {
    std::vector<std::vector<int>> maze;
    std::vector<qm::Vector2Int> characters;  // the player first
    std::array<std::uint32_t, 4> rules{};
};

// Plays a fixed script of key presses on a fixed seed. Both calls get a settings folder and a
// world of their own, so nothing the first run saved can reach the second, and t_Effects is the
// one difference between them.
RunRecord PlayAFewTurns(bool t_Effects) {
    TempFolder folder;
    eng::World world;
    // Seeded before content and scene are loaded, so that any draw made during loading is the same
    // in both runs too.
    eng::Random::Seed(3);
    world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
    qm::LoadContent(world);
    qm::RegisterMainScene(world);
    // Has to be set before the scene is loaded, as the scene is built with this option.
    world.GetService<qm::RunOptions>().m_Effects = t_Effects;
    world.LoadSceneNow(qm::kMainScenePC);
    auto frames = [&world](int t_Count) {
        for (int i = 0; i < t_Count; ++i) {
            world.Frame(kFrame);
            // Clearing the edges after each frame makes a key count as newly pressed for one frame
            // only, so one press is not taken for several.
            world.GetService<eng::Input>().ClearEdges();
        }
    };
    // Six seconds for the run to get through its opening and reach the first day, before any key
    // is pressed.
    frames(6 * 60);
    for (const eng::Key key :
         {eng::Key::Up, eng::Key::Left, eng::Key::Up, eng::Key::Right, eng::Key::Down, eng::Key::Right}) {
        // The key is held for two frames, and then 40 frames pass for the turn to play out before
        // the next key.
        world.GetService<eng::Input>().SetKey(key, true);
        frames(2);
        world.GetService<eng::Input>().SetKey(key, false);
        frames(40);
    }
    RunRecord record;
    qm::GameMaster* master = qm::GameMaster::m_Instance;
    if (master == nullptr || master->m_Player == nullptr) return record;
    record.maze = qm::MazeGenerator::m_Instance->ConvertMazeToArray();
    record.characters.push_back(master->m_Player->GetTilePosition());
    // Characters are recorded in list order, so a run that spawned them in another order would
    // differ as well.
    for (const qm::Character* c : master->m_LevelCharacters) record.characters.push_back(c->GetTilePosition());
    record.rules = eng::Random::Rules().State();
    return record;
}

}  // namespace

TEST(EffectsAndRules, ARunWithEffectsPlaysExactlyAsTheSameRunSeenPlainly) {
    const RunRecord withEffects = PlayAFewTurns(true);
    const RunRecord plain = PlayAFewTurns(false);
    // Without this, two runs that both failed to start would pass as equal.
    ASSERT_FALSE(withEffects.maze.empty()) << "the run reached its first day";
    EXPECT_EQ(withEffects.maze, plain.maze);
    EXPECT_EQ(withEffects.characters, plain.characters);
    EXPECT_EQ(withEffects.rules, plain.rules);
}

// Every effect the game can ask for, played out, leaves the rules stream where it was.
TEST(EffectsAndRules, EveryEffectDrawsFromTheCosmeticStreamOnly) {
    TempFolder folder;
    eng::World world;
    world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
    qm::LoadContent(world);
    // Seeding after the content is loaded gives both streams a known start whatever loading drew.
    eng::Random::Seed(11);
    qm::GameDoors doors;
    qm::BuildEffects(world, doors);
    // Taken after BuildEffects, so the comparison covers only what playing the effects draws.
    const auto rules = eng::Random::Rules().State();
    const auto looks = eng::Random::Cosmetic().State();

    qm::IParticleEffectMaster& particles = *doors.m_ParticleEffects;
    particles.RequestMuzzleFlash(qm::FlashType::SHOTGUN, {2, 2.5f}, {0, 1});
    particles.RequestShellEject({2, 2});
    particles.RequestSlashEffect({3, 2});
    particles.RequestGoreEffect({3, 2});
    particles.RequestBloodEffect({3, 2}, {-1, 0});
    particles.RequestWallBreakEffect({4, 4});
    particles.RequestTextDamage({3, 2, 0}, 2, qm::DamageType::RANGED);
    // The environment is chosen first, because resizing and playing act on the current one.
    doors.m_EnvironmentMaster->RequestEnvironmentEffects(qm::EnvironmentType::TUNDRA);
    doors.m_EnvironmentMaster->ResizeEffects(17, 17);
    doors.m_EnvironmentMaster->PlayEffects();
    doors.m_CameraEffects->RequestShake();
    doors.m_CameraEffects->RequestStopMotion();
    doors.m_CameraEffects->RequestScreenWipeRight(0.5f);
    // Two seconds, four times the length of the wipe, so that draws made while the effects run are
    // counted and not just those made on request.
    for (int i = 0; i < 120; ++i) world.Frame(kFrame);

    EXPECT_EQ(eng::Random::Rules().State(), rules);
    // Guards the check above, which would also hold if no effect had played at all.
    EXPECT_NE(eng::Random::Cosmetic().State(), looks) << "the effects did play";
}
