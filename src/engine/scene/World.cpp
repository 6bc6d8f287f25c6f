/*
 * Owns the objects and services, and drives life calls, scene changes and the frame. Four call
 * lists, sorted by object serial, hold components of active objects, so that a frame skips those
 * without the call in question. Callbacks may create or deactivate objects while a list is walked,
 * so m_Pass points at the running pass, and InsertEntry and OnActivityChanged shift its position
 * to match. Destruction has two steps: Destroy marks or queues, and FlushDestroyed later runs the
 * callbacks and frees the memory. LoadScene likewise only leaves a request, which Frame carries
 * out last.
 */
#include "engine/scene/World.hpp"

#include <algorithm>
#include <array>
#include <typeinfo>
#include <utility>

#include "engine/base/Log.hpp"

namespace eng {

World::World() = default;

World::~World() {
    // Everything goes, kept objects included, so that every OnDestroy runs and every singleton
    // slot is released before the world's memory is.
    m_Scheduler.StopAll();
    // Mark everything first, as a scene unload does, so that no OnDisable or OnDestroy sees a
    // half-destroyed world through a query that still finds the objects not yet reached.
    for (auto& o : m_Objects) o->m_PendingDestroy = true;
    // Starting from the roots lets DestroyNow take each tree down children first.
    for (auto& o : m_Objects)
        if (!o->m_Parent) DestroyNow(*o);
    for (auto& o : m_Objects) DestroyNow(*o);
    m_Objects.clear();
    m_Scheduler.StopAll();
    m_Services.clear();
}

World::ConstructionScope::ConstructionScope(World& t_World) : m_World(t_World) { ++m_World.m_ConstructionDepth; }
World::ConstructionScope::~ConstructionScope() {
    // Scopes nest: an Instantiate inside a scene builder goes from depth 2 back to 1 and wakes
    // nothing, and the scene's own scope reaches 0 and wakes everything.
    if (--m_World.m_ConstructionDepth == 0) m_World.CloseConstruction();
}

void World::CloseConstruction() {
    // Awake may build more objects; those are woken in this same pass.
    for (std::size_t i = 0; i < m_PendingAwake.size(); ++i) {
        // The depth is 0 by now, so WakeAndEnable runs Awake directly instead of queueing the
        // component again.
        Component* c = m_PendingAwake[i];
        if (c->m_Destroyed || c->m_GameObject->m_PendingDestroy) continue;
        WakeAndEnable(*c);
    }
    m_PendingAwake.clear();
}

GameObject& World::CreateObject(std::string t_Name, GameObject* t_Parent) {
    m_Objects.push_back(std::make_unique<GameObject>(*this, std::move(t_Name)));
    GameObject& o = *m_Objects.back();
    // Serials rise in the order of m_Objects, and the call lists sort by them, which makes the
    // frame follow creation order.
    o.m_Serial = m_NextObjectSerial++;
    if (t_Parent) o.SetParent(t_Parent, false);
    return o;
}

GameObject& World::Instantiate(const Template& t_Template, GameObject* t_Parent) {
    // The scope closes as the function returns, so the caller gets an object whose due Awake calls
    // have run, unless an outer scope is still open.
    ConstructionScope scope(*this);
    GameObject& root = CreateObject(t_Template.name, t_Parent);
    if (t_Template.build) t_Template.build(root);
    return root;
}

void World::OnAttached(Component& t_Component) {
    if (m_ConstructionDepth > 0) {
        m_PendingAwake.push_back(&t_Component);
        return;
    }
    WakeAndEnable(t_Component);
}

void World::WakeAndEnable(Component& t_Component) {
    Component& c = t_Component;
    // Nothing is lost for an inactive object: PropagateActivation calls this again once it becomes
    // active.
    if (c.m_Destroyed || !c.m_GameObject->ActiveInHierarchy()) return;
    if (m_ConstructionDepth > 0 && !c.m_Awoken) {
        // A component queued when it was attached comes here again if its object is switched on
        // during construction; the search keeps it in the queue once.
        if (std::find(m_PendingAwake.begin(), m_PendingAwake.end(), &c) == m_PendingAwake.end())
            m_PendingAwake.push_back(&c);
        return;
    }
    if (!c.m_Awoken) {
        // Set before the call, so that an Awake which toggles its own object does not run a second
        // time.
        c.m_Awoken = true;
        c.Awake();
        // Awake may have destroyed the component or deactivated its object, and then OnEnable must
        // not follow.
        if (c.m_Destroyed || !c.m_GameObject->ActiveInHierarchy()) return;
    }
    if (c.m_Enabled && !c.m_EnabledCalled) {
        c.m_EnabledCalled = true;
        c.OnEnable();
    }
}

void World::DisableComponent(Component& t_Component) {
    // This flag pairs the two calls: OnDisable runs only after an OnEnable, and a repeated disable
    // does nothing.
    if (!t_Component.m_EnabledCalled) return;
    t_Component.m_EnabledCalled = false;
    t_Component.OnDisable();
}

void World::Destroy(GameObject& t_Object) {
    if (t_Object.m_PendingDestroy) return;
    ++m_HierarchyVersion;
    // Only a mark: Find and the frame skip the object from now on, but OnDisable, OnDestroy and
    // the release wait for the flush.
    t_Object.m_PendingDestroy = true;
    for (GameObject* child : t_Object.m_Children) Destroy(*child);
    m_AnyPendingDestroy = true;
}

void World::Destroy(Component& t_Component) {
    if (t_Component.m_Destroyed) return;
    ++m_HierarchyVersion;
    // The component is not marked destroyed yet, so it still gets its calls until the flush.
    // Queueing it twice does no harm, as DestroyComponentNow returns at once the second time.
    m_PendingComponentDestroy.push_back(&t_Component);
    m_AnyPendingDestroy = true;
}

void World::DestroyComponentNow(Component& t_Component) {
    Component& c = t_Component;
    if (c.m_Destroyed) return;
    // Routines are stopped here and again at the end, because OnDisable runs before m_Destroyed is
    // set and can still start one.
    m_Scheduler.StopAllOwnedBy(&c);
    DisableComponent(c);
    c.m_Destroyed = true;
    ++m_HierarchyVersion;
    if (c.m_Awoken) c.OnDestroy();
    m_Scheduler.StopAllOwnedBy(&c);
}

void World::DestroyNow(GameObject& t_Object) {
    ++m_HierarchyVersion;
    t_Object.m_PendingDestroy = true;
    // A copy, since each child takes itself out of m_Children as it goes.
    const std::vector<GameObject*> children = t_Object.m_Children;
    for (GameObject* child : children) DestroyNow(*child);
    for (std::size_t i = 0; i < t_Object.m_Components.size(); ++i) DestroyComponentNow(*t_Object.m_Components[i]);
    if (t_Object.m_Parent) {
        auto& siblings = t_Object.m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t_Object), siblings.end());
        t_Object.m_Parent = nullptr;
        // The flag may turn on now that no parent holds it down, but Belongs refuses destroyed
        // components, so they do not return to the call lists.
        t_Object.RefreshActiveInHierarchy();
    }
}

