#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.hpp"

using namespace eng;
using physics_test::BoxOptions;

namespace {

using Journal = std::vector<std::string>;

// Writes "object:enter:other" / "object:exit:other" for every trigger call it receives. It shares
// the journal, because the world's teardown still sends exits after the test's own members died.
class TriggerLog : public Component {
public:
    explicit TriggerLog(std::shared_ptr<Journal> t_Journal) : m_Journal(std::move(t_Journal)) {}
    void OnTriggerEnter2D(Collider2D& t_Other) override { m_Journal->push_back(Name() + ":enter:" + t_Other.Name()); }
    void OnTriggerExit2D(Collider2D& t_Other) override { m_Journal->push_back(Name() + ":exit:" + t_Other.Name()); }

private:
    std::shared_ptr<Journal> m_Journal;
};

// A pick-up that switches its own collider off when the player walks in.
class ConsumeOnEnter : public Component {
public:
    void OnTriggerEnter2D(Collider2D&) override { GetComponent<Collider2D>()->SetEnabled(false); }
};

class TriggerContacts : public physics_test::PhysicsFixture {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    Collider2D& Logged(const std::string& t_Name, Vector2 t_Position, const BoxOptions& t_Options = {}) {
        Collider2D& c = Box(t_Name, t_Position, t_Options);
        c.GetGameObject().AddComponent<TriggerLog>(journal);
        return c;
    }
    // Journal entries written since the last call.
    Journal Take() {
        Journal out;
        out.swap(*journal);
        return out;
    }
};

}  // namespace

TEST_F(TriggerContacts, EnterOnceWhileOverlappingExitOnceWhenApart) {
    Logged("Item", {3, 0}, {.tag = "Item", .trigger = true});
    Collider2D& player = Logged("Player", {0, 0}, {.tag = "Player"});
    auto& body = player.GetGameObject().AddComponent<Rigidbody2D>();
    struct Move {
        float x;
        Journal expected;
    };
    const std::vector<Move> moves = {
        {2.0f, {}},  // edges touch: no contact
        {2.2f, {"Item:enter:Player", "Player:enter:Item"}},
        {2.9f, {}},
        {3.0f, {}},
        {3.9f, {}},
        {4.0f, {"Item:exit:Player", "Player:exit:Item"}},  // touching the far edge is apart again
        {5.0f, {}},
    };
    for (const Move& m : moves) {
        body.MovePosition({m.x, 0});
        Step();
        EXPECT_EQ(Take(), m.expected) << "player at x = " << m.x;
    }
}

TEST_F(TriggerContacts, CallsComeInRegistrationOrderExitsBeforeEnters) {
    Logged("Car", {0, 0}, {.trigger = true});
    Logged("GasCan", {2, 0}, {.trigger = true});
    Collider2D& player = Logged("Player", {10, 0});
    Collider2D& enemy = Logged("Enemy", {10, 0});
    player.GetGameObject().GetTransform().SetPosition({0.5f, 0, 0});
    enemy.GetGameObject().GetTransform().SetPosition({2, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Journal{"Car:enter:Player", "Player:enter:Car", "GasCan:enter:Enemy", "Enemy:enter:GasCan"}));
    // Both swap places in one step: the lost contacts end before the new ones begin.
    player.GetGameObject().GetTransform().SetPosition({2, 0, 0});
    enemy.GetGameObject().GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Journal{"Car:exit:Player", "Player:exit:Car", "GasCan:exit:Enemy", "Enemy:exit:GasCan",
                               "Car:enter:Enemy", "Enemy:enter:Car", "GasCan:enter:Player", "Player:enter:GasCan"}));
}

TEST_F(TriggerContacts, TwoTriggersMeetOnce) {
    Logged("CarKiller", {0, 0}, {.trigger = true});
    Logged("EnemySensor", {0.5f, 0}, {.trigger = true});
    Step();
    Step();
    EXPECT_EQ(Take(), (Journal{"CarKiller:enter:EnemySensor", "EnemySensor:enter:CarKiller"}));
}

TEST_F(TriggerContacts, DisablingEndsContactAtOnceAndReenablingEntersAgain) {
    Logged("Item", {0, 0}, {.trigger = true});
    Collider2D& player = Logged("Player", {0, 0});
    Step();
    Take();
    player.SetEnabled(false);
    EXPECT_EQ(Take(), (Journal{"Item:exit:Player", "Player:exit:Item"}));
    Step();
    EXPECT_EQ(Take(), Journal{});
    player.SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Journal{"Item:enter:Player", "Player:enter:Item"}));
}

TEST_F(TriggerContacts, InactiveOrDyingSideGetsNoCallsTheOtherSideDoes) {
    Collider2D& item = Logged("Item", {0, 0}, {.trigger = true});
    Collider2D& player = Logged("Player", {0, 0});
    Collider2D& enemy = Logged("Enemy", {0.5f, 0});
    Step();
    EXPECT_EQ(Take().size(), 4u);
    item.GetGameObject().SetActive(false);
    EXPECT_EQ(Take(), (Journal{"Player:exit:Item", "Enemy:exit:Item"}));
    item.GetGameObject().SetActive(true);
    Step();
    Take();
    // Destroyed during a frame: the contact ends when the object really goes, at the frame's end.
    world.Destroy(player.GetGameObject());
    EXPECT_EQ(Take(), Journal{});
    world.Frame(0.0f);
    EXPECT_EQ(Take(), (Journal{"Item:exit:Player"}));
    EXPECT_TRUE(physics.InTriggerContact(item, enemy));
}

