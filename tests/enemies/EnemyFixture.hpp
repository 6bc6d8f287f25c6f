#pragma once
// A small day for the enemies' tests: a maze drawn as text whose walls are physics walls, the
// real run controller behind its door, the tests' small player (support/SmallPlayer.hpp) as a
// probe that waits for input, the enemy master with the test's enemy templates, and recorders
// behind the statistics, sound, particle and camera doors.
//
// Drawing (top row first): '#' wall (outer on the border, inner inside), '.' floor, '@' the
// player, 'p' the tile the player just left, 'L' a floor tile the test names (a last-seen tile),
// 'E' the enemy under test, 'z' another zombie, 'b' a bug. Letters stand on floor.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../characters/CharacterProbe.hpp"
#include "../movement/MazeFixture.hpp"
#include "../support/SmallPlayer.hpp"
#include "../support/TempFolder.hpp"
#include "core/LevelData.hpp"
#include "core/PhysicsLayers.hpp"
#include "enemies/EnemyCharacter.hpp"
#include "enemies/EnemyData.hpp"
#include "enemies/EnemyMaster.hpp"
#include "enemies/EnemyPooler.hpp"
#include "enemies/EnemyTemplates.hpp"
#include "enemies/PooledEnemy.hpp"
#include "enemies/SearchingBrain.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/TilemapCollider2D.hpp"
#include "engine/render/Tilemap.hpp"
#include "engine/store/Storage.hpp"
#include "run/GameMaster.hpp"

namespace qm::test {

// Every call on the statistics, sound, particle and camera doors, in order, as short words.
class EnemyDoorRecorder : public NullStatTracker,
                          public ISoundMaster,
                          public IParticleEffectMaster,
                          public ICameraEffects {
public:
    std::vector<std::string> calls;
    // Counts exact matches only: after a delayed and a plain sound, Count("Sound") is 1, because
    // the delayed one was noted as "Sound delayed".
    int Count(const std::string& t_Call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == t_Call ? 1 : 0;
        return n;
    }

    PlayerClass GetPlayerClass() const override { return PlayerClass::NONE; }
    void SetDaysSurvived(int) override {}
    void StartClock() override {}
    void StopClock() override {}
    void ShotFired() override {}
    void KnifeKill() override {}
    void HealthUsed() override {}
    void DamageTaken(int) override {}
    void Suicide() override {}
    void EnemyDefeated() override { calls.push_back("EnemyDefeated"); }
    void RoadKill() override { calls.push_back("RoadKill"); }
    // The name is part of the recorded word, so a test can tell which enemy hurt the player, as in
    // "KilledBy Imp".
    void SetKilledByEnemy(const std::string& t_Name) override { calls.push_back("KilledBy " + t_Name); }
    void UpgradePurchased() override {}
    void UsedContinue() override {}
    GameRank GetRank() override { return GameRank::NONE; }
    void CacheState() override {}
    void LoadState() override {}
    void SavePlaytime() override {}

    void PlaySound(const eng::AudioClip*, SoundPlay t_Play) override {
        calls.push_back(std::string("Sound") + (t_Play.m_Delayed ? " delayed" : ""));
    }
    void PlayRandomSound(const std::vector<const eng::AudioClip*>&, SoundPlay) override { calls.push_back("Sound"); }
    void SetAmbientTrack(const std::string&) override {}
    void ResetAmbience() override {}
    void StopAmbience() override {}
    void SetMusicTracks(int) override {}
    void RequestMusic(int, int) override {}
    void RequestSaveTheme() override {}
    void MuteAllTracks() override {}

    void RequestMuzzleFlash(FlashType, Vector2, Vector2) override {}
    void RequestShellEject(Vector2) override {}
    void RequestSlashEffect(Vector2) override { calls.push_back("Slash"); }
    void RequestGoreEffect(Vector2) override { calls.push_back("Gore"); }
    void RequestBloodEffect(Vector2, Vector2) override { calls.push_back("Blood"); }
    void RequestWallBreakEffect(Vector2) override {}
    void RequestTextDamage(Vector3, int, DamageType) override {}

    void SetPlayerTransform(eng::Transform*) override {}
    void RequestSnapCamera() override {}
    void RequestFollowCar() override {}
    void RequestScreenWipeRight(float) override {}
    void RequestScreenWipeLeft(float) override {}
    void RequestShake() override {}
    void RequestStopMotion() override { calls.push_back("StopMotion"); }
    void RequestPlayCutscene(AnimatedPlayerAction, PlayerClass) override {}
};

// The test's templates: one of each kind, with small numbers.
inline EnemyData TestEnemy(const std::string& t_Template, const std::string& t_Name, EnemyType t_Type, EnemyKind t_Kind,
                           int t_Health) {
    EnemyData data;
    data.m_TemplateName = t_Template;
    data.m_CharacterName = t_Name;
    data.m_EnemyType = t_Type;
    data.m_Kind = t_Kind;
    data.m_HealthPoints = t_Health;
    // One action point means one step or one attack per turn, which lets a test predict the
    // outcome of a single Turn.
    data.m_ActionPoints = 1;
    return data;
}

class EnemyDay {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    EnemyDay() {
        eng::Random::Seed(7);
        world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
        EnemyDataLibrary& library = world.GetService<EnemyDataLibrary>();
        library.Add(TestEnemy("Enemy Bug", "Bug", EnemyType::BUG, EnemyKind::PLAIN, 1));
        library.Add(TestEnemy("Enemy Zombie", "Zombie", EnemyType::ZOMBIE, EnemyKind::PLAIN, 2));
        library.Add(TestEnemy("Enemy Imp", "Imp", EnemyType::SPECIAL, EnemyKind::IMP, 2));
        library.Add(TestEnemy("Enemy Skelly", "Skelly", EnemyType::SPECIAL, EnemyKind::SKELLY, 3));
        library.Add(TestEnemy("Enemy Bloater", "Bloater", EnemyType::SPECIAL, EnemyKind::BLOATER, 1));
        RegisterEnemyTemplates(world);
        level.m_LevelName = "Test Ward";
        level.m_EnemyBugPrefab = "Enemy Bug";
        level.m_EnemyZombiePrefab = "Enemy Zombie";
        level.m_EnemySpecial = "Enemy Imp";
        level.m_EnemyTypes = {EnemyType::BUG, EnemyType::ZOMBIE, EnemyType::SPECIAL};
        level.m_EnemyTickets = {5, 3, 2};
        level.UpdateEnemyBuckets();
    }

