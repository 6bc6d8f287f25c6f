#pragma once
// A named node of the scene: active flag, parent and children, a Transform, owned components,
// and a layer for physics queries. Objects are made and destroyed through the World.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Transform.hpp"

namespace eng {

class World;

class GameObject {
public:
    GameObject(World& t_World, std::string t_Name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& GetWorld() const { return m_World; }
    const std::string& Name() const { return m_Name; }
    void SetName(std::string t_Name) { m_Name = std::move(t_Name); }
    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }

    int Layer() const { return m_Layer; }
    void SetLayer(int t_Layer) { m_Layer = t_Layer; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    // Kept up to date by SetActive and SetParent, so asking costs nothing.
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool t_Active);

    GameObject* Parent() const { return m_Parent; }
    const std::vector<GameObject*>& Children() const { return m_Children; }
    // Re-parents; with t_KeepWorld the world placement stays, otherwise the local one does.
    void SetParent(GameObject* t_Parent, bool t_KeepWorld = true);
    GameObject* FindChild(const std::string& t_Name) const;

    bool Destroyed() const { return m_PendingDestroy; }
    // Rises with every object the world makes: objects sort by it into the order the frame and
    // FindObjectsOfType visit them.
    std::uint64_t CreationOrder() const { return m_Serial; }
    bool DontDestroyOnLoad() const { return m_DontDestroyOnLoad; }

    // Outside a construction scope and on an active object, Awake and OnEnable run before this
    // returns, so values set through the returned reference come too late for them.
    template <class T, class... Args>
    T& AddComponent(Args&&... t_Args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(t_Args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components)
            if (!c->m_Destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_Components)
            if (!c->m_Destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    // Depth first: this object first, then the children in order.
    template <class T>
    T* GetComponentInChildren(bool t_IncludeInactive = false) const {
        if (!t_IncludeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : m_Children)
            if (T* t = child->GetComponentInChildren<T>(t_IncludeInactive)) return t;
        return nullptr;
    }

    // Starts with this object itself and does not ask whether any object is active.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_Parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

private:
    friend class World;
    friend class Component;
    void Attach(std::unique_ptr<Component> t_Component);
    void PropagateActivation(bool t_WasActive);
    // Recomputes the active flag of this object and of everything under it.
    void RefreshActiveInHierarchy();

    World& m_World;
    std::string m_Name;
    Transform m_Transform;
    int m_Layer = 0;
    std::uint64_t m_Serial = 0;  // order of creation, across the world
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_PendingDestroy = false;
    bool m_DontDestroyOnLoad = false;
    // Not owning; SetParent and World::DestroyNow keep this and the parent's m_Children in step.
    GameObject* m_Parent = nullptr;
    std::vector<GameObject*> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
};

// Defined here because it needs the complete GameObject.
template <class T>
T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}

}  // namespace eng
