// The presentation hooks of actors and characters, kept in one place: the damage number, the
// sounds, the animator front and the particle effects. Each one forwards to its door (or to the
// animator front); a door the actor was not given is its null object, and the rules carry on
// without it. An actor without an animator front (a test double, a template built without
// drawing) draws nothing.

#include "characters/Actor.hpp"
#include "characters/AnimatedActor.hpp"
#include "characters/Character.hpp"
#include "characters/CharacterAnimator.hpp"
#include "characters/PlayerCharacter.hpp"

namespace qm {

void Actor::ShowDamageText(int t_Damage, DamageType t_Type, Vector3 t_Position) {
    m_Doors.m_ParticleEffects->RequestTextDamage(t_Position, t_Damage, t_Type);
}
void Actor::PlaySoundPitchShift(const eng::AudioClip* t_Clip, float t_VolumeScale) {
    m_Doors.m_SoundMaster->PlaySound(t_Clip, SoundPlay{.m_PitchShift = true, .m_VolumeScale = t_VolumeScale});
}
void Actor::PlaySoundPitchShiftDelayed(const eng::AudioClip* t_Clip) {
    m_Doors.m_SoundMaster->PlaySound(t_Clip, SoundPlay{.m_PitchShift = true, .m_Delayed = true});
}
void Actor::PlaySoundDelayed(const eng::AudioClip* t_Clip) {
    m_Doors.m_SoundMaster->PlaySound(t_Clip, SoundPlay{.m_Delayed = true});
}

void AnimatedActor::AnimatorRequestDeath() {
    if (m_ActorAnimator) m_ActorAnimator->RequestDeathAnimation();
}
void AnimatedActor::AnimatorRequestHide() {
    if (m_ActorAnimator) m_ActorAnimator->RequestHide();
}
void AnimatedActor::AnimatorPlay(const std::string& t_AnimName) {
    if (m_ActorAnimator) m_ActorAnimator->PlayAnimation(t_AnimName);
}
void AnimatedActor::AnimatorPlayDirected(const std::string& t_AnimName, Vector2 t_Direction) {
    if (m_ActorAnimator) m_ActorAnimator->PlayDirectionAnimation(t_AnimName, t_Direction);
}
// A plain actor front has no walk or idle of its own; it plays the same states by name.
void AnimatedActor::AnimatorPlayWalk(Vector2 t_Direction) {
    if (auto* front = dynamic_cast<CharacterAnimator*>(m_ActorAnimator)) return front->PlayWalkAnimation(t_Direction);
    if (m_ActorAnimator) m_ActorAnimator->PlayDirectionAnimation(CharacterAnimator::kWalkPrefix, t_Direction);
}
void AnimatedActor::AnimatorPlayIdle(Vector2 t_Direction) {
    if (auto* front = dynamic_cast<CharacterAnimator*>(m_ActorAnimator)) return front->PlayIdleAnimation(t_Direction);
    if (m_ActorAnimator) m_ActorAnimator->PlayDirectionAnimation(CharacterAnimator::kIdlePrefix, t_Direction);
}
void AnimatedActor::AnimatorSetAnimationSet(const std::string& t_AnimationSet) {
    if (m_ActorAnimator) m_ActorAnimator->SetRuntimeAnimationController(t_AnimationSet);
}

void PlayerCharacter::AnimatorClearDeath() {
    if (m_ActorAnimator) m_ActorAnimator->Revive();
}

void Character::RequestBloodEffect(Vector2 t_Position, Vector2 t_Direction) {
    m_Doors.m_ParticleEffects->RequestBloodEffect(t_Position, t_Direction);
}
void Character::RequestGoreEffect(Vector2 t_Position) { m_Doors.m_ParticleEffects->RequestGoreEffect(t_Position); }

void AnimatedActor::SetDoors(const GameDoors& t_Doors) {
    Actor::SetDoors(t_Doors);
    if (m_ActorAnimator) m_ActorAnimator->m_GameMaster = t_Doors.m_GameMaster;
}

}  // namespace qm
