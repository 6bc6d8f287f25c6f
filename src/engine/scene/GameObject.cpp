/*
 * Keeps the object tree and its cached active flags in step and tells the world about changes.
 * Activity changes go in two passes: RefreshActiveInHierarchy first settles the flags and call
 * lists of the whole subtree, then PropagateActivation runs the wake and disable calls, so those
 * callbacks find the flags already settled. Parent and child links are plain pointers that own
 * nothing, while components are owned by their object.
 */
#include "engine/scene/GameObject.hpp"

#include <algorithm>

#include "engine/scene/World.hpp"

namespace eng {

GameObject::GameObject(World& t_World, std::string t_Name)
    : m_World(t_World), m_Name(std::move(t_Name)), m_Transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    ++m_World.m_HierarchyVersion;
    const bool was = m_ActiveInHierarchy;
    m_ActiveInHierarchy = m_ActiveSelf && (m_Parent == nullptr || m_Parent->m_ActiveInHierarchy);
    // Only a real flip may be reported: a repeated report of an active object would enter its
    // components in the call lists twice.
    if (was != m_ActiveInHierarchy) m_World.OnActivityChanged(*this);
    for (GameObject* child : m_Children) child->RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> t_Component) {
    t_Component->m_GameObject = this;
    Component& ref = *t_Component;
    m_Components.push_back(std::move(t_Component));
    // Enlisting comes first because OnAttached may run Awake at once, and an Awake that
    // deactivates the object must find the entries there to be removed.
    m_World.EnlistComponent(ref);
    m_World.OnAttached(ref);
}

void GameObject::SetActive(bool t_Active) {
    if (m_ActiveSelf == t_Active) return;
    const bool wasActive = ActiveInHierarchy();
    m_ActiveSelf = t_Active;
    RefreshActiveInHierarchy();
    if (wasActive != ActiveInHierarchy()) PropagateActivation(wasActive);
}

void GameObject::PropagateActivation(bool t_WasActive) {
    const bool now = ActiveInHierarchy();
    if (now == t_WasActive || m_PendingDestroy) return;
    if (now) {
        // By index, since a callback may attach a component and move the vector's storage.
        for (std::size_t i = 0; i < m_Components.size(); ++i) m_World.WakeAndEnable(*m_Components[i]);
    } else {
        for (std::size_t i = 0; i < m_Components.size(); ++i) {
            Component& c = *m_Components[i];
            m_World.DisableComponent(c);
            m_World.GetScheduler().StopAllOwnedBy(&c);
        }
    }
    // A child whose own flag is off was inactive before and stays so.
    const std::vector<GameObject*> children = m_Children;
    // The walk uses a copy, because a callback may re-parent a child and change m_Children.
    for (GameObject* child : children)
        if (child->m_ActiveSelf) child->PropagateActivation(t_WasActive);
}

void GameObject::SetParent(GameObject* t_Parent, bool t_KeepWorld) {
    if (t_Parent == m_Parent || t_Parent == this) return;
    for (const GameObject* p = t_Parent; p; p = p->m_Parent)
        if (p == this) return;  // would make a cycle
    // Measured before the links change, as both values are worked out through the current parent.
    const Vector3 worldPos = m_Transform.Position();
    const float worldRot = m_Transform.Rotation();
    const bool wasActive = ActiveInHierarchy();
    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_Parent = t_Parent;
    if (m_Parent) m_Parent->m_Children.push_back(this);
    RefreshActiveInHierarchy();
    if (t_KeepWorld) {
        m_Transform.SetPosition(worldPos);
        m_Transform.SetRotation(worldRot);
    }
    if (wasActive != ActiveInHierarchy()) PropagateActivation(wasActive);
}

GameObject* GameObject::FindChild(const std::string& t_Name) const {
    // Direct children are tried before anything deeper, and inactive objects are found too.
    for (GameObject* c : m_Children)
        if (c->m_Name == t_Name) return c;
    for (GameObject* c : m_Children)
        if (GameObject* g = c->FindChild(t_Name)) return g;
    return nullptr;
}

}  // namespace eng
