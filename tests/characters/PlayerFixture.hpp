#pragma once
// A small arena for the player's tests: a text-drawn maze whose walls are also physics walls
// (breaking one clears its collider), the run controller for the turn loop, save folders of the
// test's own, the tests' small player (support/SmallPlayer.hpp) as the real ranged player with
// its mover, gun and heartbeat on the game's layers, enemies that record what happens to them,
// items that count their uses, and one recorder behind every door.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/store/TempFolder.hpp"
#include "../movement/MazeFixture.hpp"
#include "../support/SmallPlayer.hpp"
#include "CharacterProbe.hpp"
#include "characters/PlayerData.hpp"
#include "characters/RangedPlayer.hpp"
#include "doors/IHaptics.hpp"
#include "doors/IUsableItem.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/TilemapCollider2D.hpp"
#include "engine/render/Tilemap.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "movement/PlayerMover.hpp"
#include "run/GameMaster.hpp"
#include "scenes/PlayerTemplates.hpp"
#include "weapons/PlayerWeaponController.hpp"
#include "weapons/WeaponData.hpp"

namespace qm::test {

// Writes every door call down, in order, as short words ("Shake", "CutIn KNIFE NONE"). It
// stands behind the HUD, camera, statistics, particle, environment and haptics doors; the run's game over
// reaches it through the arena's run controller.
class DoorRecorder : public NullUIMaster,
                     public NullCameraEffects,
                     public NullStatTracker,
                     public NullParticleEffectMaster,
                     public NullEnvironmentMaster,
                     public NullHaptics {
public:
    std::vector<std::string> calls;
    bool carMenu = false;

    // The recorded doors, with t_Run as the run controller.
    GameDoors Doors(IGameMaster& t_Run) {
        GameDoors doors;
        doors.m_GameMaster = t_Run;
        doors.m_UIMaster = *this;
        doors.m_CameraEffects = *this;
        doors.m_StatTracker = *this;
        doors.m_ParticleEffects = *this;
        doors.m_EnvironmentMaster = *this;
        doors.m_Haptics = *this;
        return doors;
    }
    int Count(const std::string& t_Call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == t_Call ? 1 : 0;
        return n;
    }
    bool Has(const std::string& t_Call) const { return Count(t_Call) > 0; }

    void SetHealth(int t_Health, int t_Max) override {
        calls.push_back("Health " + std::to_string(t_Health) + "/" + std::to_string(t_Max));
    }
    void SetItemStatus(const std::string& t_Name, bool t_On) override {
        calls.push_back("Status " + t_Name + (t_On ? " on" : " off"));
    }
    void RemoveUpgrade(const std::string& t_Name) override { calls.push_back("RemoveUpgrade " + t_Name); }
    void RemoveAvailableUpgrade(const std::string& t_Name) override { calls.push_back("RemoveAvailable " + t_Name); }
    bool CarMenuVisible() const override { return carMenu; }
    void SetAmmoGUI(int t_Ammo) override { calls.push_back("Ammo " + std::to_string(t_Ammo)); }
    void SetWeaponGUI(const WeaponData& t_Weapon) override { calls.push_back("Weapon " + t_Weapon.GetName()); }
    void SetWeaponGUI(const WeaponData& t_Weapon, int t_Ammo) override {
        calls.push_back("Weapon " + t_Weapon.GetName() + " " + std::to_string(t_Ammo));
    }
    void RequestShake() override { calls.push_back("Shake"); }
    void PlayerHit() override { calls.push_back("Buzz hit"); }
    void PlayerDied() override { calls.push_back("Buzz death"); }
    void RequestPlayCutscene(AnimatedPlayerAction t_Action, PlayerClass t_Class) override {
        static const char* kActions[] = {"NONE",       "HEAL",  "RELOAD", "AIM", "FIRE",   "EMPTY_SHOW",
                                         "EMPTY_HIDE", "KNIFE", "ITEM",   "GAS", "UPGRADE"};
        calls.push_back(std::string("CutIn ") + kActions[static_cast<int>(t_Action)] + " " +
                        std::string(ToString(t_Class)));
    }
    void ShotFired() override { calls.push_back("ShotFired"); }
    void KnifeKill() override { calls.push_back("KnifeKill"); }
    void HealthUsed() override { calls.push_back("HealthUsed"); }
    void DamageTaken(int t_Amount) override { calls.push_back("DamageTaken " + std::to_string(t_Amount)); }
    void Suicide() override { calls.push_back("Suicide"); }
    void RequestMuzzleFlash(FlashType, Vector2, Vector2) override { calls.push_back("MuzzleFlash"); }
    void RequestShellEject(Vector2) override { calls.push_back("ShellEject"); }
    void RequestSlashEffect(Vector2) override { calls.push_back("Slash"); }
    void RequestDeathEffects() override { calls.push_back("DeathEffects"); }
    void ShowNotice(const std::string& t_Text) override { calls.push_back("Notice " + t_Text); }
};

// The arena's run controller: the real turn loop, with the end of the run written down.
class ArenaMaster : public GameMaster {
public:
    DoorRecorder* m_Recorder = nullptr;
    void RequestGameOver() override {
        if (m_Recorder) m_Recorder->calls.push_back("GameOver");
    }
};

// The player with its presentation written down.
class TestPlayer : public RangedPlayer {
public:
    std::vector<std::string> m_Animations;
    std::vector<std::string> m_DamageTexts;

