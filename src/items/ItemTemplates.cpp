/*
 * Builds the item objects in code: templates for the three pooled kinds, and one tree holding the
 * master, its pools and the single items. BuildItemMaster makes sure the templates are registered,
 * fills the pools from them, builds the gas can, upgrade and car in place, and links the can to
 * the car. Only then does it hand out the doors and reset everything. The builders share one
 * pattern: a collider that starts switched off, the item component with its fields wired, then the
 * picture.
 */
#include "items/ItemTemplates.hpp"

#include <string>

#include "core/DrawOrder.hpp"
#include "core/PhysicsLayers.hpp"
#include "core/RestPosition.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "items/CarItem.hpp"
#include "items/ItemBox.hpp"
#include "items/ItemMaster.hpp"

namespace qm {

namespace {

// Loot just out of a box cannot be touched at once: the player sees it rise first.
constexpr float kLootSpawnDelay = 0.6f;
// Pick-ups are a little smaller than their tile, so a neighbour's body never brushes them.
constexpr Vector2 kPickupSize{0.8f, 0.8f};

// Gives null when the world has no audio library, so items can still be built without one.
const eng::AudioClip* Clip(eng::World& t_World, const char* t_Name) {
    const eng::AudioLibrary* clips = t_World.FindService<eng::AudioLibrary>();
    return clips ? clips->Find(t_Name) : nullptr;
}

// The picture of an item on t_Object: the renderer and the kind's state machine.
void AddPicture(eng::World& t_World, eng::GameObject& t_Object, Item& t_Item, const std::string& t_Controller,
                eng::SpriteRenderer* t_Renderer = nullptr) {
    // The car passes in the renderer of its "Body" child, so its picture sits on the child while
    // the animator sits on the root. The other kinds get a new renderer on the root itself.
    eng::SpriteRenderer& sprite = t_Renderer ? *t_Renderer : t_Object.AddComponent<eng::SpriteRenderer>();
    sprite.SetSortingOrder(DrawOrder::kItem);
    const eng::AnimatorLibrary* animations = t_World.FindService<eng::AnimatorLibrary>();
    // The animator is added even without an animation library, then with a null controller, so
    // m_ItemAnimator being set does not prove that an animation can run. ItemBox::UseItem checks
    // the current state for that reason.
    eng::Animator& animator =
        t_Object.AddComponent<eng::Animator>(animations ? animations->Find(t_Controller) : nullptr);
    animator.SetSpriteRenderer(&sprite);
    t_Item.m_ItemAnimator = &animator;
    t_Item.m_ItemRenderer = &sprite;
}

// The sound of using each kind of item.
const char* UsedClipOf(ItemType t_Type) {
    switch (t_Type) {
        case ItemType::HEALTH: return "sfx/items/health_used";
        case ItemType::AMMO: return "sfx/items/ammo_used";
        case ItemType::UPGRADE: return "sfx/items/upgrade_used";
        case ItemType::GASCAN: return "sfx/items/gascan_used";
        case ItemType::ITEMBOX: return "sfx/items/itembox_open";
        case ItemType::CAR: return "sfx/items/car_drive";
        default: return "";
    }
}

// T must derive from TriggerEnterItem, which owns m_SpawnDelayTime. The references handed out to
// the item point at components of the same object, so they share its lifetime.
template <class T>
T& BuildPickup(eng::World& t_World, eng::GameObject& t_Root, ItemType t_Type, const std::string& t_Controller,
               float t_SpawnDelay) {
    t_Root.SetLayer(eng::kDefaultLayer);
    eng::Collider2D& collider = t_Root.AddComponent<eng::Collider2D>();
    collider.tag = "Item";
    collider.isTrigger = true;
    collider.size = kPickupSize;
    // Off until the item is in play, so one still waiting in its pool cannot be touched.
    collider.SetEnabled(false);
    T& item = t_Root.AddComponent<T>();
    item.m_ItemType = t_Type;
    item.m_ItemCollider = &collider;
    item.m_SpawnDelayTime = t_SpawnDelay;
    item.m_ItemUsedClip = Clip(t_World, UsedClipOf(t_Type));
    AddPicture(t_World, t_Root, item, t_Controller);
    return item;
}

void BuildItemBox(eng::World& t_World, eng::GameObject& t_Root) {
    t_Root.SetLayer(Layers::Interactables);
    eng::Collider2D& collider = t_Root.AddComponent<eng::Collider2D>();
    // Not made a trigger, unlike the pick-ups, because the box is opened by walking into it. Its
    // size is left at the collider's default.
    collider.tag = "Collision_Interactable";
    collider.SetEnabled(false);
    // The loot point. ItemBox::SpawnItemEvent hangs the loot under this child so that it moves
    // with it, ChestAnimationFinished gives the loot back to its former parent before hiding the
    // box, and Reset returns the point to the local origin.
    eng::GameObject& lootPoint = t_World.CreateObject("Item", &t_Root);
    ItemBox& box = t_Root.AddComponent<ItemBox>();
    box.m_ItemType = ItemType::ITEMBOX;
    box.m_ItemCollider = &collider;
    box.m_ItemTransform = &lootPoint.GetTransform();
    box.m_ItemUsedClip = Clip(t_World, UsedClipOf(ItemType::ITEMBOX));
    // ItemBox::Awake registers the two opening events on m_ItemAnimator and does nothing while
    // that is null, so this wiring has to be done before Awake runs.
    AddPicture(t_World, t_Root, box, "items/itembox");
}

// The car needs two triggers with separate jobs: the root's is the item collider, while the one on
// "Body" belongs to CarKiller. Both start switched off, and CarItem holds a pointer to each so
// that they can be switched separately.
void BuildCar(eng::World& t_World, eng::GameObject& t_Root, ItemMaster& t_Master) {
    t_Root.SetLayer(eng::kDefaultLayer);
    eng::Collider2D& collider = t_Root.AddComponent<eng::Collider2D>();
    collider.isTrigger = true;
    collider.size = kPickupSize;
    collider.SetEnabled(false);

    eng::GameObject& body = t_World.CreateObject("Body", &t_Root);
    eng::SpriteRenderer& sprite = body.AddComponent<eng::SpriteRenderer>();
    eng::Collider2D& killer = body.AddComponent<eng::Collider2D>();
    killer.isTrigger = true;
    killer.size = kPickupSize;
    killer.SetEnabled(false);
    body.AddComponent<CarKiller>();

    eng::GameObject& lock = t_World.CreateObject("Lock", &t_Root);
    eng::SpriteRenderer& lockSprite = lock.AddComponent<eng::SpriteRenderer>();
    // The sign has its own draw order, apart from the kItem order that AddPicture gives the body.
    lockSprite.SetSortingOrder(DrawOrder::kItemRaised);
    if (const auto* sprites = t_World.FindService<eng::SpriteLibrary>())
        lockSprite.SetSprite(sprites->Find("items/car_locked"));

    // Clip and looping are prepared here, but the sound is not started.
    eng::AudioSource& engine = t_Root.AddComponent<eng::AudioSource>();
    engine.SetClip(Clip(t_World, "sfx/items/car_engine"));
    engine.SetLoop(true);

    CarItem& car = t_Root.AddComponent<CarItem>();
    car.m_ItemType = ItemType::CAR;
    car.m_ItemCollider = &collider;
    car.m_Body = &body;
    car.m_KillerCollider = &killer;
    car.m_LockSign = &lock;
    car.m_CarEngine = &engine;
    car.m_ItemUsedClip = Clip(t_World, UsedClipOf(ItemType::CAR));
    car.m_PromptOpenClip = Clip(t_World, "sfx/items/prompt_open");
    car.m_PromptCloseClip = Clip(t_World, "sfx/items/prompt_close");
    AddPicture(t_World, t_Root, car, "items/car", &sprite);
    // SetDoors hands over the same master again later; this gives the car its master while it is
    // still being wired.
    car.SetItemMaster(&t_Master);
}

}  // namespace

void RegisterItemTemplates(eng::World& t_World) {
    // The builders are stored in the world and run after this function has returned, so they
    // capture a plain pointer to it by value. It stays good as long as the world that holds the
    // templates.
    eng::World* world = &t_World;
    t_World.RegisterTemplate({ItemTemplateNames::kHealth, [world](eng::GameObject& t_Root) {
                                  BuildPickup<HealthItem>(*world, t_Root, ItemType::HEALTH, "items/health",
                                                          kLootSpawnDelay);
                              }});
    t_World.RegisterTemplate({ItemTemplateNames::kAmmo, [world](eng::GameObject& t_Root) {
                                  BuildPickup<AmmoItem>(*world, t_Root, ItemType::AMMO, "items/ammo", kLootSpawnDelay);
                              }});
    t_World.RegisterTemplate(
        {ItemTemplateNames::kItemBox, [world](eng::GameObject& t_Root) { BuildItemBox(*world, t_Root); }});
}

ItemMaster& BuildItemMaster(eng::World& t_World, const GameDoors& t_Doors, ItemPoolSizes t_Sizes) {
    // The health template stands for all three, since they are registered together. A second
    // master built in the same world therefore reuses them instead of registering them again.
    if (t_World.FindTemplate(ItemTemplateNames::kHealth) == nullptr) RegisterItemTemplates(t_World);
    ItemMaster* master = nullptr;
    {
        // The whole tree is created and linked inside this scope; handing out the doors and the
        // first reset wait until it has closed.
        eng::World::ConstructionScope scope(t_World);
        eng::GameObject& root = t_World.CreateObject("Item Master");
        root.GetTransform().SetPosition(kRestPosition);
        master = &root.AddComponent<ItemMaster>();

        // Makes one pool on its own child object. The template is looked up by name here, so it
        // must be registered before this runs.
        const auto pool = [&](const char* t_Name, const char* t_Template, int t_Size) {
            eng::GameObject& object = t_World.CreateObject(std::string(t_Name) + " Pool", &root);
            ObjectPool& objectPool = object.AddComponent<ObjectPool>();
            objectPool.CreatePool(t_World.FindTemplate(t_Template), t_Size);
            return &objectPool;
        };
        master->HealthItemPool = pool("Health Item", ItemTemplateNames::kHealth, t_Sizes.health);
        master->AmmoItemPool = pool("Ammo Item", ItemTemplateNames::kAmmo, t_Sizes.ammo);
        master->ItemBoxPool = pool("Item Box", ItemTemplateNames::kItemBox, t_Sizes.itemBoxes);

        // The gas can is never box loot, as ChooseLoot does not return it, so it has no spawn
        // delay. The upgrade does come out of boxes and gets the same 0.6 seconds as health and
        // ammunition.
        master->m_GasItem = &BuildPickup<KeyItem>(t_World, t_World.CreateObject(ItemTemplateNames::kGasCan, &root),
                                                  ItemType::GASCAN, "items/gascan", 0.0f);
        master->m_UpgradeItem =
            &BuildPickup<UpgradeItem>(t_World, t_World.CreateObject(ItemTemplateNames::kUpgrade, &root),
                                      ItemType::UPGRADE, "items/upgrade", kLootSpawnDelay);
        eng::GameObject& carObject = t_World.CreateObject(ItemTemplateNames::kCar, &root);
        BuildCar(t_World, carObject, *master);
        master->m_CarItem = carObject.GetComponent<CarItem>();
        // The can unlocks the car through this pointer, so the link can be made only once the car
        // exists.
        master->m_GasItem->m_LockedItem = master->m_CarItem;
    }
    // Runs after the pools are filled, because it reaches just the members it finds, and before
    // ResetItems, so that every item has its doors and master when its Hide and Reset are called.
    master->SetDoors(t_Doors);
    // Everything starts out of play: hidden, reset, the car locked.
    master->ResetItems();
    return *master;
}

}  // namespace qm
