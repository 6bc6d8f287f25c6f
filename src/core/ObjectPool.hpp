#pragma once
// Fixed-size pools of pre-made scene objects for everything that comes and goes many times a
// day (enemies, items, effects, damage numbers, shells). A request hands out the next member in
// rotation, resets it, places it and lets it spawn itself. There is no free list and no growth:
// past the last member comes the first again, whatever it was doing.
//
// Members are copies of a template named "<template> [<n>]", n counting from 0. Saved pools build
// their members' save keys from these names, so the naming is part of the save format.

#include <string>
#include <vector>

#include "doors/ISaveable.hpp"
#include "engine/base/Vector.hpp"
#include "engine/scene/World.hpp"

namespace qm {

// A member of a pool. The base does nothing on Reset, Hide and Spawn; every specialised member
// defines them (Reset: back to a neutral, inactive state; Hide: invisible; Spawn: active where it
// now stands), and saved members define their own save operations.
class PooledObject : public eng::Component, public ISaveable {
public:
    bool m_Spawned = false;

    virtual void Reset() {}
    virtual void Hide() {}
    virtual void Spawn() {}
    void CacheState() override {}
    void LoadState() override {}
    void DeleteState() override {}
};

class ObjectPool : public eng::Component, public ISaveable {
public:
    const eng::Template* m_PooledPrefab = nullptr;
    std::vector<PooledObject*> m_PooledObjs;
    int m_Count = 0;
    int m_CurrentObjIdx = 0;

    // Adopts scene-made members (a list filled before the pool wakes): they are counted, and the
    // first one's template becomes the pool's, so that a later SetPoolSize makes more of the same.
    void Awake() override;

    void SetPooledPrefab(const eng::Template* t_PooledPrefab);
    void SetPoolSize(int t_Size);
    void CreatePool(const eng::Template* t_PooledPrefab, int t_Size);
    void Clear();

    virtual PooledObject* RequestSpawn(eng::Vector3 t_WorldPos, float t_WorldRot);
    virtual PooledObject* RequestSpawn(eng::Transform& t_ParentTransform);
    virtual void ResetPool();
    void CacheState() override;
    void LoadState() override;
    void DeleteState() override;

protected:
    // The member the next request gets, the index already wrapped; null for an empty pool.
    PooledObject* TakeNext();
    void Advance() { ++m_CurrentObjIdx; }

private:
    bool TemplateHasMember(const eng::Template& t_Template);
    // The registered template a member was copied from: its name without the " [n]" suffix.
    const eng::Template* TemplateOf(const PooledObject& t_Member) const;
};

}  // namespace qm
