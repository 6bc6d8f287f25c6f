/*
 * Drives a World frame by frame and compares what its components did with an expected list of
 * calls. The test components append to a vector that the test owns and they hold by reference, so
 * the vector is declared before the World and outlives it. World::Frame starts new components,
 * updates them, removes destroyed objects and carries out a requested scene load. Waking, enabling
 * and changes of activity are expected before the triggering call returns, so those checks run
 * with no frame in between. Where starts would clutter the list, a first frame gets them over with
 * and the journal is cleared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"

using namespace eng;

namespace {

// Records its life calls into a shared journal.
class Recorder : public Component {
public:
    // The journal is kept as a reference, so it must outlive the component: OnDisable and
    // OnDestroy can still write to it while the World is being torn down.
    Recorder(std::vector<std::string>& t_Journal, std::string t_Tag) : m_Journal(t_Journal), m_Tag(std::move(t_Tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Entries read tag, dot, call: the tag "a" in Awake gives "a.Awake". Several recorders can
    // therefore share one journal and still be told apart.
    void Note(const char* t_Call) { m_Journal.push_back(m_Tag + "." + t_Call); }
    std::vector<std::string>& m_Journal;
    std::string m_Tag;
};

// Holds a process-wide slot through the ClaimInstance and ReleaseInstance helpers. The slot is
// static, so it is shared by every World in the test program, and a release in OnDestroy is what
// keeps it from pointing at a dead component.
class Coordinator : public Component {
public:
    static inline Coordinator* m_Instance = nullptr;
    void Awake() override { ClaimInstance(m_Instance, *this); }
    void OnDestroy() override { ReleaseInstance(m_Instance, *this); }
};

}  // namespace

// Two frames run but "a.Update" is expected once: an object destroyed before a frame gets no
// further update in it, and by the end of that frame it is gone from the object count.
TEST(WorldLifecycle, CallsRunInDocumentedOrder) {
    std::vector<std::string> j;
    World world;
    GameObject& o = world.CreateObject("A");
    o.AddComponent<Recorder>(j, "a");
    world.Frame(0.016f);
    world.Destroy(o);
    world.Frame(0.016f);
    const std::vector<std::string> expected{"a.Awake",      "a.OnEnable",  "a.Start",    "a.Update",
                                            "a.LateUpdate", "a.OnDisable", "a.OnDestroy"};
    EXPECT_EQ(j, expected);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(WorldLifecycle, TemplateTreeWakesOnlyWhenComplete) {
    std::vector<std::string> j;
    World world;
    // The root gets its component before the child even exists. If components woke as they were
    // added here, "root.Awake" would come ahead of "built-child".
    Template t{"Zombie", [&](GameObject& root) {
                   root.AddComponent<Recorder>(j, "root");
                   GameObject& child = world.CreateObject("Body", &root);
                   // A marker written by the builder itself, which shows that nothing had woken up
                   // to this point.
                   j.push_back("built-child");
                   child.AddComponent<Recorder>(j, "child");
               }};
    // No frame follows, so the waking of the whole tree has to be finished when Instantiate
    // returns. The order is root first, with Awake and OnEnable paired per component rather than
    // all Awakes before all OnEnables.
    GameObject& made = world.Instantiate(t);
    EXPECT_EQ(made.Name(), "Zombie");
    const std::vector<std::string> expected{"built-child", "root.Awake", "root.OnEnable", "child.Awake",
                                            "child.OnEnable"};
    EXPECT_EQ(j, expected);
}

TEST(WorldLifecycle, InactiveObjectWakesWhenActivated) {
    std::vector<std::string> j;
    World world;
    GameObject& parent = world.CreateObject("P");
    // The parent is switched off before the child is made. The child's own flag is untouched, so
    // it is inactive purely through its parent.
    parent.SetActive(false);
    GameObject& child = world.CreateObject("C", &parent);
    child.AddComponent<Recorder>(j, "c");
    EXPECT_TRUE(j.empty());
    // A frame must not wake the component either; it waits for activation, not for time to pass.
    world.Frame(0.016f);
    EXPECT_TRUE(j.empty());
    parent.SetActive(true);
    // Both calls happen inside SetActive. There is no "c.Start" yet, because starting belongs to a
    // frame.
    EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(j.back(), "c.OnDisable");
}

TEST(WorldScenes, LoadDestroysAllButKeptObjects) {
    World world;
    int built = 0;
    world.RegisterScene("One", [&](World& w) {
        ++built;
        w.CreateObject("SceneThing");
        GameObject& keep = w.CreateObject("Kept");
        w.DontDestroyOnLoad(keep);
    });
    // LoadSceneNow builds the scene during the call, while LoadScene below leaves a request for
    // the frame to carry out. Together they give the two builds expected.
    ASSERT_TRUE(world.LoadSceneNow("One"));
    world.LoadScene("One");
    world.Frame(0.016f);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(world.ActiveSceneName(), "One");
    // No component was added to any of these objects, and the expected 0 also shows that an
    // object's transform does not count as one.
    EXPECT_EQ(world.FindObjectsOfType<Component>().size(), 0u);
    int kept = 0, things = 0;
    // Two "Kept" objects survive (one from each build), one "SceneThing" (the latest build).
    world.Frame(0.016f);
    GameObject* thing = world.Find("SceneThing");
    ASSERT_NE(thing, nullptr);
    things = 1;
    // With one "SceneThing" taken off, a count of 3 leaves the 2 kept objects. A first
    // "SceneThing" that survived the load would make this 3.
    kept = static_cast<int>(world.ObjectCount()) - things;
    EXPECT_EQ(kept, 2);

    LogCapture cap;
    // An unknown scene name is reported by the call itself, with no frame needed, and leaves no
    // request behind for a later frame to stumble over.
    world.LoadScene("Missing");
    EXPECT_TRUE(cap.contains(LogLevel::Error, "\"Missing\""));
    EXPECT_FALSE(world.SceneLoadPending());
}

TEST(WorldSingletons, SecondInstanceRemovesItselfAndSlotClearsWithScene) {
    World world;
    world.RegisterScene("S", [](World& w) { w.CreateObject("GM").AddComponent<Coordinator>(); });
    world.LoadSceneNow("S");
    Coordinator* first = Coordinator::m_Instance;
    ASSERT_NE(first, nullptr);
    GameObject& second = world.CreateObject("GM2");
    // Awake runs within AddComponent and finds the slot taken, so the new object is marked as
    // destroyed. It stays in memory until the next frame, which is why the reference can still be
    // asked for Destroyed() below.
    second.AddComponent<Coordinator>();
    EXPECT_EQ(Coordinator::m_Instance, first);
    EXPECT_TRUE(second.Destroyed());
    world.Frame(0.016f);
    EXPECT_EQ(world.Find("GM2"), nullptr);
    // The old coordinator has to release the slot before the new one wakes. With the slot still
    // held, the new one would remove itself as "GM2" did.
    world.LoadSceneNow("S");
    // The new scene's coordinator holds the slot (the old one's memory may be reused for it, so
    // compare with the object that is there now).
    const GameObject* gm = world.Find("GM");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(Coordinator::m_Instance, gm->GetComponent<Coordinator>());
}

TEST(WorldTransforms, ReparentKeepsWorldOrLocalPlacement) {
    World world;
    GameObject& a = world.CreateObject("A");
    a.GetTransform().SetLocalPosition({10, 5, 0});
    GameObject& b = world.CreateObject("B");
    b.GetTransform().SetLocalPosition({1, 1, 0});
    // Keeping the world placement means the local position is recomputed: (1, 1) - (10, 5) = (-9,
    // -4).
    b.SetParent(&a, true);
    EXPECT_EQ(b.GetTransform().Position(), Vector3(1, 1, 0));
    EXPECT_EQ(b.GetTransform().LocalPosition(), Vector3(-9, -4, 0));
    GameObject& c = world.CreateObject("C");
    c.GetTransform().SetLocalPosition({1, 1, 0});
    // Keeping the local placement moves the object instead: (10, 5) + (1, 1) = (11, 6).
    c.SetParent(&a, false);
    EXPECT_EQ(c.GetTransform().Position(), Vector3(11, 6, 0));
    // A quarter turn counterclockwise takes the local (1, 1) to (-1, 1), and adding the parent's
    // (10, 5) gives (9, 6). The child's world position must follow although only the parent was
    // touched.
    a.GetTransform().SetLocalRotation(90.0f);
    EXPECT_EQ(c.GetTransform().Position(), Vector3(9, 6, 0));
}

namespace {
struct LateService : Service {};
// Makes another service the first time it draws, as a lazily loading library does.
struct EagerService : Service {
    // GetService makes the service when there is none, so this call adds to the World's services
    // while Frame is going through them.
    void Render() override { GetWorld().GetService<LateService>(); }
};
}  // namespace

TEST(WorldServices, AServiceMayMakeAnotherDuringAFrameHook) {
    World world;
    world.GetService<EagerService>();
    world.Frame(0.016f);
    // The second frame runs with both services present, and this time the hook finds the one
    // already made.
    world.Frame(0.016f);
    // FindService only looks. GetService would make the missing service itself and so prove
    // nothing.
    EXPECT_NE(world.FindService<LateService>(), nullptr);
}

namespace {

// Notes its Start and its Updates; its Start runs a hook (which may add components elsewhere).
class UpdateNoter : public Component {
public:
    UpdateNoter(std::vector<std::string>& t_Journal, std::string t_Tag, std::function<void()> t_OnStart = {})
        : m_Journal(t_Journal), m_Tag(std::move(t_Tag)), m_OnStart(std::move(t_OnStart)) {}
    // The entry is written before the hook runs, so whatever the hook sets off appears after this
    // component's own start.
    void Start() override {
        m_Journal.push_back(m_Tag + ".Start");
        if (m_OnStart) m_OnStart();
    }
    // An update is logged as the bare tag, which tells it apart from the ".Start" entry.
    void Update() override { m_Journal.push_back(m_Tag); }

private:
    std::vector<std::string>& m_Journal;
    std::string m_Tag;
    std::function<void()> m_OnStart;
};

// Runs a hook on its first Update.
class FirstUpdateHook : public Component {
public:
    explicit FirstUpdateHook(std::function<void()> t_Hook) : m_Hook(std::move(t_Hook)) {}
    void Update() override {
        // The hook is moved out and the member emptied before the call, so later updates, or one
        // reached from inside the hook, do nothing.
        if (m_Hook) std::exchange(m_Hook, {})();
    }

private:
    std::function<void()> m_Hook;
};

// Starts, but has no frame calls of its own.
class StartOnly : public Component {
public:
    explicit StartOnly(int& t_Starts) : m_Starts(t_Starts) {}
    void Start() override { ++m_Starts; }

private:
    int& m_Starts;
};

}  // namespace

TEST(WorldFrameOrder, UpdatesFollowObjectOrderWhateverTheOrderOfAdding) {
    std::vector<std::string> j;
    World world;
    GameObject& first = world.CreateObject("First");
    GameObject& second = world.CreateObject("Second");
    // Components are added to the second object first on purpose. The expected order goes by
    // creation of the objects, then by adding within one object.
    second.AddComponent<UpdateNoter>(j, "second");
    first.AddComponent<UpdateNoter>(j, "first.a");
    first.AddComponent<UpdateNoter>(j, "first.b");
    world.Frame(0.016f);
    j.clear();
    world.Frame(0.016f);
    EXPECT_EQ(j, (std::vector<std::string>{"first.a", "first.b", "second"}));
}

TEST(WorldFrameOrder, AComponentAddedDuringAPassJoinsItOnlyWhenItsObjectIsStillToCome) {
    std::vector<std::string> j;
    World world;
    GameObject& early = world.CreateObject("Early");
    GameObject& caller = world.CreateObject("Caller");
    GameObject& late = world.CreateObject("Late");
    early.AddComponent<UpdateNoter>(j, "early");
    late.AddComponent<UpdateNoter>(j, "late");
    world.Frame(0.016f);
    j.clear();
    // The hook runs from the caller's Start, in the middle of the start pass. Early is already
    // behind it, the caller is being visited, Late is still ahead, and New does not exist until
    // the hook makes it.
    caller.AddComponent<UpdateNoter>(j, "caller", [&] {
        early.AddComponent<UpdateNoter>(j, "early.added");
        caller.AddComponent<UpdateNoter>(j, "caller.added");
        late.AddComponent<UpdateNoter>(j, "late.added");
        world.CreateObject("New").AddComponent<UpdateNoter>(j, "new");
    });
    world.Frame(0.016f);
    // Starts come before the updates. Only "late.added" joins this frame; the additions to Early
    // and to the caller itself, and the object made during the pass, neither start nor update
    // until the next one.
    EXPECT_EQ(j,
              (std::vector<std::string>{"caller.Start", "late.added.Start", "early", "caller", "late", "late.added"}));
    j.clear();
    world.Frame(0.016f);
    EXPECT_EQ(j, (std::vector<std::string>{"early.added.Start", "caller.added.Start", "new.Start", "early",
                                           "early.added", "caller", "caller.added", "late", "late.added", "new"}));
}

TEST(WorldFrameOrder, AnObjectShownDuringAPassIsVisitedOnlyWhenStillToCome) {
    std::vector<std::string> j;
    World world;
    GameObject& shownEarly = world.CreateObject("ShownEarly");
    GameObject& caller = world.CreateObject("Caller");
    GameObject& flickers = world.CreateObject("Flickers");
    shownEarly.AddComponent<UpdateNoter>(j, "shownEarly");
    flickers.AddComponent<UpdateNoter>(j, "flickers");
    world.Frame(0.016f);
    shownEarly.SetActive(false);
    // The hook runs in the caller's first Update, after ShownEarly's turn and before that of
    // Flickers. Switching Flickers off and on again must not cost it its place in the running
    // pass.
    caller.AddComponent<FirstUpdateHook>([&] {
        flickers.SetActive(false);
        flickers.SetActive(true);
        shownEarly.SetActive(true);
    });
    j.clear();
    world.Frame(0.016f);
    world.Frame(0.016f);
    // The first frame gives "flickers" alone, as ShownEarly was shown too late for it. The second
    // gives both in object order. No ".Start" appears, because being shown again does not start a
    // component twice.
    EXPECT_EQ(j, (std::vector<std::string>{"flickers", "shownEarly", "flickers"}));
}

TEST(WorldFrameOrder, AComponentWithoutFrameCallsStillStartsAndTheOthersStillUpdate) {
    std::vector<std::string> j;
    int starts = 0;
    World world;
    GameObject& o = world.CreateObject("O");
    o.AddComponent<StartOnly>(starts);
    UpdateNoter& noter = o.AddComponent<UpdateNoter>(j, "noter");
    world.Frame(0.016f);
    // Frame 2 skips the noter because it is disabled and frame 3 because its object is inactive.
    // Frames 1 and 4 are left, hence two updates, and still one start.
    noter.SetEnabled(false);
    world.Frame(0.016f);
    noter.SetEnabled(true);
    o.SetActive(false);
    world.Frame(0.016f);
    o.SetActive(true);
    world.Frame(0.016f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(j, (std::vector<std::string>{"noter.Start", "noter", "noter"}));
}

TEST(WorldActivity, EveryObjectUnderAChangedParentKnowsAtOnce) {
    World world;
    GameObject& root = world.CreateObject("Root");
    GameObject& middle = world.CreateObject("Middle", &root);
    GameObject& leaf = world.CreateObject("Leaf", &middle);
    GameObject& shelf = world.CreateObject("Shelf");
    shelf.SetActive(false);

    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());

    // Moving under an inactive parent counts as a change of activity, and it has to reach the leaf
    // two levels below the shelf as well.
    middle.SetParent(&shelf);
    EXPECT_FALSE(middle.ActiveInHierarchy());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    leaf.SetParent(&root);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    shelf.SetActive(true);
    EXPECT_TRUE(middle.ActiveInHierarchy());
    // The object's own flag is separate from what it inherits: switching the shelf off and on must
    // not switch Middle back on.
    middle.SetActive(false);
    shelf.SetActive(false);
    shelf.SetActive(true);
    EXPECT_FALSE(middle.ActiveInHierarchy());
}
