#pragma once
// The engine context of one running game (or one test): the objects of the loaded scene and of
// those kept across loads, frame time, routines, registered scenes and templates, and the
// engine services (physics, drawing, audio, input) that hook into the frame.
//
// One frame (World::Frame), in this order:
//   1. time advances by the real delta (scaled by the time scale)
//   2. services' BeginFrame
//   3. for each fixed step owed: FixedUpdate of every component, then services' FixedStep
//      (physics sends trigger enter and exit here)
//   4. Start of every component that has not started
//   5. Update of every component
//   6. routines waiting on time, the next frame or a condition resume
//   7. services' Update (animators, tweens, particles advance)
//   8. LateUpdate of every component
//   9. services' Render (the frame is drawn)
//  10. routines waiting for the end of the frame resume
//  11. objects and components destroyed during the frame go; a requested scene load happens
// Components are visited in the order their objects were made, and in the order they were added.
// Each frame call walks its own list, which holds only the components that have that call (a
// component leaves a list the first time the base's empty call runs, and from then on every
// component of its type is left out) and, for Start, those that have not started; only active
// objects' components are on them. A pass visits the objects made before it began; a component added during a
// pass is visited by it when its object comes later in the order than the one being called.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "engine/time/Scheduler.hpp"
#include "engine/time/Time.hpp"

namespace eng {

class World;

// An engine facility living as long as the world and hooking into the frame.
class Service {
public:
    virtual ~Service() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep() {}
    virtual void Update() {}
    virtual void Render() {}
    // After the objects of the old scene are gone and before the new scene is built.
    virtual void OnSceneUnloaded() {}

protected:
    World& GetWorld() const { return *m_World; }

private:
    friend class World;
    World* m_World = nullptr;
};

// A named factory for an object tree (a prefab): copying it builds the tree under a new object
// named after the template.
struct Template {
    std::string name;
    std::function<void(GameObject& t_Root)> build;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& GetTime() { return m_Time; }
    const Time& GetTime() const { return m_Time; }
    Scheduler& GetScheduler() { return m_Scheduler; }

    // Objects.
    GameObject& CreateObject(std::string t_Name, GameObject* t_Parent = nullptr);
    GameObject& Instantiate(const Template& t_Template, GameObject* t_Parent = nullptr);
    // Destruction happens at the end of the frame; the object reports Destroyed() until then.
    void Destroy(GameObject& t_Object);
    void Destroy(Component& t_Component);
    void DontDestroyOnLoad(GameObject& t_Object);
    GameObject* Find(const std::string& t_Name) const;
    std::size_t ObjectCount() const { return m_Objects.size(); }