    // Builds the maze of the drawing, the player on '@' and the enemies on their letters; the
    // special pool holds t_Special.
    void Build(const std::vector<std::string>& t_Rows, const std::string& t_Special = "Enemy Imp") {
        // The order of the steps matters: the run controller comes first because the player and
        // its positions are written into it, the walls are read from the finished maze, and the
        // enemies come last, once the player and the doors are in place.
        master = &world.CreateObject("Game Master").AddComponent<GameMaster>();
        std::vector<std::string> floor = t_Rows;
        const int rows = static_cast<int>(t_Rows.size());
        for (int r = 0; r < rows; ++r)
            for (std::size_t x = 0; x < floor[static_cast<std::size_t>(r)].size(); ++x) {
                char& c = floor[static_cast<std::size_t>(r)][x];
                if (c != '#' && c != '.') {
                    // Rows are drawn from the top but y grows upwards, so the row is flipped. In a
                    // drawing of 6 rows, a letter in row 2, column 2 lands on (2, 6 - 1 - 2) = (2,
                    // 3).
                    marks[c].push_back({static_cast<int>(x), rows - 1 - r});
                    c = '.';
                }
            }
        maze = &MakeMaze(world, floor);
        BuildWalls();
        BuildPlayer(Mark('@'));
        // count() looks without inserting, so a drawing with no 'p' leaves the previous position
        // untouched instead of asking Mark for a letter that is not there.
        if (marks.count('p')) master->m_PlayerPreviousPosition = Mark('p');

        doors.m_GameMaster = *master;
        doors.m_StatTracker = recorder;
        doors.m_SoundMaster = recorder;
        doors.m_ParticleEffects = recorder;
        doors.m_CameraEffects = recorder;
        player->SetDoors(doors);
        enemies = &AddEnemies(world, doors);
        // Has to be set before SetEnemies, which fills the special pool from this name.
        level.m_EnemySpecial = t_Special;
        enemies->SetEnemies(&level);
        // Enemies of one letter spawn from the top row down and from left to right, so entry 0 of
        // the zombie pool is the first 'z' in reading order.
        for (const Vector2Int z : marks['z']) enemies->SpawnEnemy(EnemyType::ZOMBIE, Vector2(z));
        for (const Vector2Int b : marks['b']) enemies->SpawnEnemy(EnemyType::BUG, Vector2(b));
        // 'E' always comes from the special pool, even when t_Special is "Enemy Zombie". It
        // therefore takes no entry of the zombie pool, and stays null when the drawing has no 'E'.
        if (marks.count('E')) enemy = &Spawn(EnemyType::SPECIAL, Mark('E'));
    }