void World::FlushDestroyed() {
    if (!m_AnyPendingDestroy) return;
    m_AnyPendingDestroy = false;
    // OnDestroy may destroy more; loop until quiet.
    for (int guard = 0; guard < 16; ++guard) {
        std::vector<Component*> comps;
        // Swapped out so that components queued by the callbacks of this round wait for the next
        // one.
        comps.swap(m_PendingComponentDestroy);
        for (Component* c : comps) DestroyComponentNow(*c);
        bool any = false;
        for (std::size_t i = 0; i < m_Objects.size(); ++i) {
            GameObject& o = *m_Objects[i];
            if (!o.m_PendingDestroy) continue;
            // An object without live components and without a parent has nothing left to do.
            // Counting it as work would keep the rounds going to the limit.
            bool alreadyGone = true;
            for (const auto& c : o.m_Components)
                if (!c->m_Destroyed) alreadyGone = false;
            if (!alreadyGone || o.m_Parent) {
                DestroyNow(o);
                any = true;
            }
        }
        // The limit of 16 rounds ends the loop even if callbacks keep destroying something new
        // each time.
        if (!any && m_PendingComponentDestroy.empty()) break;
    }
    // Free the components and objects that are gone, after the call lists let go of them.
    const auto gone = [](Component& c) { return c.m_Destroyed || c.m_GameObject->m_PendingDestroy; };
    Prune(m_FixedUpdateList, gone);
    Prune(m_StartList, gone);
    Prune(m_UpdateList, gone);
    Prune(m_LateUpdateList, gone);
    for (auto& o : m_Objects) {
        auto& cs = o->m_Components;
        if (!o->m_PendingDestroy)
            cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->m_Destroyed; }), cs.end());
    }
    // Erasing this way keeps the remaining objects in creation order.
    m_Objects.erase(
        std::remove_if(m_Objects.begin(), m_Objects.end(), [](const auto& o) { return o->m_PendingDestroy; }),
        m_Objects.end());
}