    template <class T>
    T* FindObjectOfType(bool t_IncludeInactive = false) const {
        for (const auto& o : m_Objects) {
            if (o->m_PendingDestroy || (!t_IncludeInactive && !o->ActiveInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool t_IncludeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : m_Objects) {
            if (o->m_PendingDestroy || (!t_IncludeInactive && !o->ActiveInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    // While a construction scope is open, new components wait for their Awake until the scope
    // closes, so that a tree can be wired before any of it wakes.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& t_World);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& m_World;
    };

    // Scenes.
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(const std::string& t_Name, SceneBuilder t_Builder);
    bool HasScene(const std::string& t_Name) const { return m_Scenes.count(t_Name) != 0; }
    // The registered scene names in alphabetical order (for messages that list them).
    std::vector<std::string> SceneNames() const;
    // Loads at the end of the current frame. An unknown name logs an error and changes nothing.
    void LoadScene(const std::string& t_Name);
    // Loads at once (the first scene, tests).
    bool LoadSceneNow(const std::string& t_Name);
    const std::string& ActiveSceneName() const { return m_ActiveScene; }
    bool SceneLoadPending() const { return !m_PendingScene.empty(); }

    // Templates.
    void RegisterTemplate(Template t_Template);
    const Template* FindTemplate(const std::string& t_Name) const;

    // Services, made on first use and kept for the world's life.
    template <class T>
    T& GetService() {
        auto it = m_ServiceIndex.find(std::type_index(typeid(T)));
        if (it != m_ServiceIndex.end()) return static_cast<T&>(*m_Services[it->second]);
        auto s = std::make_unique<T>();
        T& ref = *s;
        s->m_World = this;
        m_ServiceIndex.emplace(std::type_index(typeid(T)), m_Services.size());
        m_Services.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = m_ServiceIndex.find(std::type_index(typeid(T)));
        return it == m_ServiceIndex.end() ? nullptr : static_cast<T*>(m_Services[it->second].get());
    }

    // One frame; t_RealDelta is the real time since the last frame, in seconds.
    void Frame(float t_RealDelta);

    // Application events, sent to every component of an active object.
    void SendApplicationPause(bool t_Paused);
    void SendApplicationFocus(bool t_Focused);
    void SendApplicationQuit();

    // Changes whenever an object is made active or inactive, re-parented or destroyed, or a
    // component is added, enabled, disabled or destroyed: what caches a walk of the tree keys on.
    std::uint64_t HierarchyVersion() const { return m_HierarchyVersion; }
    // Changes whenever a transform's local position or scale or a widget's placement changes:
    // with the hierarchy version, what a cached layout keys on. Placement setters call the note.
    std::uint64_t PlacementVersion() const { return m_PlacementVersion; }
    void NotePlacementChange() { ++m_PlacementVersion; }

    // Asked by the game (a quit button) or the platform (the window closed).
    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

private:
    friend class GameObject;
    friend class Component;

    // One frame call's list, in visiting order: by object serial, then by component serial.
    struct Enlisted {
        std::uint64_t objectSerial;
        std::uint64_t componentSerial;
        Component* component;
    };
    using CallList = std::vector<Enlisted>;
    // The pass walking a call list now; a component enlisted meanwhile adjusts it.
    struct Pass {
        CallList* list;
        std::size_t next;
        std::uint64_t id;
        const GameObject* visiting;
    };

    void EnlistComponent(Component& t_Component);
    // Only the components of active objects are on the lists: they leave and come back here.
    void OnActivityChanged(GameObject& t_Object);
    void InsertEntry(CallList& t_List, const Enlisted& t_Entry);
    std::array<std::pair<CallList*, std::uint8_t>, 4> CallLists();
    // Whether the component belongs on the list of t_Call (0: the list awaiting Start).
    static bool Belongs(const Component& t_Component, std::uint8_t t_Call);
    template <class Call>
    void Visit(CallList& t_List, std::uint8_t t_Leaves, Call t_Call);
    // Drops from t_List the components t_Drop names, keeping a running pass's place.
    template <class Drop>
    void Prune(CallList& t_List, Drop t_Drop);
    void OnAttached(Component& t_Component);
    void WakeAndEnable(Component& t_Component);
    void DisableComponent(Component& t_Component);
    void DestroyNow(GameObject& t_Object);
    void DestroyComponentNow(Component& t_Component);
    void FlushDestroyed();
    void ForEachComponent(const std::function<void(Component&)>& t_Call, bool t_OnlyEnabled = true);
    void ForEachService(const std::function<void(Service&)>& t_Call);
    void CloseConstruction();
    void UnloadScene();

    Time m_Time;
    Scheduler m_Scheduler{m_Time};
    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::uint64_t m_NextObjectSerial = 1;
    std::uint64_t m_NextComponentSerial = 1;
    std::uint64_t m_NextPassId = 1;
    std::uint64_t m_HierarchyVersion = 0;
    std::uint64_t m_PlacementVersion = 0;
    Pass* m_Pass = nullptr;
    CallList m_FixedUpdateList;
    CallList m_StartList;
    CallList m_UpdateList;
    CallList m_LateUpdateList;
    // The frame calls each component type is known to lack (the base's empty call ran for it).
    std::unordered_map<std::type_index, std::uint8_t> m_MissingCalls;
    std::vector<Component*> m_PendingAwake;
    std::vector<Component*> m_PendingComponentDestroy;
    int m_ConstructionDepth = 0;
    bool m_AnyPendingDestroy = false;
    bool m_QuitRequested = false;
    std::unordered_map<std::string, SceneBuilder> m_Scenes;
    std::unordered_map<std::string, Template> m_Templates;
    std::string m_ActiveScene;
    std::string m_PendingScene;
    std::unordered_map<std::type_index, std::size_t> m_ServiceIndex;
    std::vector<std::unique_ptr<Service>> m_Services;
};

// The singleton slots of coordinators (`m_Instance`). Claim in Awake: a second instance finds
// the slot taken and removes itself (its whole object, or only the component). Release in
// OnDestroy, so that a slot never outlives its scene.
template <class T>
bool ClaimInstance(T*& t_Slot, T& t_Self, bool t_DestroyWholeObject = true) {
    if (t_Slot != nullptr && t_Slot != &t_Self) {
        if (t_DestroyWholeObject)
            t_Self.GetWorld().Destroy(t_Self.GetGameObject());
        else
            t_Self.GetWorld().Destroy(static_cast<Component&>(t_Self));
        return false;
    }
    t_Slot = &t_Self;
    return true;
}

template <class T>
void ReleaseInstance(T*& t_Slot, T& t_Self) {
    if (t_Slot == &t_Self) t_Slot = nullptr;
}

}  // namespace eng
