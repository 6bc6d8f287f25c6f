#pragma once
// Test doubles for the character model: a character whose turns can be scripted and whose
// presentation requests (animations, sounds, effects, damage numbers) are written down, so a test
// can see what the rules asked for without any animator, sound or effect in the scene.

#include <functional>
#include <string>
#include <vector>

#include "characters/Character.hpp"
#include "doors/IGameMaster.hpp"
#include "engine/scene/World.hpp"
#include "movement/GridMover.hpp"

namespace qm::test {

inline std::string Text(Vector2 t_Vector) {
    return std::string("(")
        .append(std::to_string(static_cast<int>(t_Vector.x)))
        .append(", ")
        .append(std::to_string(static_cast<int>(t_Vector.y)))
        .append(")");
}

class ProbeCharacter : public Character {
public:
    // Every turn start of every probe sharing the journal, by object name.
    std::vector<std::string>* m_TurnJournal = nullptr;
    // What the character does when its turn starts; nothing (waits) when unset.
    std::function<void(ProbeCharacter&)> m_OnTurn;
    // Behaves like the player's action-point query: with no points and no round running, the
    // run controller's recovery step runs first.
    bool m_PlayerQuery = false;

    std::vector<std::string> m_Animations;
    std::vector<std::string> m_Sounds;
    std::vector<std::string> m_Effects;
    std::vector<int> m_DamageTexts;

    void StartTurn() override {
        Character::StartTurn();
        if (m_TurnJournal) m_TurnJournal->push_back(GetGameObject().Name());
        if (m_OnTurn) m_OnTurn(*this);
    }
    bool HasActionPoints() override {
        IGameMaster& run = *Doors().m_GameMaster;
        if (m_PlayerQuery && m_CurrentActionPoints <= 0 && !run.IsRoundInProgress()) run.DumbCheck();
        return Character::HasActionPoints();
    }

    bool Animated(const std::string& t_Entry) const {
        for (const std::string& a : m_Animations)
            if (a == t_Entry) return true;
        return false;
    }

protected:
    void ShowDamageText(int t_Damage, DamageType, Vector3) override { m_DamageTexts.push_back(t_Damage); }
    void PlaySoundPitchShift(const eng::AudioClip*, float t_Volume) override {
        m_Sounds.push_back("pitch " + std::to_string(t_Volume).substr(0, 4));
    }
    void PlaySoundPitchShiftDelayed(const eng::AudioClip*) override { m_Sounds.push_back("pitch delayed"); }
    void AnimatorRequestDeath() override { m_Animations.push_back("Death"); }
    void AnimatorRequestHide() override { m_Animations.push_back("Hide"); }
    void AnimatorPlay(const std::string& t_Name) override { m_Animations.push_back(t_Name); }
    void AnimatorPlayDirected(const std::string& t_Name, Vector2 t_Direction) override {
        m_Animations.push_back(t_Name + " " + Text(t_Direction));
    }
    void AnimatorPlayWalk(Vector2 t_Direction) override { m_Animations.push_back("Walk " + Text(t_Direction)); }
    void AnimatorPlayIdle(Vector2 t_Direction) override { m_Animations.push_back("Idle " + Text(t_Direction)); }
    void AnimatorSetAnimationSet(const std::string& t_Set) override { m_Animations.push_back("Set " + t_Set); }
    void RequestBloodEffect(Vector2, Vector2 t_Direction) override {
        m_Effects.push_back("Blood " + Text(t_Direction));
    }
    void RequestGoreEffect(Vector2) override { m_Effects.push_back("Gore"); }
};

// A mover that writes down the punch tweens it restarts.
class ProbeMover : public GridMover {
public:
    std::vector<std::string> m_Punches;

protected:
    void RestartPunchTween(const std::string& t_Id) override {
        m_Punches.push_back(t_Id);
        GridMover::RestartPunchTween(t_Id);
    }
};

// Builds a character object with a probe mover, wired before anything wakes. Like an enemy the
// enemy master spawns, it is handed the scene's run controller, when there is one.
inline ProbeCharacter& MakeCharacter(eng::World& t_World, const std::string& t_Name, Vector2Int t_Tile = {0, 0},
                                     int t_ActionPoints = 1) {
    eng::World::ConstructionScope scope(t_World);
    eng::GameObject& object = t_World.CreateObject(t_Name);
    object.GetTransform().SetPosition(ToWorld(t_Tile));
    ProbeMover& mover = object.AddComponent<ProbeMover>();
    ProbeCharacter& character = object.AddComponent<ProbeCharacter>();
    character.m_BodyMover = &mover;
    character.m_ActionPoints = t_ActionPoints;
    character.m_CurrentPosition = t_Tile;
    if (IGameMaster* run = t_World.FindObjectOfType<IGameMaster>()) character.m_Doors.m_GameMaster = *run;
    return character;
}

inline ProbeMover& MoverOf(ProbeCharacter& t_Character) { return *static_cast<ProbeMover*>(t_Character.m_BodyMover); }

}  // namespace qm::test