void World::DontDestroyOnLoad(GameObject& t_Object) {
    // The flag goes on the root because UnloadScene tests roots only; the whole tree then survives
    // with it.
    GameObject* root = &t_Object;
    while (root->m_Parent) root = root->m_Parent;
    root->m_DontDestroyOnLoad = true;
}

GameObject* World::Find(const std::string& t_Name) const {
    for (const auto& o : m_Objects)
        if (!o->m_PendingDestroy && o->ActiveInHierarchy() && o->m_Name == t_Name) return o.get();
    return nullptr;
}

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    names.reserve(m_Scenes.size());
    for (const auto& entry : m_Scenes) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

void World::RegisterScene(const std::string& t_Name, SceneBuilder t_Builder) {
    m_Scenes[t_Name] = std::move(t_Builder);
}

void World::LoadScene(const std::string& t_Name) {
    if (!HasScene(t_Name)) {
        Log::Error("[SceneManager] Scene \"" + t_Name + "\" is not registered.");
        return;
    }
    // Frame loads the scene after its flush, so running callbacks keep their objects. A second
    // request in the same frame replaces the first.
    m_PendingScene = t_Name;
}

void World::UnloadScene() {
    for (auto& o : m_Objects) {
        if (o->m_Parent || o->m_DontDestroyOnLoad || o->m_PendingDestroy) continue;
        // Destroy marks the children too, which is why the loop can pass over anything with a
        // parent.
        Destroy(*o);
    }
    FlushDestroyed();
    ForEachService([](Service& s) { s.OnSceneUnloaded(); });
}

bool World::LoadSceneNow(const std::string& t_Name) {
    auto it = m_Scenes.find(t_Name);
    if (it == m_Scenes.end()) {
        Log::Error("[SceneManager] Scene \"" + t_Name + "\" is not registered.");
        return false;
    }
    // Cleared before the unload, so that a request made by a callback or the builder during this
    // load is kept for later.
    m_PendingScene.clear();
    UnloadScene();
    m_ActiveScene = t_Name;
    // A copy, so that the builder may register its own scene anew while it runs.
    const SceneBuilder builder = it->second;
    ConstructionScope scope(*this);
    builder(*this);
    return true;
}

void World::RegisterTemplate(Template t_Template) {
    const std::string name = t_Template.name;
    m_Templates[name] = std::move(t_Template);
}

const Template* World::FindTemplate(const std::string& t_Name) const {
    auto it = m_Templates.find(t_Name);
    return it == m_Templates.end() ? nullptr : &it->second;
}

void World::ForEachComponent(const std::function<void(Component&)>& t_Call, bool t_OnlyEnabled) {
    // Both counts are taken before the calls, so objects and components added by a callback are
    // left out, while the second test in each loop guards against a shrunken vector.
    const std::size_t objectCount = m_Objects.size();
    for (std::size_t i = 0; i < objectCount && i < m_Objects.size(); ++i) {
        GameObject* o = m_Objects[i].get();
        if (o->m_PendingDestroy || !o->ActiveInHierarchy()) continue;
        const std::size_t componentCount = o->m_Components.size();
        for (std::size_t j = 0; j < componentCount && j < o->m_Components.size(); ++j) {
            Component& c = *o->m_Components[j];
            if (c.m_Destroyed || !c.m_Awoken) continue;
            if (t_OnlyEnabled && !c.m_Enabled) continue;
            // Asked again for each component, since the previous call may have deactivated the
            // object.
            if (!o->ActiveInHierarchy()) break;
            t_Call(c);
        }
    }
}

bool World::Belongs(const Component& t_Component, std::uint8_t t_Call) {
    if (t_Component.m_Destroyed) return false;
    // The value 0 stands for the Start list, which has no bit of its own and takes components not
    // yet started.
    return t_Call == 0 ? !t_Component.m_Started : (t_Component.m_FrameCalls & t_Call) != 0;
}

