/*
 * Builds enemies from their data and sets up the master with its three pools.
 * RegisterEnemyTemplates stores one build function per data asset under its template name, and
 * running that function calls BuildEnemy on a fresh root object. BuildEnemy adds the components
 * first and then links them by pointer, so their order follows who needs whom. AddEnemies creates
 * the pools without templates; those arrive later through the master's SetEnemies.
 */
#include "enemies/EnemyTemplates.hpp"

#include "core/PhysicsLayers.hpp"
#include "enemies/EnemyAnimator.hpp"
#include "enemies/EnemyData.hpp"
#include "enemies/EnemyKinds.hpp"
#include "enemies/EnemyMaster.hpp"
#include "enemies/EnemyPooler.hpp"
#include "enemies/PooledEnemy.hpp"
#include "enemies/SearchingBrain.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/fx/ParticleLibrary.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "movement/GridMover.hpp"

namespace qm {

namespace {

// Where pools and their resting entries stand: far outside every maze and off camera, so a
// resting entry never marks or frees a tile and is never seen.
constexpr eng::Vector3 kRestPosition{-64.0f, -64.0f, 0.0f};
// The car trigger is smaller than the tile so that only a car on the enemy's own tile meets it.
constexpr float kCarTriggerSize = 0.5f;
constexpr const char* kExplosionEffect = "explosion";

// Each kind becomes one component type, and a kind without rules of its own gets the plain
// EnemyCharacter.
EnemyCharacter& AddEnemyOfKind(eng::GameObject& t_Root, EnemyKind t_Kind) {
    switch (t_Kind) {
        case EnemyKind::IMP: return t_Root.AddComponent<EnemyImp>();
        case EnemyKind::SKELLY: return t_Root.AddComponent<EnemySkelly>();
        case EnemyKind::BLOATER: return t_Root.AddComponent<EnemyBloater>();
        default: return t_Root.AddComponent<EnemyCharacter>();
    }
}

EnemyPooler& AddPool(eng::World& t_World, eng::GameObject& t_Master, const char* t_Name) {
    eng::GameObject& object = t_World.CreateObject(t_Name, &t_Master);
    return object.AddComponent<EnemyPooler>();
}

}  // namespace

int EnemyLineOfSightMask() {
    return eng::LayerBit(Layers::Level) | eng::LayerBit(Layers::Characters) | eng::LayerBit(Layers::Player);
}

void BuildEnemy(eng::World& t_World, eng::GameObject& t_Root, EnemyData& t_Data) {
    eng::World::ConstructionScope scope(t_World);
    t_Root.SetLayer(Layers::Characters);
    eng::Collider2D& body = t_Root.AddComponent<eng::Collider2D>();
    // The bloater's blast finds its victims by this tag, so an enemy without it would take no
    // damage from an explosion.
    body.tag = "Character";
    t_Root.AddComponent<eng::Rigidbody2D>();
    GridMover& mover = t_Root.AddComponent<GridMover>();
    mover.m_Collider2D = &body;

    // The sensor has its own child object because a layer applies to a whole object: the body
    // stays on the characters' layer while the sensor stays out of raycasts.
    eng::GameObject& carSensor = t_World.CreateObject("Car Trigger", &t_Root);
    carSensor.SetLayer(eng::kIgnoreRaycastLayer);
    eng::Collider2D& carTrigger = carSensor.AddComponent<eng::Collider2D>();
    carTrigger.isTrigger = true;
    carTrigger.size = {kCarTriggerSize, kCarTriggerSize};

    eng::SpriteRenderer& sprite = t_Root.AddComponent<eng::SpriteRenderer>();
    const eng::AnimatorLibrary* animations = t_World.FindService<eng::AnimatorLibrary>();
    // Without an animation library the animator is still added, with null for its set, so the
    // pointers below remain valid.
    eng::Animator& animator =
        t_Root.AddComponent<eng::Animator>(animations ? animations->Find(t_Data.GetAnimationSet()) : nullptr);
    animator.SetSpriteRenderer(&sprite);
    EnemyAnimator& front = t_Root.AddComponent<EnemyAnimator>();
    front.m_ActorAnimator = &animator;
    front.m_SpriteRenderer = &sprite;
    sprite.SetSortingOrder(front.m_LivingSortOrder);

    SearchingBrain& brain = t_Root.AddComponent<SearchingBrain>();
    brain.m_LineOfSightMask = EnemyLineOfSightMask();

    // The brain exists before the enemy, so the two are linked in both directions only after this
    // line.
    EnemyCharacter& enemy = AddEnemyOfKind(t_Root, t_Data.m_Kind);
    enemy.m_ActorAnimator = &front;
    enemy.m_BodyMover = &mover;
    enemy.m_EnemyBrain = &brain;
    enemy.m_CarTrigger = &carTrigger;
    // This points at the shared asset, not at a copy, so a change to the data reaches every enemy
    // built from it.
    enemy.m_CharacterData = &t_Data;
    brain.m_EnemyCharacter = &enemy;

    // Only a bloater gets the blast object. Without a particle library the object stays empty, but
    // Explode can still switch it on.
    if (auto* bloater = dynamic_cast<EnemyBloater*>(&enemy)) {
        eng::GameObject& blast = t_World.CreateObject("Explosion", &t_Root);
        if (const eng::ParticleLibrary* effects = t_World.FindService<eng::ParticleLibrary>())
            effects->AddTo(blast, kExplosionEffect);
        blast.SetActive(false);
        bloater->m_ParticleExplosion = &blast;
    }

    PooledEnemy& entry = t_Root.AddComponent<PooledEnemy>();
    entry.m_EnemyCharacter = &enemy;
}

int RegisterEnemyTemplates(eng::World& t_World) {
    int count = 0;
    for (const auto& data : t_World.GetService<EnemyDataLibrary>().All()) {
        eng::World* world = &t_World;
        EnemyData* asset = data.get();
        // The build function keeps plain pointers to the world and the asset, so both must outlive
        // the registered template.
        t_World.RegisterTemplate(
            {asset->m_TemplateName, [world, asset](eng::GameObject& t_Root) { BuildEnemy(*world, t_Root, *asset); }});
        ++count;
    }
    return count;
}

EnemyMaster& AddEnemies(eng::World& t_World, const GameDoors& t_Doors) {
    eng::World::ConstructionScope scope(t_World);
    eng::GameObject& object = t_World.CreateObject("Enemy Master");
    object.GetTransform().SetPosition(kRestPosition);
    EnemyMaster& master = object.AddComponent<EnemyMaster>();
    master.m_BugPool = &AddPool(t_World, object, "Bug Pool");
    master.m_ZombiePool = &AddPool(t_World, object, "Zombie Pool");
    master.m_SpecialPool = &AddPool(t_World, object, "Special Pool");
    // SetDoors walks the pools to reach their entries, so it comes after all three are assigned.
    master.SetDoors(t_Doors);
    return master;
}

}  // namespace qm