    bool Animated(const std::string& t_Entry) const {
        for (const std::string& a : m_Animations)
            if (a == t_Entry) return true;
        return false;
    }

protected:
    void ShowDamageText(int t_Damage, DamageType t_Type, Vector3) override {
        m_DamageTexts.push_back(std::to_string(t_Damage) + " " + std::string(ToString(t_Type)));
    }
    void AnimatorRequestDeath() override { m_Animations.push_back("Death"); }
    void AnimatorPlayDirected(const std::string& t_Name, Vector2 t_Direction) override {
        m_Animations.push_back(t_Name + " " + Text(t_Direction));
    }
    void AnimatorPlayWalk(Vector2 t_Direction) override { m_Animations.push_back("Walk " + Text(t_Direction)); }
    void AnimatorPlayIdle(Vector2 t_Direction) override { m_Animations.push_back("Idle " + Text(t_Direction)); }
};

// An item that counts how often it was used.
class CountingItem : public eng::Component, public IUsableItem {
public:
    int m_Uses = 0;
    void RequestUseItem() override { ++m_Uses; }
};

class Arena {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    virtual ~Arena() = default;

    // t_Rows: the maze, top row first ('#' walls, '.' floor); the player starts on t_Start.
    void Build(const std::vector<std::string>& t_Rows, Vector2Int t_Start, int t_ActionPoints = 1) {
        world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
        master = &world.CreateObject("Game Master").AddComponent<ArenaMaster>();
        master->m_Recorder = &doors;
        maze = &MakeMaze(world, t_Rows);
        BuildWalls();

        pristineData = PlayerData::Defaults(PlayerClass::HUNTER);
        pristineData.m_CharacterName = "Hunter";
        pristineData.m_HealthPoints = 4;
        pristineData.m_ActionPoints = t_ActionPoints;
        pristineData.m_KnifeDamage = 1;
        pristineData.m_WeaponName = "TestGun";
        liveData = pristineData;
        liveData.m_DefaultPlayerData = &pristineData;

        pristineWeapon.m_WeaponName = "TestGun";
        pristineWeapon.m_MaxAmmo = 4;
        pristineWeapon.m_Range = 5;
        pristineWeapon.m_DamageIndex = {5, 4, 3, 2, 1};
        liveWeapon = pristineWeapon;
        liveWeapon.m_DefaultWeaponData = &pristineWeapon;

        SmallPlayerKit kit;
        kit.name = "Hunter";
        kit.tile = t_Start;
        kit.movementMask = PlayerMovementMask();
        kit.data = &liveData;
        kit.gunMask = PlayerWeaponMask();
        kit.heartbeat = true;
        kit.doors = doors.Doors(*master);
        const auto built = BuildSmallPlayer<TestPlayer, PlayerMover>(world, kit);
        player = built.character;
        mover = built.mover;
        gun = built.gun;
        heart = built.heartbeat;
        gun->SetWeaponData(&liveWeapon);
        player->MoveDirect(t_Start);
        master->m_Player = player;
    }

