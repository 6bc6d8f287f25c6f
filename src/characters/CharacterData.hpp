#pragma once
// The designer data of one kind of character: its name, health, action points, animation set and
// clips. Enemy kinds share their data asset and never change it; the player runs on a live copy
// that upgrades write into. Applying the data to a character (Character::SetCharacterData) resets
// its health and action points from here.

#include <string>
#include <vector>

namespace eng {
struct AudioClip;
}

namespace qm {

class CharacterData {
public:
    // A list of clips to pick from; a missing list (null) and an empty list both yield no clip.
    using ClipList = std::vector<const eng::AudioClip*>;

    std::string m_CharacterName = "UNKNOWN";
    int m_HealthPoints = 4;
    int m_ActionPoints = 1;
    // The name of the animator controller installed on the character's animator.
    std::string m_AnimationSet;
    ClipList m_MovementClips;
    const eng::AudioClip* m_AttackClip = nullptr;
    ClipList m_HurtAudioClips;
    ClipList m_DeadAudioClips;

    virtual ~CharacterData() = default;

    int GetHealthPoints() const { return m_HealthPoints; }
    void SetHealthPoints(int t_HealthPoints) { m_HealthPoints = t_HealthPoints; }
    int GetActionPoints() const { return m_ActionPoints; }
    void SetActionPoints(int t_ActionPoints) { m_ActionPoints = t_ActionPoints; }
    const std::string& GetCharacterName() const { return m_CharacterName; }
    const std::string& GetAnimationSet() const { return m_AnimationSet; }

    // One clip of the list, uniformly at random when there are several; null for a missing or
    // empty list.
    static const eng::AudioClip* GetRandomClip(const ClipList* t_AudioClips);
    const eng::AudioClip* GetMoveClip() const { return GetRandomClip(&m_MovementClips); }
    const eng::AudioClip* GetHurtClip() const { return GetRandomClip(&m_HurtAudioClips); }
    const eng::AudioClip* GetDeathClip() const { return GetRandomClip(&m_DeadAudioClips); }
    const eng::AudioClip* GetAttackClip() const { return m_AttackClip; }
};

}  // namespace qm
