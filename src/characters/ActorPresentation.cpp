// The presentation hooks of actors and characters, kept in one place: the damage number, the
// sounds, the animator front and the particle effects. Each one forwards to its facility; until a
// facility exists in the game, the hook does nothing and the rules carry on without it.

#include "characters/Actor.hpp"
#include "characters/AnimatedActor.hpp"
#include "characters/Character.hpp"

namespace qm {

void Actor::ShowDamageText(int, DamageType, Vector3) {}
void Actor::PlaySoundPitchShift(const eng::AudioClip*, float) {}
void Actor::PlaySoundPitchShiftDelayed(const eng::AudioClip*) {}
void Actor::PlaySoundDelayed(const eng::AudioClip*) {}

void AnimatedActor::AnimatorRequestDeath() {}
void AnimatedActor::AnimatorRequestHide() {}
void AnimatedActor::AnimatorPlay(const std::string&) {}
void AnimatedActor::AnimatorPlayDirected(const std::string&, Vector2) {}
void AnimatedActor::AnimatorPlayWalk(Vector2) {}
void AnimatedActor::AnimatorPlayIdle(Vector2) {}
void AnimatedActor::AnimatorSetAnimationSet(const std::string&) {}

void Character::RequestBloodEffect(Vector2, Vector2) {}
void Character::RequestGoreEffect(Vector2) {}

}  // namespace qm