std::array<std::pair<World::CallList*, std::uint8_t>, 4> World::CallLists() {
    return {{{&m_FixedUpdateList, Component::kFixedUpdateCall},
             {&m_StartList, 0},
             {&m_UpdateList, Component::kUpdateCall},
             {&m_LateUpdateList, Component::kLateUpdateCall}}};
}

void World::InsertEntry(CallList& t_List, const Enlisted& t_Entry) {
    // After the object's other components: they were attached earlier.
    const auto at = std::upper_bound(t_List.begin(), t_List.end(), t_Entry.objectSerial,
                                     [](std::uint64_t serial, const Enlisted& e) { return serial < e.objectSerial; });
    // Kept as an index because the insertion invalidates the iterator.
    const std::size_t index = static_cast<std::size_t>(at - t_List.begin());
    t_List.insert(at, t_Entry);
    // An entry placed before the pass's position pushes the rest along. With next at 3 and an
    // insertion at 1, next becomes 4; otherwise the component just called would be called again.
    if (m_Pass != nullptr && m_Pass->list == &t_List && index < m_Pass->next) ++m_Pass->next;
}

void World::EnlistComponent(Component& t_Component) {
    ++m_HierarchyVersion;
    t_Component.m_Serial = m_NextComponentSerial++;
    // typeid gives the dynamic type, so a subclass is judged apart from its base. A type already
    // found without a call starts with that bit cleared and does not enter the list.
    if (const auto known = m_MissingCalls.find(std::type_index(typeid(t_Component))); known != m_MissingCalls.end())
        t_Component.m_FrameCalls &= static_cast<std::uint8_t>(~known->second);
    // Added to the object being called: the pass took that object's components as they were.
    if (m_Pass != nullptr && m_Pass->visiting == t_Component.m_GameObject) t_Component.m_SkipPass = m_Pass->id;
    // An inactive object's components join the lists when it becomes active.
    if (!t_Component.m_GameObject->m_ActiveInHierarchy) return;
    const Enlisted entry{t_Component.m_GameObject->m_Serial, t_Component.m_Serial, &t_Component};
    for (const auto& [list, call] : CallLists())
        if (Belongs(t_Component, call)) InsertEntry(*list, entry);
}

void World::OnActivityChanged(GameObject& t_Object) {
    for (const auto& [list, call] : CallLists()) {
        if (t_Object.m_ActiveInHierarchy) {
            for (const auto& owned : t_Object.m_Components) {
                const Component& c = *owned;
                if (Belongs(c, call)) InsertEntry(*list, {t_Object.m_Serial, c.m_Serial, owned.get()});
            }
            continue;
        }
        // Comparing by object serial alone finds all of the object's entries, which sit side by
        // side.
        const auto [first, last] =
            std::equal_range(list->begin(), list->end(), Enlisted{t_Object.m_Serial, 0, nullptr},
                             [](const Enlisted& x, const Enlisted& y) { return x.objectSerial < y.objectSerial; });
        const auto from = static_cast<std::size_t>(first - list->begin());
        const auto to = static_cast<std::size_t>(last - list->begin());
        // The pass steps back by the removed entries it had already passed. Removing 2 up to but
        // not including 5 with next at 4 takes off min(4, 5) - 2 = 2, and next is 2, the first
        // entry after the gap.
        if (m_Pass != nullptr && m_Pass->list == list && from < m_Pass->next)
            m_Pass->next -= std::min(m_Pass->next, to) - from;
        list->erase(first, last);
    }
}

template <class Drop>
void World::Prune(CallList& t_List, Drop t_Drop) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < t_List.size(); ++i) {
        if (t_Drop(*t_List[i].component)) {
            if (m_Pass != nullptr && m_Pass->list == &t_List && i < m_Pass->next) --m_Pass->next;
            continue;
        }
        t_List[kept++] = t_List[i];
    }
    t_List.resize(kept);
}