TEST_F(TriggerContacts, HandlerSwitchingColliderOffNeverLeavesAnExitWithoutEnter) {
    // The pick-up registered first gets its enter first, consumes itself, and so ends the
    // contact before the player's side ever heard of it.
    Collider2D& early = Logged("EarlyPickup", {0, 0}, {.trigger = true});
    early.GetGameObject().AddComponent<ConsumeOnEnter>();
    Logged("Player", {0, 0});
    Step();
    EXPECT_EQ(Take(), (Journal{"EarlyPickup:enter:Player", "EarlyPickup:exit:Player"}));
    // Registered after the player, the pick-up's enter comes second and both sides get the exit.
    Collider2D& late = Logged("LatePickup", {0, 0}, {.trigger = true});
    late.GetGameObject().AddComponent<ConsumeOnEnter>();
    Step();
    EXPECT_EQ(Take(), (Journal{"Player:enter:LatePickup", "LatePickup:enter:Player", "Player:exit:LatePickup",
                               "LatePickup:exit:Player"}));
    EXPECT_EQ(physics.Colliders().size(), 1u);
}

TEST_F(TriggerContacts, PartsOfOneBodyAndStaticCellsNeverPair) {
    // An enemy: a body with a solid box and, on a child, the trigger that meets the car.
    Collider2D& enemy = Logged("Enemy", {0, 0}, {.tag = "Character"});
    enemy.GetGameObject().AddComponent<Rigidbody2D>();
    GameObject& sensorObject = world.CreateObject("Sensor", &enemy.GetGameObject());
    auto& sensor = sensorObject.AddComponent<Collider2D>();
    sensor.isTrigger = true;
    sensorObject.AddComponent<TriggerLog>(journal);
    // Two trigger tile maps over each other.
    TilemapCollider2D& a = Walls({{5, 0}}, "MapA");
    TilemapCollider2D& b = Walls({{5, 0}}, "MapB");
    a.isTrigger = b.isTrigger = true;
    Step();
    EXPECT_EQ(Take(), Journal{});
    // The car's box reaches the sensor: the body's object hears it too.
    Logged("Car", {0.5f, 0}, {.tag = "Car"});
    Step();
    EXPECT_EQ(Take(), (Journal{"Sensor:enter:Car", "Enemy:enter:Car", "Car:enter:Sensor"}));
}

TEST_F(TriggerContacts, ASensorMovedOffItsBodyMeetsItAndPartsWhenItsBodyIsGone) {
    Collider2D& enemy = Logged("Enemy", {0, 0});
    Rigidbody2D& body = enemy.GetGameObject().AddComponent<Rigidbody2D>();
    GameObject& sensorObject = world.CreateObject("Sensor", &enemy.GetGameObject());
    sensorObject.AddComponent<Collider2D>().isTrigger = true;
    sensorObject.AddComponent<TriggerLog>(journal);
    Step();
    EXPECT_EQ(Take(), Journal{});
    sensorObject.SetParent(nullptr);
    Step();
    EXPECT_EQ(Take(), (Journal{"Enemy:enter:Sensor", "Sensor:enter:Enemy"}));
    // Back on the body, the sensor's side is the body's object too.
    sensorObject.SetParent(&enemy.GetGameObject());
    Step();
    EXPECT_EQ(Take(), (Journal{"Enemy:exit:Sensor", "Sensor:exit:Enemy", "Enemy:exit:Enemy"}));
    // Without the body the two are separate things again.
    world.Destroy(body);
    Step();
    Step();
    EXPECT_EQ(Take(), (Journal{"Enemy:enter:Sensor", "Sensor:enter:Enemy"}));
}

TEST_F(TriggerContacts, TileCellsTriggerAndLeaveWhenBroken) {
    TilemapCollider2D& walls = Walls({{1, 0}});
    walls.GetGameObject().AddComponent<TriggerLog>(journal);
    Logged("Probe", {0.75f, 0}, {.size = {0.5f, 0.5f}, .trigger = true});
    Step();
    EXPECT_EQ(Take(), (Journal{"Walls:enter:Probe", "Probe:enter:Walls"}));
    walls.SetCell({1, 0}, false);
    Step();
    EXPECT_EQ(Take(), (Journal{"Walls:exit:Probe", "Probe:exit:Walls"}));
}

TEST_F(TriggerContacts, SceneUnloadSendsNothing) {
    world.RegisterScene("Level", [journal = journal](World& w) {
        for (const char* name : {"Item", "Player"}) {
            GameObject& o = w.CreateObject(name);
            auto& c = o.AddComponent<Collider2D>();
            c.isTrigger = std::string(name) == "Item";
            o.AddComponent<TriggerLog>(journal);
        }
    });
    world.RegisterScene("Empty", [](World&) {});
    ASSERT_TRUE(world.LoadSceneNow("Level"));
    Step();
    EXPECT_EQ(Take().size(), 2u);
    ASSERT_TRUE(world.LoadSceneNow("Empty"));
    EXPECT_EQ(Take(), Journal{});
    EXPECT_TRUE(physics.Colliders().empty());
}
