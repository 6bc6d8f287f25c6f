/*
 * Pools of spawnable objects are filled, resized, emptied and adopted from a scene here, and the
 * order of the calls their members receive is checked. The fixture's pool clones a template whose
 * component notes each call in a journal, so a test can read back who was called and when.
 * Requests hand out members in rotation and reuse the oldest without asking whether it is free.
 * Pools either make their members with CreatePool or find them already listed when they wake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ObjectPool.hpp"
#include "engine/base/Log.hpp"

using namespace qm;

namespace {

// A member that writes what happens to it into a shared journal.
class Probe : public PooledObject {
public:
    // Static because the template's builder adds the component without arguments, so a clone has
    // no other way to learn of the journal. SetUp must set it before a pool is made.
    static inline std::vector<std::string>* s_Journal = nullptr;
    void Reset() override { Note("Reset"); }
    void Hide() override { Note("Hide"); }
    void Spawn() override {
        m_Spawned = true;
        Note("Spawn");
    }
    void CacheState() override { Note("Cache"); }
    void LoadState() override { Note("Load"); }
    void DeleteState() override { Note("Delete"); }

private:
    void Note(const char* t_What) {
        // The journal is declared after the world and so destroyed before it. With the pointer
        // cleared in TearDown, a call made while the world is being destroyed writes nothing
        // instead of reaching a dead vector.
        if (s_Journal) s_Journal->push_back(Name() + ":" + t_What);
    }
};

struct ObjectPoolTest : ::testing::Test {
    eng::World world;
    std::vector<std::string> journal;
    eng::Template zombie{"Zombie", [](eng::GameObject& o) { o.AddComponent<Probe>(); }};
    ObjectPool* pool = nullptr;

    void SetUp() override {
        Probe::s_Journal = &journal;
        pool = &world.CreateObject("Enemy Pool").AddComponent<ObjectPool>();
    }
    void TearDown() override { Probe::s_Journal = nullptr; }
    // Only for a pool with members: an empty one answers a request with null, which this would
    // dereference.
    std::string Spawn() { return pool->RequestSpawn(eng::Vector3{1, 2, 0}, 0.0f)->Name(); }
};

}  // namespace

TEST_F(ObjectPoolTest, MembersRotateAndTheOldestIsReused) {
    pool->CreatePool(&zombie, 3);
    ASSERT_EQ(pool->m_Count, 3);
    std::vector<std::string> names;
    // Five requests on three members give 0, 1, 2 and then 0, 1 again.
    for (int i = 0; i < 5; ++i) names.push_back(Spawn());
    EXPECT_EQ(names, (std::vector<std::string>{"Zombie [0]", "Zombie [1]", "Zombie [2]", "Zombie [0]", "Zombie [1]"}));
    // The fourth request reset member 0 although it was still in play.
    EXPECT_EQ(journal[6], "Zombie [0]:Reset");
    // A reused member is reset before it is spawned, so nothing of its last use carries over the
    // new start.
    EXPECT_EQ(journal[7], "Zombie [0]:Spawn");
    PooledObject* m = pool->m_PooledObjs[0];
    EXPECT_EQ(m->GetTransform().Position(), eng::Vector3(1, 2, 0));
    EXPECT_EQ(m->GetGameObject().Parent(), &pool->GetGameObject());
}

TEST_F(ObjectPoolTest, ResizeRenamesFromZeroAndKeepsTheIndex) {
    pool->CreatePool(&zombie, 10);
    // Seven requests leave the index at 7, which is valid for ten members but past the end once
    // five remain.
    for (int i = 0; i < 7; ++i) Spawn();
    pool->SetPoolSize(5);
    world.Frame(0.016f);
    ASSERT_EQ(pool->m_PooledObjs.size(), 5u);
    EXPECT_EQ(pool->m_PooledObjs.front()->Name(), "Zombie [0]");
    EXPECT_EQ(pool->m_PooledObjs.back()->Name(), "Zombie [4]");
    EXPECT_EQ(pool->m_CurrentObjIdx, 7);
    // The wrap goes to member 0, not to 7 % 5 = 2.
    EXPECT_EQ(Spawn(), "Zombie [0]");  // the stale index wraps on the next request
}

TEST_F(ObjectPoolTest, ResetPoolHidesResetsAndRestartsRotation) {
    pool->CreatePool(&zombie, 3);
    // The seventh request took member 0, so without the restart the next one would get member 1.
    for (int i = 0; i < 7; ++i) Spawn();
    journal.clear();
    pool->ResetPool();
    // Each member is hidden and then reset before the next one is touched.
    EXPECT_EQ(journal, (std::vector<std::string>{"Zombie [0]:Hide", "Zombie [0]:Reset", "Zombie [1]:Hide",
                                                 "Zombie [1]:Reset", "Zombie [2]:Hide", "Zombie [2]:Reset"}));
    EXPECT_EQ(Spawn(), "Zombie [0]");
}

TEST_F(ObjectPoolTest, RefusalsLogAndKeepThePool) {
    pool->CreatePool(&zombie, 2);
    eng::LogCapture cap;
    pool->SetPoolSize(0);
    EXPECT_TRUE(cap.contains(eng::LogLevel::Warning, "[ObjectPool] Zero Size pool"));
    pool->SetPooledPrefab(nullptr);
    EXPECT_TRUE(cap.contains("[ObjectPool] Null Prefab sent to \"Enemy Pool\""));
    // This template builds an object without the component the pool needs. The refusal has to come
    // before the pool gives up its current prefab, which is checked below along with the count.
    eng::Template bare{"Rock", [](eng::GameObject&) {}};
    pool->SetPooledPrefab(&bare);
    EXPECT_TRUE(cap.contains(eng::LogLevel::Error, "[ObejctPooler] \"Rock\" does not have a PooledObject component."));
    EXPECT_EQ(pool->m_PooledPrefab, &zombie);
    EXPECT_EQ(pool->m_Count, 2);

    ObjectPool& empty = world.CreateObject("Empty").AddComponent<ObjectPool>();
    empty.SetPoolSize(3);
    EXPECT_TRUE(cap.contains("[ObjectPool] No Pooled Object Prefab to create pool"));
    empty.Clear();
    EXPECT_EQ(empty.m_Count, 0);
    // With no members a request gives null rather than failing, so callers have to check the
    // result.
    EXPECT_EQ(empty.RequestSpawn(eng::Vector3{}, 0.0f), nullptr);
}

TEST_F(ObjectPoolTest, SpawnIntoParentTakesItsPlaceThenReturnsUnderPool) {
    pool->CreatePool(&zombie, 1);
    eng::GameObject& spot = world.CreateObject("Spot");
    spot.GetTransform().SetLocalPosition({5, -3, 0});
    PooledObject* m = pool->RequestSpawn(spot.GetTransform());
    // The transform passed in only lends its position; afterwards the member hangs under the pool,
    // not under the spot.
    EXPECT_EQ(m->GetTransform().Position(), eng::Vector3(5, -3, 0));
    EXPECT_EQ(m->GetGameObject().Parent(), &pool->GetGameObject());
}

TEST_F(ObjectPoolTest, SceneMadeMembersAreAdoptedWithTheFirstOnesTemplate) {
    world.RegisterTemplate(zombie);
    ObjectPool* adopted = nullptr;
    {
        // The scene builds the pool with its members before anything wakes.
        eng::World::ConstructionScope scope(world);
        adopted = &world.CreateObject("Scene Pool").AddComponent<ObjectPool>();
        for (int i = 0; i < 2; ++i) {
            eng::GameObject& member = world.Instantiate(*world.FindTemplate("Zombie"), &adopted->GetGameObject());
            member.SetName("Zombie [" + std::to_string(i) + "]");
            adopted->m_PooledObjs.push_back(member.GetComponent<PooledObject>());
        }
    }
    EXPECT_EQ(adopted->m_Count, 2);
    // Compared with the world's own entry, since the members were instantiated from that one.
    EXPECT_EQ(adopted->m_PooledPrefab, world.FindTemplate("Zombie"));

    // The adopted template lets the pool grow like one it made itself.
    adopted->SetPoolSize(3);
    world.Frame(0.016f);
    ASSERT_EQ(adopted->m_PooledObjs.size(), 3u);
    EXPECT_EQ(adopted->m_PooledObjs.back()->Name(), "Zombie [2]");
}

TEST_F(ObjectPoolTest, AdoptedMembersWithoutATemplateStayAndTheLogSaysWhy) {
    eng::LogCapture cap;
    ObjectPool* adopted = nullptr;
    {
        eng::World::ConstructionScope scope(world);
        adopted = &world.CreateObject("Scene Pool").AddComponent<ObjectPool>();
        // Built directly and not from a template, so the pool has nothing to clone further members
        // from. It still counts this one and hands it out under its own name.
        eng::GameObject& member = world.CreateObject("Crate", &adopted->GetGameObject());
        adopted->m_PooledObjs.push_back(&member.AddComponent<Probe>());
    }
    EXPECT_EQ(adopted->m_Count, 1);
    EXPECT_EQ(adopted->m_PooledPrefab, nullptr);
    EXPECT_TRUE(cap.contains(eng::LogLevel::Warning, "cannot be resized"));
    EXPECT_EQ(adopted->RequestSpawn(eng::Vector3{}, 0.0f)->Name(), "Crate");
}

TEST_F(ObjectPoolTest, SaveCallsPassThroughToEveryMemberInPoolOrder) {
    pool->CreatePool(&zombie, 2);
    // Drops whatever was noted while the pool was filled, leaving just the three save calls.
    journal.clear();
    pool->CacheState();
    pool->LoadState();
    pool->DeleteState();
    EXPECT_EQ(journal, (std::vector<std::string>{"Zombie [0]:Cache", "Zombie [1]:Cache", "Zombie [0]:Load",
                                                 "Zombie [1]:Load", "Zombie [0]:Delete", "Zombie [1]:Delete"}));
}