    // Gives the first tile of that letter. The letter must occur in the drawing, since an absent
    // one yields an empty list, which has no front.
    Vector2Int Mark(char t_Letter) { return marks[t_Letter].front(); }

    // For types that have a pool only: SpawnEnemy returns null for UNKNOWN, and the result is
    // dereferenced here unchecked.
    EnemyCharacter& Spawn(EnemyType t_Type, Vector2Int t_Tile) {
        return *enemies->SpawnEnemy(t_Type, Vector2(t_Tile))->GetEnemyCharacter();
    }

    void BuildWalls() {
        const MazeWalls built = BuildMazeWalls(world, *maze);
        tiles = built.tiles;
        walls = built.colliders;
    }

    // A player that waits for input: a probe, with no gun, on its tile as it wakes.
    void BuildPlayer(Vector2Int t_Tile) {
        SmallPlayerKit kit;
        kit.name = "Survivor";
        kit.tile = t_Tile;
        kit.actionPoints = 1;
        kit.standsOnTile = true;
        player = BuildSmallPlayer<ProbeCharacter, ProbeMover>(world, kit).character;
        maze->UpdateMazePosition(TileType::CHARACTER, {0, 0}, t_Tile);
        master->m_Player = player;
        master->m_PlayerPosition = t_Tile;
    }

    // Moves the player as its own step would report it.
    void PlacePlayer(Vector2Int t_Tile) {
        // The old position must be kept before it is overwritten below. After PlacePlayer({9, 2})
        // and PlacePlayer({9, 1}), the previous position is (9, 2).
        master->m_PlayerPreviousPosition = master->m_PlayerPosition;
        player->MoveDirect(t_Tile);
        master->m_PlayerPosition = t_Tile;
    }

    // One turn of t_Enemy, then frames until its step has slid home.
    void Turn(EnemyCharacter& t_Enemy) {
        t_Enemy.RequestStartTurn();
        Settle();
    }
    void Settle() { Frames(30); }
    void Frames(int t_Count) {
        for (int i = 0; i < t_Count; ++i) world.Frame(kFrame);
    }
    SearchingBrain& BrainOf(EnemyCharacter& t_Enemy) { return *static_cast<SearchingBrain*>(t_Enemy.m_EnemyBrain); }
    TileType Tile(Vector2Int t_Tile) const { return TileAt(*maze, t_Tile); }
    eng::SaveStore& Store() { return world.GetService<eng::Storage>().Save(); }

    // Members are destroyed in reverse order, so the world goes before the marks, level, doors,
    // recorder and folder declared above it. Moving the world up would let its objects outlive
    // what they were given.
    qmtest::TempFolder folder;
    EnemyDoorRecorder recorder;
    GameMaster* master = nullptr;
    GameDoors doors;
    LevelData level;
    std::map<char, std::vector<Vector2Int>> marks;
    eng::World world;
    // These pointers refer to objects that live in the world; they are null until Build sets them
    // and must not be deleted by a test.
    MazeGenerator* maze = nullptr;
    eng::Tilemap* tiles = nullptr;
    eng::TilemapCollider2D* walls = nullptr;
    ProbeCharacter* player = nullptr;
    EnemyMaster* enemies = nullptr;
    EnemyCharacter* enemy = nullptr;
};

}  // namespace qm::test
