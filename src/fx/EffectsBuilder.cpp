/*
 * Assembles the camera rig, the combat effects and the weather from world objects and wires the
 * components to each other by plain pointers. BuildEffects runs the three builders in turn and
 * puts their results behind the doors. Looks are fetched by name from the world's libraries, and a
 * world without one of those libraries still gets its objects. Combat effects come in two forms:
 * single objects that replay when switched on, and pools filled from templates that are registered
 * in the world first.
 */
#include "fx/EffectsBuilder.hpp"

#include <string>

#include "doors/GameDoors.hpp"
#include "engine/anim/TweenLibrary.hpp"
#include "engine/fx/ParticleLibrary.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "fx/CameraEffects.hpp"
#include "fx/CameraFollower.hpp"
#include "fx/DeathEffects.hpp"
#include "fx/DitherCurtain.hpp"
#include "fx/EnvironmentEffect.hpp"
#include "fx/EnvironmentMaster.hpp"
#include "fx/MuzzleFlash.hpp"
#include "fx/ParticleEffect.hpp"
#include "fx/ParticleEffectMaster.hpp"
#include "fx/ScreenWiper.hpp"
#include "fx/SlowMotionEffect.hpp"
#include "fx/TextDamage.hpp"
#include "fx/ViewShroud.hpp"

