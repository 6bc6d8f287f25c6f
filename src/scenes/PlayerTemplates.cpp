/*
 * Assembles a player object, with its physics, movement, gun, sounds, view mask, animation and
 * controls, from the data of one class. RegisterPlayerTemplates stores one builder per class under
 * a name, and nothing is built until a template is run on a root object. BuildPlayer then adds the
 * parts first and the RangedPlayer near the end, because that component is handed pointers to the
 * parts made before it. Sprites, animations and clips are optional here: without their libraries
 * the parts are still created.
 */
#include "scenes/PlayerTemplates.hpp"

#include "characters/PlayerData.hpp"
#include "characters/RangedAnimator.hpp"
#include "characters/RangedPlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "fx/AimMarkers.hpp"
#include "input/PlayerControls.hpp"
#include "movement/PlayerMover.hpp"
#include "weapons/PlayerWeaponController.hpp"
#include "weapons/WeaponLibrary.hpp"

namespace qm {

namespace {

constexpr const char* kHeartBeatClip = "sfx/heartbeat";
constexpr const char* kSkipTurnClip = "sfx/skip_turn";

}  // namespace

// Interactables count for steps but are left out of PlayerWeaponMask, so the two masks differ by
// just that layer.
int PlayerMovementMask() {
    return eng::LayerBit(Layers::Level) | eng::LayerBit(Layers::Characters) | eng::LayerBit(Layers::Interactables);
}

int PlayerWeaponMask() { return eng::LayerBit(Layers::Level) | eng::LayerBit(Layers::Characters); }

// The name is the key a template is registered under. A class without its own case falls through
// to "Survivor", so a new one needs a case here to get a distinct name.
std::string PlayerTemplateName(PlayerClass t_Class) {
    switch (t_Class) {
        case PlayerClass::ASSAULT: return "Assault";
        case PlayerClass::HUNTER: return "Hunter";
        default: return "Survivor";
    }
}

void BuildPlayer(eng::World& t_World, eng::GameObject& t_Root, PlayerClass t_Class) {
    // The player keeps the address of this data, not a copy, so the library entry must outlive it.
    PlayerData& data = t_World.GetService<PlayerDataLibrary>().Live(t_Class);
    WeaponData* weapon = t_World.GetService<WeaponLibrary>().Live(data.m_WeaponName);
    const eng::AudioLibrary* clips = t_World.FindService<eng::AudioLibrary>();
    // Gives null when there is no audio library, so the sources and clip fields below may be left
    // without a sound.
    const auto clip = [clips](const char* t_Name) { return clips ? clips->Find(t_Name) : nullptr; };

    t_Root.SetLayer(Layers::Player);
    eng::Collider2D& collider = t_Root.AddComponent<eng::Collider2D>();
    collider.tag = "Player";
    t_Root.AddComponent<eng::Rigidbody2D>();

    PlayerMover& mover = t_Root.AddComponent<PlayerMover>();
    mover.m_MovementCollisionMask = PlayerMovementMask();
    mover.m_Collider2D = &collider;

    // One source serves both the gun's sound and the player's voice.
    eng::AudioSource& voice = t_Root.AddComponent<eng::AudioSource>();
    PlayerWeaponController& gun = t_Root.AddComponent<PlayerWeaponController>();
    gun.m_WeaponMask = PlayerWeaponMask();
    gun.m_WeaponSound = &voice;
    gun.SetWeaponData(weapon);

    // The heartbeat sits on a child with its own source, so its loop and mute settings leave the
    // voice source alone.
    eng::GameObject& heart = t_World.CreateObject("Heartbeat", &t_Root);
    eng::AudioSource& heartBeat = heart.AddComponent<eng::AudioSource>();
    heartBeat.SetClip(clip(kHeartBeatClip));
    heartBeat.SetLoop(true);
    // Always beating, heard only at the last health point.
    heartBeat.SetMute(true);
    heartBeat.SetPlayOnAwake(true);

    eng::GameObject& view = t_World.CreateObject("Field Of View", &t_Root);
    eng::SpriteMask& mask = view.AddComponent<eng::SpriteMask>();
    if (const eng::SpriteLibrary* sprites = t_World.FindService<eng::SpriteLibrary>())
        mask.SetSprite(sprites->Find(data.GetFieldOfViewSprite()));

    // The body's picture: the class's animation set on the animator, driven through the front.
    eng::SpriteRenderer& sprite = t_Root.AddComponent<eng::SpriteRenderer>();
    const eng::AnimatorLibrary* animations = t_World.FindService<eng::AnimatorLibrary>();
    eng::Animator& animator =
        t_Root.AddComponent<eng::Animator>(animations ? animations->Find(data.GetAnimationSet()) : nullptr);
    animator.SetSpriteRenderer(&sprite);
    RangedAnimator& front = t_Root.AddComponent<RangedAnimator>();
    front.m_ActorAnimator = &animator;
    front.m_SpriteRenderer = &sprite;
    // The order comes from the animator front, so this has to follow its creation.
    sprite.SetSortingOrder(front.m_LivingSortOrder);

    RangedPlayer& player = t_Root.AddComponent<RangedPlayer>();
    player.m_ActorAnimator = &front;
    player.m_CharacterData = &data;
    player.m_BodyMover = &mover;
    player.m_WeaponController = &gun;
    player.m_VoiceSource = &voice;
    player.m_HeartBeatSource = &heartBeat;
    player.m_SpriteMask = &mask;
    player.m_SkipTurnClip = clip(kSkipTurnClip);
    player.m_CharacterController2D = &AttachPlayerControls(t_Root);
    AttachAimMarkers(t_World, player);
}

void RegisterPlayerTemplates(eng::World& t_World) {
    for (const PlayerClass type : {PlayerClass::SURVIVOR, PlayerClass::ASSAULT, PlayerClass::HUNTER}) {
        // The builder runs after this function has returned, so it captures a pointer to the world
        // and its own copy of the class; the world must outlive the template.
        eng::World* world = &t_World;
        t_World.RegisterTemplate(
            {PlayerTemplateName(type), [world, type](eng::GameObject& t_Root) { BuildPlayer(*world, t_Root, type); }});
    }
}

}  // namespace qm