// Walks one call list and calls t_Call on each component that is due. A non-zero t_Leaves names
// the bit that the base class's empty frame call clears: if it is clear after the call, the type
// is remembered as lacking that call and leaves the list. An override must therefore not call the
// base version, which would drop its whole type.
template <class Call>
void World::Visit(CallList& t_List, std::uint8_t t_Leaves, Call t_Call) {
    Pass pass{&t_List, 0, m_NextPassId++, nullptr};
    // A callback may start a nested pass; the outer one is put back at the end.
    Pass* const outer = m_Pass;
    m_Pass = &pass;
    const std::uint64_t objectLimit = m_NextObjectSerial;
    bool anyLeft = false;
    while (pass.next < t_List.size()) {
        // Copied, with the position moved on before the call, because the callback may insert or
        // erase entries and leave a reference dangling.
        const Enlisted entry = t_List[pass.next++];
        // The list is sorted by object serial, so nothing after the first new object was there at
        // the start either.
        if (entry.objectSerial >= objectLimit) break;  // made during this pass
        Component& c = *entry.component;
        const GameObject& o = *c.m_GameObject;
        // Objects marked by Destroy stay in the lists until the flush, so they must be passed over
        // here.
        if (c.m_SkipPass == pass.id || o.m_PendingDestroy || !o.m_ActiveInHierarchy) continue;
        if (c.m_Destroyed || !c.m_Awoken || !c.m_Enabled) continue;
        // Lets EnlistComponent see that a new component joins the object being called, and keep it
        // out of this pass.
        pass.visiting = &o;
        t_Call(c);
        if (t_Leaves != 0 && (c.m_FrameCalls & t_Leaves) == 0) {
            m_MissingCalls[std::type_index(typeid(c))] |= t_Leaves;
            anyLeft = true;
        }
    }
    m_Pass = outer;
    if (!anyLeft) return;
    // Every component of a type found lacking the call goes, those of inactive objects too.
    Prune(t_List, [this, t_Leaves](Component& c) {
        if ((c.m_FrameCalls & t_Leaves) == 0) return true;
        const auto known = m_MissingCalls.find(std::type_index(typeid(c)));
        if (known == m_MissingCalls.end() || (known->second & t_Leaves) == 0) return false;
        // With the bit cleared, Belongs also keeps the component out when its object is switched
        // off and on again.
        c.m_FrameCalls &= static_cast<std::uint8_t>(~t_Leaves);
        return true;
    });
}

void World::Frame(float t_RealDelta) {
    m_Time.Advance(t_RealDelta);
    ForEachService([](Service& s) { s.BeginFrame(); });

    // A frame may take several fixed steps or none, depending on the time gathered. In each step
    // the services follow the components.
    const int steps = m_Time.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        Visit(m_FixedUpdateList, Component::kFixedUpdateCall, [](Component& c) {
            // Start comes later in the frame, so a new component gets no FixedUpdate before it.
            if (c.m_Started) c.FixedUpdate();
        });
        ForEachService([](Service& s) { s.FixedStep(); });
    }

    bool anyStarted = false;
    Visit(m_StartList, 0, [&anyStarted](Component& c) {
        if (c.m_Started) return;
        // Set before the call, so that Start does not run again for this component if the list is
        // walked from inside it.
        c.m_Started = true;
        anyStarted = true;
        c.Start();
    });
    // Disabled components were passed over and remain in the list until they are enabled.
    if (anyStarted) Prune(m_StartList, [](Component& c) { return c.m_Started; });
    Visit(m_UpdateList, Component::kUpdateCall, [](Component& c) {
        // A component added to an older object during this phase may be reached here before its
        // Start; it waits for the next frame.
        if (c.m_Started) c.Update();
    });
    m_Scheduler.ResumeUpdatePhase();
    ForEachService([](Service& s) { s.Update(); });
    Visit(m_LateUpdateList, Component::kLateUpdateCall, [](Component& c) {
        if (c.m_Started) c.LateUpdate();
    });
    ForEachService([](Service& s) { s.Render(); });
    m_Scheduler.ResumeEndOfFramePhase();

    // The flush comes before the scene change, after the last callbacks and routines of the frame.
    FlushDestroyed();
    if (!m_PendingScene.empty()) {
        // A copy is needed: LoadSceneNow takes the name by reference and clears m_PendingScene
        // before it last uses it.
        const std::string next = m_PendingScene;
        LoadSceneNow(next);
    }
}

void World::ForEachService(const std::function<void(Service&)>& t_Call) {
    // By index: a service may make another on first use while the hook runs.
    for (std::size_t i = 0; i < m_Services.size(); ++i) t_Call(*m_Services[i]);
}

void World::SendApplicationPause(bool t_Paused) {
    ForEachComponent([t_Paused](Component& c) { c.OnApplicationPause(t_Paused); });
}
void World::SendApplicationFocus(bool t_Focused) {
    ForEachComponent([t_Focused](Component& c) { c.OnApplicationFocus(t_Focused); });
}
void World::SendApplicationQuit() {
    ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace eng