namespace qm {

namespace {

constexpr int kGorePoolSize = 4;
constexpr int kBloodPoolSize = 6;
constexpr int kWallBreakPoolSize = 4;
constexpr int kTextPoolSize = 8;
// Damage numbers show over the dark, so a hit on an unseen enemy still reads.
constexpr int kTextSortingOrder = ViewShroud::kSortingOrder + 10;
// Under every interface canvas: the level banner reads on the covered screen.
constexpr int kCurtainSortingOrder = -1;
// Where a damage number and its icon stand in the hit character's tile (tile units from its
// centre), before the float.
constexpr Vector2 kTextNumberOffset{-0.1875f, 0.25f};
// Half a tile to the right of the number (0.3125 + 0.1875 = 0.5) and at the same height, so the
// two stand side by side.
constexpr Vector2 kTextIconOffset{0.3125f, 0.25f};
// Where pooled effects wait, far outside any maze.
constexpr Vector3 kRestPosition{-64.0f, -64.0f, 0.0f};

// Gives null when the world has no sprite library; callers store the result as it comes and
// building goes on.
const eng::Sprite* FindSprite(const eng::World& t_World, const std::string& t_Name) {
    const eng::SpriteLibrary* sprites = t_World.FindService<eng::SpriteLibrary>();
    return sprites ? sprites->Find(t_Name) : nullptr;
}

// Returns the settings by value, so callers change playOnEnable on their own copy and the
// library's preset stays as it was. Without a particle library they get default settings.
eng::ParticleSettings Preset(const eng::World& t_World, const std::string& t_Name) {
    const eng::ParticleLibrary* presets = t_World.FindService<eng::ParticleLibrary>();
    return presets ? presets->Get(t_Name) : eng::ParticleSettings{};
}

// An effect object that replays each time it is switched on; built switched off.
eng::GameObject& MakeReplayed(eng::World& t_World, eng::GameObject& t_Parent, const char* t_Name,
                              const std::string& t_Preset) {
    eng::GameObject& object = t_World.CreateObject(t_Name, &t_Parent);
    eng::ParticleSettings settings = Preset(t_World, t_Preset);
    // Overrides whatever the preset says, because switching the object on has to be enough to
    // start it: MuzzleFlash::PlayFlash never calls Play.
    settings.playOnEnable = true;
    object.AddComponent<eng::ParticleSystem>(settings);
    object.GetTransform().SetPosition(kRestPosition);
    object.SetActive(false);
    return object;
}

// The holder with the ParticleEffect component stays active and only its child is built switched
// off. On one shared object, switching the particles off would take the component with them.
ParticleEffect& MakeSingle(eng::World& t_World, eng::GameObject& t_Parent, const char* t_Name,
                           const std::string& t_Preset) {
    eng::GameObject& holder = t_World.CreateObject(t_Name, &t_Parent);
    ParticleEffect& effect = holder.AddComponent<ParticleEffect>();
    effect.m_ParticleEffect = &MakeReplayed(t_World, holder, "Particles", t_Preset);
    return effect;
}

ParticleEffectPool& MakeEffectPool(eng::World& t_World, eng::GameObject& t_Parent, const std::string& t_Template,
                                   const std::string& t_Preset, int t_Size) {
    eng::World* world = &t_World;
    // The builder keeps the preset name by copy, since the string passed in may be a temporary
    // that ends with the call, while the template can be built later. The world is kept as a
    // pointer and has to outlive the template.
    t_World.RegisterTemplate({t_Template, [world, t_Preset](eng::GameObject& t_Root) {
                                  eng::ParticleSettings settings = Preset(*world, t_Preset);
                                  settings.playOnEnable = true;
                                  t_Root.AddComponent<eng::ParticleSystem>(settings);
                                  t_Root.AddComponent<PooledParticleEffect>();
                              }});
    ParticleEffectPool& pool = t_World.CreateObject(t_Template + " Pool", &t_Parent).AddComponent<ParticleEffectPool>();
    // The template must be registered by now, as it is looked up by name; each pool therefore
    // needs a template name of its own.
    pool.CreatePool(t_World.FindTemplate(t_Template), t_Size);
    pool.ResetPool();
    return pool;
}

// Builds one damage number under the template's root. TextDamage sits on the root, the tween is
// attached to the "Float" child, and the number and icon hang below that child, so they rise
// together and keep their offsets while the root's own position is left alone.
void BuildDamageText(eng::World& t_World, eng::GameObject& t_Root) {
    TextDamage& text = t_Root.AddComponent<TextDamage>();
    eng::GameObject& floating = t_World.CreateObject("Float", &t_Root);
    if (eng::TweenLibrary* tweens = t_World.FindService<eng::TweenLibrary>())
        text.m_TextAnimation = &tweens->AddTo(floating, "effects/FloatUp");
    // The number over the top of the character who was hit, the kind of hit to its right, both
    // inside its own tile: the float lifts them two pixels, so a neighbour is never covered.
    eng::GameObject& number = t_World.CreateObject("Number", &floating);
    number.GetTransform().SetLocalPosition({kTextNumberOffset.x, kTextNumberOffset.y, 0.0f});
    text.m_TextSpriteRenderer = &number.AddComponent<eng::SpriteRenderer>();
    eng::GameObject& icon = t_World.CreateObject("Type", &floating);
    icon.GetTransform().SetLocalPosition({kTextIconOffset.x, kTextIconOffset.y, 0.0f});
    text.m_DamageTypeRenderer = &icon.AddComponent<eng::SpriteRenderer>();
    for (eng::SpriteRenderer* renderer : {text.m_TextSpriteRenderer, text.m_DamageTypeRenderer})
        renderer->SetSortingOrder(kTextSortingOrder);
    if (const eng::SpriteLibrary* sprites = t_World.FindService<eng::SpriteLibrary>())
        text.m_TextSprites = sprites->Frames("fx/damage_numbers");
    text.m_SkipTurnSprite = FindSprite(t_World, "fx/skip_turn");
    text.m_MeleeSprite = FindSprite(t_World, "fx/damage_melee");
    text.m_RangedSprite = FindSprite(t_World, "fx/damage_ranged");
}

// Pool and master share one object. The template comes first because CreatePool receives it from
// FindTemplate, and the pool is filled before the master gets its pointer.
TextDamageMaster& MakeTextDamage(eng::World& t_World, eng::GameObject& t_Parent) {
    eng::World* world = &t_World;
    t_World.RegisterTemplate({"Damage Text", [world](eng::GameObject& t_Root) { BuildDamageText(*world, t_Root); }});
    eng::GameObject& object = t_World.CreateObject("Text Damage Master", &t_Parent);
    TextObjectPool& pool = object.AddComponent<TextObjectPool>();
    pool.CreatePool(t_World.FindTemplate("Damage Text"), kTextPoolSize);
    pool.ResetPool();
    TextDamageMaster& master = object.AddComponent<TextDamageMaster>();
    master.m_TextObjectPool = &pool;
    return master;
}

MuzzleFlash& MakeMuzzleFlash(eng::World& t_World, eng::GameObject& t_Parent) {
    eng::GameObject& object = t_World.CreateObject("Muzzle Flash", &t_Parent);
    MuzzleFlash& flash = object.AddComponent<MuzzleFlash>();
    // The slot in m_Flashes comes from the enum value, not from the order of this table, so
    // entries may be reordered. A further kind also needs kFlashTypes raised, or its index runs
    // past the array. The preset name doubles as the object's name.
    const std::pair<FlashType, const char*> kinds[] = {{FlashType::PISTOL, "muzzle_flash"},
                                                       {FlashType::SHOTGUN, "muzzle_flash_shotgun"},
                                                       {FlashType::RIFLE, "muzzle_flash_rifle"},
                                                       {FlashType::SMG, "muzzle_flash_smg"}};
    for (const auto& [type, preset] : kinds)
        flash.m_Flashes[static_cast<std::size_t>(type)] = &MakeReplayed(t_World, object, preset, preset);
    return flash;
}

EnvironmentEffect& MakeWeather(eng::World& t_World, eng::GameObject& t_Parent, const char* t_Name,
                               const std::string& t_Preset) {
    eng::GameObject& object = t_World.CreateObject(t_Name, &t_Parent);
    eng::ParticleSettings settings = Preset(t_World, t_Preset);
    // The run controller starts the week's weather; the others stay still.
    settings.playOnEnable = false;
    // The effect is added before its particle system, so the pointer is set here by hand instead
    // of relying on the lookup in EnvironmentEffect::Awake.
    EnvironmentEffect& effect = object.AddComponent<EnvironmentEffect>();
    effect.m_ParticleEffects = &object.AddComponent<eng::ParticleSystem>(settings);
    return effect;
}

// Following moves the rig while the shake tween works on the child lens alone, so neither
// overwrites the other's position. Without effects the function returns once the lens is ready,
// and shake, slow motion and wiper are not set.
CameraEffects& MakeCamera(eng::World& t_World, GameDoors& t_Doors, bool t_WithEffects) {
    eng::GameObject& rig = t_World.CreateObject("Main Camera");
    CameraFollower& follower = rig.AddComponent<CameraFollower>();
    CameraEffects& effects = rig.AddComponent<CameraEffects>();
    effects.m_CameraFollower = &follower;

    // The lens shakes inside the followed rig.
    eng::GameObject& lens = t_World.CreateObject("Camera Lens", &rig);
    eng::Camera& camera = lens.AddComponent<eng::Camera>();
    camera.SetPixelPerfect(true);
    camera.SetBackground(0);
    if (!t_WithEffects) return effects;
    if (eng::TweenLibrary* tweens = t_World.FindService<eng::TweenLibrary>())
        effects.m_CameraShake = &tweens->AddTo(lens, "camera/Shake");

    SlowMotionEffect& slow = rig.AddComponent<SlowMotionEffect>();
    slow.m_GameMaster = t_Doors.m_GameMaster;
    effects.m_SlowMotion = &slow;

    // The wiper stands outside the rig, so following and shake do not move it. The curtain is its
    // child and can be switched off while the wiper stays active.
    eng::GameObject& wiperObject = t_World.CreateObject("Screen Wiper");
    ScreenWiper& wiper = wiperObject.AddComponent<ScreenWiper>();
    eng::GameObject& curtainObject = t_World.CreateObject("Dither Curtain", &wiperObject);
    DitherCurtain& curtain = curtainObject.AddComponent<DitherCurtain>();
    curtain.SetSortingOrder(kCurtainSortingOrder);
    // The curtain's default offset of 0 covers the whole picture, so it takes the wiper's left
    // position from the start.
    curtain.m_Offset = wiper.m_LeftPosition;
    curtainObject.SetActive(false);
    wiper.m_DitherSprite = &curtain;
    effects.m_ScreenWiper = &wiper;
    return effects;
}

ParticleEffectMaster& MakeParticles(eng::World& t_World) {
    eng::GameObject& object = t_World.CreateObject("Particle Effect Master");
    ParticleEffectMaster& master = object.AddComponent<ParticleEffectMaster>();
    master.m_MuzzleFlasher = &MakeMuzzleFlash(t_World, object);
    master.m_ShellEffect = &MakeSingle(t_World, object, "Shell Effect", "shell_eject");
    master.m_SlashEffect = &MakeSingle(t_World, object, "Slash Effect", "slash");
    master.m_GoreEffectPool = &MakeEffectPool(t_World, object, "Gore Effect", "gore", kGorePoolSize);
    master.m_BloodEffectPool = &MakeEffectPool(t_World, object, "Blood Effect", "blood", kBloodPoolSize);
    master.m_WallBreakEffectPool =
        &MakeEffectPool(t_World, object, "Wall Break Effect", "wall_break", kWallBreakPoolSize);
    master.m_TextDamageMaster = &MakeTextDamage(t_World, object);
    return master;
}

// The shroud gets no masks here: EnvironmentMaster::FollowPlayer hands them over once it sees the
// run's player. All four kinds of weather are built at once and none plays until it is chosen by
// environment type.
EnvironmentMaster& MakeEnvironment(eng::World& t_World, GameDoors& t_Doors) {
    eng::GameObject& object = t_World.CreateObject("Environment Master");
    EnvironmentMaster& master = object.AddComponent<EnvironmentMaster>();
    master.m_GameMaster = t_Doors.m_GameMaster;
    master.m_CityEffects = &MakeWeather(t_World, object, "City Weather", "rain");
    master.m_ForestEffects = &MakeWeather(t_World, object, "Forest Weather", "leaves");
    master.m_TundraEffects = &MakeWeather(t_World, object, "Tundra Weather", "snow");
    master.m_DesertEffects = &MakeWeather(t_World, object, "Desert Weather", "sand");

    master.m_ViewShroud = &t_World.CreateObject("View Shroud", &object).AddComponent<ViewShroud>();
    eng::GameObject& death = t_World.CreateObject("Death Effects", &object);
    DeathEffects& effects = death.AddComponent<DeathEffects>();
    // A child of the object with DeathEffects, so the light can go on and off without switching
    // off the component that moves it.
    eng::GameObject& deathMask = t_World.CreateObject("Death View", &death);
    deathMask.AddComponent<eng::SpriteMask>(FindSprite(t_World, "masks/death"));
    deathMask.SetActive(false);
    effects.m_DeathMask = &deathMask;
    master.m_DeathEffects = &effects;
    return master;
}

}  // namespace

// The camera is built in either mode, so its door is set before the early return. The game
// master's door is read during the build and must already be set. The returned pointers refer to
// components on the world's objects and must not be used after those objects are destroyed.
SceneEffects BuildEffects(eng::World& t_World, GameDoors& t_Doors, bool t_WithEffects) {
    SceneEffects built;
    built.camera = &MakeCamera(t_World, t_Doors, t_WithEffects);
    built.follower = built.camera->m_CameraFollower;
    t_Doors.m_CameraEffects = *built.camera;
    if (!t_WithEffects) return built;
    built.particles = &MakeParticles(t_World);
    built.environment = &MakeEnvironment(t_World, t_Doors);
    t_Doors.m_ParticleEffects = *built.particles;
    t_Doors.m_EnvironmentMaster = *built.environment;
    return built;
}

}  // namespace qm
