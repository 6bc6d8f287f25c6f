/*
 * Fills a list with copies of one template and hands them out in turn. A pool gets its members
 * either from a list it finds on waking or from SetPoolSize, which needs a template chosen first.
 * Both spawn requests share one path: TakeNext picks the member, it is reset, placed and spawned,
 * and Advance moves the shared index on. Null entries in the list are skipped by the loops, but a
 * request that lands on one returns null and does not advance.
 */
#include "core/ObjectPool.hpp"

#include "engine/base/Log.hpp"

namespace qm {

void ObjectPool::Awake() {
    if (m_PooledObjs.empty()) return;
    m_Count = static_cast<int>(m_PooledObjs.size());
    // The count above includes null entries; a template already set is kept, and a null first
    // entry gives no name to look up.
    if (m_PooledPrefab != nullptr || m_PooledObjs.front() == nullptr) return;
    m_PooledPrefab = TemplateOf(*m_PooledObjs.front());
    if (m_PooledPrefab == nullptr)
        eng::Log::Warning("[ObjectPool] \"" + Name() + "\" adopted " + std::to_string(m_Count) +
                          " members, but no template is named after \"" + m_PooledObjs.front()->Name() +
                          "\"; the pool keeps them and cannot be resized.");
}

const eng::Template* ObjectPool::TemplateOf(const PooledObject& t_Member) const {
    const std::string& memberName = t_Member.GetGameObject().Name();
    if (const eng::Template* exact = GetWorld().FindTemplate(memberName)) return exact;
    // "Zombie [3]" was copied from "Zombie".
    const std::size_t open = memberName.rfind(" [");
    // The last " [" is the one cut, so "Crate [b] [3]" yields "Crate [b]". The exact lookup above
    // has already claimed a template whose own name ends in brackets.
    if (open == std::string::npos || memberName.back() != ']') return nullptr;
    return GetWorld().FindTemplate(memberName.substr(0, open));
}

bool ObjectPool::TemplateHasMember(const eng::Template& t_Template) {
    // Build one copy under an inactive holder: nothing in it wakes, and it goes at once.
    eng::World& w = GetWorld();
    eng::GameObject& holder = w.CreateObject("Pool Probe");
    holder.SetActive(false);
    eng::GameObject& probe = w.Instantiate(t_Template, &holder);
    const bool hasMember = probe.GetComponent<PooledObject>() != nullptr;
    w.Destroy(holder);
    return hasMember;
}

// Either refusal returns before the assignment, so the earlier template stays in place.
void ObjectPool::SetPooledPrefab(const eng::Template* t_PooledPrefab) {
    if (t_PooledPrefab == nullptr) {
        eng::Log::Warning("[ObjectPool] Null Prefab sent to \"" + Name() + "\"");
        return;
    }
    if (!TemplateHasMember(*t_PooledPrefab)) {
        eng::Log::Error("[ObejctPooler] \"" + t_PooledPrefab->name + "\" does not have a PooledObject component.");
        return;
    }
    m_PooledPrefab = t_PooledPrefab;
}

void ObjectPool::SetPoolSize(int t_Size) {
    if (t_Size <= 0) {
        eng::Log::Warning("[ObjectPool] Zero Size pool");
        return;
    }
    if (m_PooledPrefab == nullptr) {
        eng::Log::Warning("[ObjectPool] No Pooled Object Prefab to create pool");
        return;
    }
    // Runs after the checks, so a refused call keeps the old members. It also zeroes m_Count, so a
    // size of 3 is always named [0] to [2].
    Clear();
    for (int i = 0; i < t_Size; ++i) {
        eng::GameObject& copy = GetWorld().Instantiate(*m_PooledPrefab, &GetGameObject());
        copy.SetName(m_PooledPrefab->name + " [" + std::to_string(m_Count) + "]");
        m_PooledObjs.push_back(copy.GetComponent<PooledObject>());
        ++m_Count;
    }
}

void ObjectPool::CreatePool(const eng::Template* t_PooledPrefab, int t_Size) {
    SetPooledPrefab(t_PooledPrefab);
    SetPoolSize(t_Size);
}

void ObjectPool::Clear() {
    while (!m_PooledObjs.empty()) {
        PooledObject* member = m_PooledObjs.back();
        m_PooledObjs.pop_back();
        if (member) GetWorld().Destroy(member->GetGameObject());
    }
    m_Count = 0;
}

PooledObject* ObjectPool::TakeNext() {
    if (m_PooledObjs.empty()) return nullptr;
    // Advance never wraps, so with 3 members the index stands at 3 after the last one and becomes
    // 0 here. This also catches an index left too high by a smaller rebuild.
    if (m_CurrentObjIdx >= static_cast<int>(m_PooledObjs.size()) || m_CurrentObjIdx < 0) m_CurrentObjIdx = 0;
    return m_PooledObjs[static_cast<std::size_t>(m_CurrentObjIdx)];
}

PooledObject* ObjectPool::RequestSpawn(eng::Vector3 t_WorldPos, float t_WorldRot) {
    PooledObject* member = TakeNext();
    if (member == nullptr) return nullptr;
    member->Reset();
    eng::Transform& t = member->GetTransform();
    t.SetPosition(t_WorldPos);
    t.SetRotation(t_WorldRot);
    member->GetGameObject().SetParent(&GetGameObject(), true);
    // Spawn comes last because it activates the member where it now stands.
    member->Spawn();
    Advance();
    return member;
}

PooledObject* ObjectPool::RequestSpawn(eng::Transform& t_ParentTransform) {
    PooledObject* member = TakeNext();
    if (member == nullptr) return nullptr;
    member->Reset();
    eng::GameObject& o = member->GetGameObject();
    // Parented only briefly, so that local zero means the given transform's own place and
    // rotation; the member then returns to the pool.
    o.SetParent(&t_ParentTransform.GetGameObject(), false);
    o.GetTransform().SetLocalPosition({0, 0, 0});
    o.GetTransform().SetLocalRotation(0.0f);
    o.SetParent(&GetGameObject(), true);
    member->Spawn();
    Advance();
    return member;
}

void ObjectPool::ResetPool() {
    // A list that neither Awake nor SetPoolSize has counted is left untouched, though the index
    // still restarts.
    if (m_Count > 0) {
        for (PooledObject* member : m_PooledObjs) {
            if (member == nullptr) continue;
            member->Hide();
            member->Reset();
        }
    }
    m_CurrentObjIdx = 0;
}

// Only the members are asked to save; the rotation index is not.
void ObjectPool::CacheState() {
    for (PooledObject* member : m_PooledObjs)
        if (member) member->CacheState();
}
void ObjectPool::LoadState() {
    for (PooledObject* member : m_PooledObjs)
        if (member) member->LoadState();
}
void ObjectPool::DeleteState() {
    for (PooledObject* member : m_PooledObjs)
        if (member) member->DeleteState();
}

}  // namespace qm
