// Callback order, activation, destruction and lookups of the object model.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/Engine.h"
#include "core/Prefab.h"
#include "core/Resources.h"

namespace {
// Records component callbacks as strings in one shared list and compares the list with the
// expected order. A Probe appends its id and the callback's name to g_calls; the fixture empties
// the list before each test, and tests empty it again between phases so that a comparison covers
// only what came since. LoadScene builds a scene from a lambda and Frames(n) drives the engine.
// Small helper components change the scene from inside Update, to show how a running frame takes
// such changes. The later tests turn to lookups, transforms, prefabs, a persistent singleton and
// scene switches that draw nothing.
std::vector<std::string> g_calls;

struct Probe : Component {
    std::string id;
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnGUI() override { g_calls.push_back(id + ".OnGUI"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

using Calls = std::vector<std::string>;

class LifecycleTest : public EngineTest {
protected:
    // The base set-up comes first and the list is emptied after it, so neither an earlier test nor
    // the set-up itself leaves calls behind.
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, SceneBuildAwakesAfterWholeTreeThenFrameOrder) {
    LoadScene("S", [] {
        GameObject::Create("a")->AddComponent<Probe>("a");
        GameObject::Create("b")->AddComponent<Probe>("b");
        EXPECT_TRUE(g_calls.empty()) << "Awake waits until the builder is done";
    });
    // Awake and OnEnable run as a pair for one object before the next object gets its turn.
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    g_calls.clear();
    Frames(1);
    // Each phase goes over both objects before the next phase begins, so when a.Update runs, b has
    // already started.
    EXPECT_EQ(g_calls, (Calls{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                              "b.LateUpdate", "a.OnGUI", "b.OnGUI"}));
    g_calls.clear();
    Frames(1);
    // Start comes before every Update, so a second Start would stand at the front of the list;
    // looking at the first entry is enough.
    EXPECT_EQ(g_calls.front(), "a.Update") << "Start runs once";
}

// Objects whose components have no per-frame code are skipped after the first frame; a
// component added later must still be called.
struct Quiet : Component {};
TEST_F(LifecycleTest, ComponentAddedToAQuietObjectStillGetsItsFrameCallbacks) {
    GameObject* scenery = nullptr;
    LoadScene("S", [&] {
        scenery = GameObject::Create("scenery");
        scenery->AddComponent<Quiet>();
    });
    Frames(3);
    EXPECT_TRUE(g_calls.empty());
    g_calls.clear();
    scenery->AddComponent<Probe>("late");
    Frames(2);
    // Outside a scene build the added component awakes at once, inside AddComponent. Of the two
    // frames only the first has a Start, which makes 2 calls on adding, then 4, then 3.
    EXPECT_EQ(g_calls,
              (Calls{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate",
                     "late.OnGUI", "late.Update", "late.LateUpdate", "late.OnGUI"}));
}

// The frame keeps a list of the objects with callbacks; objects created, destroyed or moved to
// the persistent scene during a frame must show in it from the next frame, in creation order.
struct Spawner : Component {
    // Counts this component's own Updates, so that it acts in exactly one of them.
    int frame = 0;
    GameObject* victim = nullptr;
    GameObject* keeper = nullptr;
    void Update() override {
        // The first frame passes untouched so that all probes have started; the changes come in
        // the second, and later frames do nothing.
        if (++frame != 2) return;
        GameObject::Create("new")->AddComponent<Probe>("new");
        Object::Destroy(victim);
        Object::DontDestroyOnLoad(keeper);
    }
};
TEST_F(LifecycleTest, FrameCallbacksFollowObjectsMadeDestroyedAndKeptDuringAFrame) {
    LoadScene("S", [] {
        // Created before the probes, so its Update runs ahead of theirs and the changes fall into
        // the same pass they are meant to disturb.
        auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
        GameObject* a = GameObject::Create("a");
        a->AddComponent<Probe>("a");
        GameObject* b = GameObject::Create("b");
        b->AddComponent<Probe>("b");
        GameObject::Create("c")->AddComponent<Probe>("c");
        spawner->victim = a;
        spawner->keeper = b;
    });
    Frames(1);
    g_calls.clear();
    Frames(1);  // the spawner acts before the others' Update
    // The new probe awakes inside the spawner's Update. a is already marked for destruction but
    // still gets Update and LateUpdate, and goes before OnGUI. b misses this Update because it has
    // just moved, yet gets its LateUpdate, now ahead of a since the persistent scene is walked
    // first.
    EXPECT_EQ(g_calls, (Calls{"new.Awake", "new.OnEnable", "a.Update", "c.Update", "b.LateUpdate",
                              "a.LateUpdate", "c.LateUpdate", "a.OnDisable", "a.OnDestroy",
                              "b.OnGUI", "c.OnGUI"}))
        << "b left the scene for the persistent one during Update; new has not started";
    g_calls.clear();
    Frames(1);
    // The probe made in the last frame gets its Start before any Update of this one, and then
    // stands after c because it was created later. Nothing of a is left.
    EXPECT_EQ(g_calls, (Calls{"new.Start", "b.Update", "c.Update", "new.Update", "b.LateUpdate",
                              "c.LateUpdate", "new.LateUpdate", "b.OnGUI", "c.OnGUI", "new.OnGUI"}))
        << "the persistent scene first, then the scene's objects in creation order";
}

// A pass walks only the objects active when it began, until something becomes active: an
// object switched on by an earlier object's callback is called in the same pass when it comes
// later in creation order, and from the next frame when it comes earlier.
struct Switcher : Component {
    std::vector<GameObject*> targets;
    // Set by the test just before the frame in which the targets are to be switched on.
    bool armed = false;
    void Update() override {
        if (!armed) return;
        // Disarmed before switching, so the targets are activated in one frame only and the
        // following frame shows the ordinary order.
        armed = false;
        for (GameObject* t : targets) t->SetActive(true);
    }
};
TEST_F(LifecycleTest, ObjectsSwitchedOnDuringAPassAreCalledWhenTheyComeLater) {
    GameObject *early = nullptr, *late = nullptr;
    Switcher* switcher = nullptr;
    LoadScene("S", [&] {
        early = GameObject::Create("early");
        early->AddComponent<Probe>("early");
        switcher = GameObject::Create("switcher")->AddComponent<Switcher>();
        late = GameObject::Create("late");
        late->AddComponent<Probe>("late");
        switcher->targets = {early, late};
    });
    Frames(1);  // everything starts
    // Both are switched off only after a frame has started them, so later lists hold no Awake or
    // Start and show nothing but the effect of switching on.
    early->SetActive(false);
    late->SetActive(false);
    Frames(1);
    g_calls.clear();
    switcher->armed = true;
    Frames(1);
    // early was created before the switcher, so the Update pass is already past it when it becomes
    // active; late comes after the switcher and is still reached. By LateUpdate both are active
    // and are called in creation order.
    EXPECT_EQ(g_calls, (Calls{"early.OnEnable", "late.OnEnable", "late.Update", "early.LateUpdate",
                              "late.LateUpdate", "early.OnGUI", "late.OnGUI"}));
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate",
                              "early.OnGUI", "late.OnGUI"}));
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledComponentsGetNoFrameCallbacks) {
    Probe* child = nullptr;
    Probe* disabled = nullptr;
    GameObject* parent = nullptr;
    LoadScene("S", [&] {
        parent = GameObject::Create("parent");
        GameObject* c = GameObject::Create("child", parent->transform);
        child = c->AddComponent<Probe>("child");
        disabled = GameObject::Create("d")->AddComponent<Probe>("d");
        // Set while the scene is still being built, before any Awake: d is awoken all the same,
        // but gets neither OnEnable nor Start while it is disabled.
        disabled->enabled = false;
        parent->SetActive(false);
    });
    EXPECT_EQ(g_calls, (Calls{"d.Awake"}))
        << "a deactivated tree is not awoken; a disabled component is";
    // The child's own switch stays on; it is inactive only because its parent is.
    EXPECT_FALSE(child->gameObject->activeInHierarchy());
    EXPECT_TRUE(child->gameObject->activeSelf());
    g_calls.clear();
    Frames(2);
    EXPECT_TRUE(g_calls.empty());

    parent->SetActive(true);
    // Awake was held back until this first activation, and both calls come inside SetActive,
    // before another frame runs.
    EXPECT_EQ(g_calls, (Calls{"child.Awake", "child.OnEnable"}));
    disabled->enabled = true;
    g_calls.clear();
    Frames(1);
    // d was awoken during the build, but its Start waited for the first frame after it was
    // enabled.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "d.Start"), g_calls.end());
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "child.Update"), g_calls.end());

    g_calls.clear();
    parent->SetActive(false);
    // Switching off calls OnDisable at once and no OnDestroy, as the object lives on and can be
    // switched on again.
    EXPECT_EQ(g_calls, (Calls{"child.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndNullsRefs) {
    GameObject* a = nullptr;
    LoadScene("S", [&] {
        a = GameObject::Create("a");
        a->AddComponent<Probe>("a");
        GameObject::Create("kid", a->transform)->AddComponent<Probe>("kid");
    });
    Frames(1);
    // A Ref turns false when its object is destroyed; the plain pointer gives no such sign, which
    // is why the checks after the frame use the Ref and lookups by name.
    Ref<GameObject> ref(a);
    Object::Destroy(a);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_EQ(GameObject::Find("a"), a);
    g_calls.clear();
    // Destroy was called between frames, so the pending object still goes through the Update of
    // this frame before it is removed.
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("kid"), nullptr) << "children go with their parent";
    // This frame's Update still ran; then disable and destroy callbacks.
    EXPECT_EQ(g_calls[0], "a.Update");
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "kid.OnDestroy"), g_calls.end());
    // Removal comes before the OnGUI pass, so a destroyed object is no longer drawn in its last
    // frame.
    EXPECT_EQ(std::find(g_calls.begin(), g_calls.end(), "a.OnGUI"), g_calls.end());
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
    GameObject* a = nullptr;
    LoadScene("S", [&] { a = GameObject::Create("a"); });
    Ref<GameObject> ref(a);
    Object::Destroy(a, 0.5f);
    // The counts fit frames of 1/60 second: 29 of them make about 0.483 seconds, short of the 0.5
    // asked for. The 100 paused frames add nothing, and two more make 31, about 0.517, which is
    // past the delay.
    Frames(29);
    EXPECT_TRUE(ref);
    Time::timeScale = 0;
    Frames(100);
    EXPECT_TRUE(ref) << "paused time holds the delay";
    Time::timeScale = 1;
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindByTagInCreationOrderActiveOnly) {
    LoadScene("S", [] {
        for (const char* n : {"p1", "p2", "p3"}) GameObject::Create(n)->tag = "Player";
        // Find already sees objects made earlier in the same builder, though none has been awoken
        // yet.
        GameObject::Find("p2")->SetActive(false);
        GameObject::Create("ball")->AddComponent<Probe>("ball");
    });
    auto players = GameObject::FindGameObjectsWithTag("Player");
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->name, "p1");
    EXPECT_EQ(players[1]->name, "p3");
    EXPECT_EQ(GameObject::FindWithTag("Player")->name, "p1");
    // An inactive object is left out of the search by name as well as of the search by tag.
    EXPECT_EQ(GameObject::Find("p2"), nullptr);
    ASSERT_NE(FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(LifecycleTest, TransformHierarchyFindAndWorldPose) {
    GameObject* root = nullptr;
    LoadScene("S", [&] {
        root = GameObject::Create("root");
        GameObject* a = GameObject::Create("a", root->transform);
        GameObject* b = GameObject::Create("b", a->transform);
        // A local offset: b sits one unit ahead of a, whatever the root does later.
        b->transform->SetLocalPosition({0, 0, 1});
    });
    root->transform->SetPosition({10, 0, 0});
    root->transform->SetRotation(Quat::Euler(0, 90, 0));
    Transform* b = root->transform->Find("a/b");
    ASSERT_NE(b, nullptr);
    // A path must match to its last part; a alone is no answer for a/x.
    EXPECT_EQ(root->transform->Find("a/x"), nullptr);
    // Turning the root by 90 degrees about y carries b's local (0, 0, 1) onto the x axis, and the
    // root's (10, 0, 0) is added, so b stands at (11, 0, 0).
    Vector3 p = b->position();
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR(b->forward().x, 1, 1e-4);
    // worldPositionStays keeps the world pose; otherwise the local pose.
    b->SetParent(nullptr, true);
    // Without a parent b's local position is its world position, so 11 is now stored as the local
    // x.
    EXPECT_NEAR(b->position().x, 11, 1e-4);
    b->SetParent(root->transform, false);
    // That same 11 is kept as the local x under the root, so this time the place in the world
    // changes instead.
    EXPECT_NEAR(b->localPosition().x, 11, 1e-4);
}

TEST_F(LifecycleTest, InstantiateRunsAwakeAfterPlacing) {
    // Starts unlike the expected position, so an Awake that did not run would show.
    Vector3 seen{-1};
    struct Placed : Component {
        Vector3* out;
        explicit Placed(Vector3* o) : out(o) {}
        void Awake() override { *out = transform->position(); }
    };
    // The builder keeps references to seen, a local, so the prefab must not be instantiated once
    // this test has returned.
    Prefab* p = Prefab::Register("Thing", [&] {
        GameObject* go = GameObject::Create("Thing");
        go->AddComponent<Placed>(&seen);
        return go;
    });
    LoadScene("S", [] {});
    GameObject* go = Instantiate(p, {1, 2, 3}, Quat::identity);
    ASSERT_NE(go, nullptr);
    // Had Awake run while the builder was adding the component, it would have seen the place where
    // the builder left the object, not (1, 2, 3).
    EXPECT_EQ(seen, Vector3(1, 2, 3));
    EXPECT_EQ(Resources::Load<Prefab>("Thing")->name, "Thing");
}

TEST_F(LifecycleTest, PersistentSingletonDestroysLaterCopy) {
    struct Single : Component {
        // Refers to a pointer that lives outside the component, so that the Managers of both
        // scenes look at the same slot.
        Single*& Instance;
        explicit Single(Single*& slot) : Instance(slot) {}
        void Awake() override {
            if (Instance && Instance != this) {
                Destroy(gameObject);
                // Leaving here keeps the copy from taking the slot or moving itself to the
                // persistent scene.
                return;
            }
            Instance = this;
            DontDestroyOnLoad(gameObject);
        }
    };
    // Static because the scene builders below capture nothing and still name it. A static is
    // initialised only once, so the next line clears it for a repeated run of the test.
    static Single* slot = nullptr;
    slot = nullptr;
    SceneManager::AddToBuild("A",
                             [] { GameObject::Create("Manager")->AddComponent<Single>(slot); });
    SceneManager::AddToBuild("B",
                             [] { GameObject::Create("Manager")->AddComponent<Single>(slot); });
    Engine::Get().LoadSceneNow(0);
    Single* first = slot;
    SceneManager::LoadScene("B");
    // LoadScene only asks for the switch, which a frame carries out. The Manager of B then
    // destroys itself in Awake and is gone at the end of a frame.
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    EXPECT_EQ(slot, first);
    // Objects made without a tag are found as Untagged, so a single hit means that only the first
    // Manager is left.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 1u);
    slot = nullptr;
}

// In a window the frame that switches scenes draws nothing: its new scene has only been awoken,
// and the next frame, which starts it, is the first one drawn. Both ways of switching, and a
// run without holding (headless) drawing every frame as before.
TEST_F(LifecycleTest, AFrameThatSwitchesScenesIsHeldUndrawnUntilTheNewSceneStarted) {
    struct Renders : EngineSystem {
        // One entry for each Render call, so a held frame shows as a missing entry.
        std::vector<std::string> seen;
        void Render() override {
            // The scene drawn, and whether "B" had started by then.
            const Scene* s = SceneManager::GetActiveScene();
            const bool started =
                std::find(g_calls.begin(), g_calls.end(), "b.Start") != g_calls.end();
            seen.push_back((s ? s->name() : "") + (started ? "+" : ""));
        }
    } renders;
    SceneManager::AddToBuild("A", [] { GameObject::Create("a")->AddComponent<Probe>("a"); });
    SceneManager::AddToBuild("B", [] { GameObject::Create("b")->AddComponent<Probe>("b"); });
    Engine& engine = Engine::Get();
    engine.AddSystem(&renders);
    for (const bool hold : {true, false}) {
        SCOPED_TRACE(hold ? "held" : "not held");
        engine.holdSceneSwitchFrames = hold;
        engine.LoadSceneNow(0);
        Frames(1);
        EXPECT_FALSE(engine.frameHeld()) << "a frame with no switch";
        for (const bool async : {false, true}) {
            renders.seen.clear();
            // Without this the b.Start of the round before would make the new B look started too
            // early.
            g_calls.clear();
            if (async)
                SceneManager::LoadSceneAsync("B");
            else
                SceneManager::LoadScene("B");
            // The asynchronous load prepares over a frame or two before it switches.
            int switched = 0;
            // Notes the frame in which B became active, from 1 to 5; a 0 after the loop means that
            // the switch did not come.
            for (int f = 1; f <= 5 && !switched; ++f) {
                Frames(1);
                if (SceneManager::GetActiveScene()->name() == "B") switched = f;
            }
            ASSERT_GT(switched, 0);
            EXPECT_EQ(engine.frameHeld(), hold);
            Frames(1);
            EXPECT_FALSE(engine.frameHeld());
            // Held, "B" is first drawn once started; not held, also on its switching frame.
            Calls drawn(size_t(switched - 1), "A");
            // With a switch in frame 2 the list is A, B+ when held and A, B, B+ when not; with a
            // switch in frame 1 there is no A at all.
            if (!hold) drawn.push_back("B");
            drawn.push_back("B+");
            EXPECT_EQ(renders.seen, drawn);
            engine.LoadSceneNow(0);
        }
    }
    engine.holdSceneSwitchFrames = false;
    // The engine was given a pointer to a local object, so it has to let go of it before the test
    // returns.
    engine.RemoveSystem(&renders);
}
}  // namespace
