#pragma once
// Everything on the maze grid that has health and can die: the player, the enemies. An actor
// owns its health, its death mark, the tile it stands on and the tile it came from, and its two
// save entries in the `Actors` file (position and health, keyed by its object's name, which is
// unique and stable: pooled enemies carry their pool's numbered names).
//
// Presentation the actor asks for (the damage number, its sounds) goes through the protected
// hooks below, which call the particle and sound doors; with those doors left as their null
// objects the rules run, and are tested, without any effect or sound in the scene.

#include <string>

#include "core/DebugObject.hpp"
#include "core/SaveFiles.hpp"
#include "doors/GameDoors.hpp"
#include "doors/GameTypes.hpp"
#include "doors/ISaveable.hpp"

namespace eng {
struct AudioClip;
class SaveStore;
}  // namespace eng

namespace qm {

class SoundEntity;

class Actor : public DebugObject, public ISaveable {
public:
    // The save file of the actors' entries.
    static constexpr const char* kActorsFile = SaveFiles::kActors;

    std::string m_ActorName;
    // The subsystems this actor calls: handed over by whoever spawns it (the run controller for
    // the player, the enemy master for enemies); each door is its null object until then.
    GameDoors m_Doors;
    int m_HealthPoints = 4;
    // Damage may take it below zero; there is no floor.
    int m_CurrentHealthPoints = 4;
    bool m_Dead = false;
    SoundEntity* m_ActorSound = nullptr;
    Vector2Int m_PreviousPosition{0, 0};
    // (0, 0) is a corner of the outer wall: an actor there has not been placed yet.
    Vector2Int m_CurrentPosition{0, 0};

    // The tiles the actor stands on and came from: a square around its tile, a dotted line from
    // the tile it left. Nothing for an actor not yet placed or dead.
    void DrawDebugView(DebugCanvas& t_Canvas) const override;

    virtual void TakeDamage(int t_Damage, DamageType t_Type);
    virtual void Kill();
    virtual bool AddHealth(int t_HealAmount);
    virtual bool Heal();
    virtual void Die();
    // Reads the stored Actors file. A damaged file or a missing key throws eng::SaveError, which
    // the resume turns into its broken-save handling.
    void LoadState() override;
    void DeleteState() override;
    // Caches position and health, or removes both keys when the health is 0 or less.
    void CacheState() override;

    const std::string& GetActorName() const { return m_ActorName; }
    // The current health, not the maximum.
    int GetHealthPoints() const { return m_CurrentHealthPoints; }
    bool IsDead() const { return m_Dead; }
    void SetHealth(int t_Health);

    // The save keys of this actor: its object's name + "_Position" / "_Health".
    std::string PositionKey() const;

    // Hands the actor (and, in derived classes, its parts) the doors it calls.
    virtual void SetDoors(const GameDoors& t_Doors) { m_Doors = t_Doors; }
    const GameDoors& Doors() const { return m_Doors; }
    std::string HealthKey() const;

protected:
    // The run's save store: the save store of this world's Storage service.
    eng::SaveStore& SaveStoreOfRun() const;
    // Moves the maze's occupancy mark (see MazeGenerator::UpdateMazePosition); nothing without a maze.
    static void UpdateMazePosition(TileType t_Type, Vector2Int t_Previous, Vector2Int t_Current);
    // Whether the maze in play holds t_Type on the tile; false without a maze or off the grid.
    static bool MazeTileIs(Vector2Int t_Tile, TileType t_Type);

    // Presentation hooks: the damage number goes to the particle door, the clips to the sound
    // door (pitch-shifted, delayed, at a volume). A derived class or a test may observe them.
    virtual void ShowDamageText(int t_Damage, DamageType t_Type, Vector3 t_Position);
    virtual void PlaySoundPitchShift(const eng::AudioClip* t_Clip, float t_VolumeScale);
    virtual void PlaySoundPitchShiftDelayed(const eng::AudioClip* t_Clip);
    virtual void PlaySoundDelayed(const eng::AudioClip* t_Clip);
};

}  // namespace qm