    // Starts the first round: the player has its points.
    void StartRound() { master->StartRound(); }

    void BuildWalls() {
        const MazeWalls built = BuildMazeWalls(world, *maze);
        tiles = built.tiles;
        walls = built.colliders;
    }

    // An enemy on a tile, on the characters' layer, tagged "Character", marked on the grid.
    ProbeCharacter& Enemy(const std::string& t_Name, Vector2Int t_Tile, int t_Health) {
        eng::World::ConstructionScope scope(world);
        eng::GameObject& object = world.CreateObject(t_Name);
        object.SetLayer(Layers::Characters);
        object.GetTransform().SetPosition(ToWorld(t_Tile));
        eng::Collider2D& collider = object.AddComponent<eng::Collider2D>();
        collider.tag = "Character";
        object.AddComponent<eng::Rigidbody2D>();
        ProbeMover& enemyMover = object.AddComponent<ProbeMover>();
        enemyMover.m_Collider2D = &collider;
        ProbeCharacter& enemy = object.AddComponent<ProbeCharacter>();
        enemy.m_BodyMover = &enemyMover;
        enemy.m_HealthPoints = t_Health;
        enemy.m_CurrentHealthPoints = t_Health;
        enemy.m_CurrentPosition = t_Tile;
        enemy.m_ActionPoints = 1;
        enemy.m_Doors.m_GameMaster = *master;
        maze->UpdateMazePosition(TileType::CHARACTER, {0, 0}, t_Tile);
        return enemy;
    }

    // A pick-up ("Item", a trigger on the default layer) or an item box ("Collision_Interactable",
    // solid, on the interactables' layer).
    CountingItem& Item(Vector2Int t_Tile, bool t_Interactable) {
        eng::GameObject& object = world.CreateObject(t_Interactable ? "Item Box" : "Pick-up");
        object.SetLayer(t_Interactable ? Layers::Interactables : eng::kDefaultLayer);
        object.GetTransform().SetPosition(ToWorld(t_Tile));
        eng::Collider2D& collider = object.AddComponent<eng::Collider2D>();
        collider.tag = t_Interactable ? "Collision_Interactable" : "Item";
        collider.isTrigger = !t_Interactable;
        if (!t_Interactable) collider.size = {0.8f, 0.8f};
        return object.AddComponent<CountingItem>();
    }

    void Frames(int t_Count) {
        for (int i = 0; i < t_Count; ++i) world.Frame(kFrame);
    }
    void Seconds(float t_Seconds) { Frames(static_cast<int>(t_Seconds / kFrame + 0.5f)); }
    // Runs frames until the player's body stands still.
    void Settle() {
        for (int i = 0; i < 120 && mover->IsMoving(); ++i) world.Frame(kFrame);
    }
    eng::SaveStore& Store() { return world.GetService<eng::Storage>().Save(); }

    // Declared before the world, so that everything the world's objects point at outlives them.
    qmtest::TempFolder folder;
    DoorRecorder doors;
    PlayerData pristineData;
    PlayerData liveData;
    WeaponData pristineWeapon;
    WeaponData liveWeapon;
    eng::World world;
    ArenaMaster* master = nullptr;
    MazeGenerator* maze = nullptr;
    eng::Tilemap* tiles = nullptr;
    eng::TilemapCollider2D* walls = nullptr;
    PlayerMover* mover = nullptr;
    PlayerWeaponController* gun = nullptr;
    eng::AudioSource* heart = nullptr;
    TestPlayer* player = nullptr;
};

// The arena as a test fixture; tests that run a table of cases make one Arena per case instead.
class PlayerArena : public ::testing::Test, public Arena {};

}  // namespace qm::test
