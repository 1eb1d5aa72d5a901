// Lifecycle order, activation cascades, lookups, destroy semantics and safe references.
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Records component callbacks as "tag.Callback" strings and compares them with the exact order
// expected after creation, activation, frames and destruction. Recorder writes the entries and the
// fixture empties the list before each test, since it is shared by the file. Tests clear it again
// between steps, so every comparison covers one step only. Later tests leave the list aside and
// check the object tree itself: references, lookups, changes made from inside callbacks, scene
// resets and world positions. Destroy takes effect only when a frame is run, so those tests call
// Frames before looking at the result.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string t = "") : tag(std::move(t)) {}
    std::string tag;
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { journal.push_back(tag + (p ? ".Pause" : ".Resume")); }
};

Recorder* Add(GameObject* o, std::string tag) { return o->AddComponent<Recorder>(std::move(tag)); }

class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base setup runs first, so that nothing it might cause to be recorded is left in the
        // list.
        EngineTest::SetUp();
        journal.clear();
    }
};

using Journal = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, SmallTreeRunsCallbacksInDocumentedOrder) {
    auto* parent = GameObject::Create("Parent");
    Add(parent, "P");
    auto* child = GameObject::Create("Child", parent->transform());
    Add(child, "C");
    // Waking happens inside AddComponent when the object is active, with no frame needed. The
    // parent's pair comes first only because its component was added first.
    EXPECT_EQ(journal, (Journal{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

    journal.clear();
    Frames(1);
    // Each phase passes over all components before the next begins: both Starts, then both
    // Updates, then both LateUpdates.
    EXPECT_EQ(journal, (Journal{"P.Start", "C.Start", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}));

    journal.clear();
    Engine::SetApplicationPause(true);
    // The pause has to come before this line for both components to hear it while active.
    // Deactivating the parent then disables the child's component too, parent first.
    parent->SetActive(false);
    EXPECT_EQ(journal, (Journal{"P.Pause", "C.Pause", "P.OnDisable", "C.OnDisable"}));

    journal.clear();
    Object::Destroy(parent);
    EXPECT_TRUE(journal.empty()) << "destroy waits for the end of the frame";
    Frames(1);
    // There is no second OnDisable, because the components were already disabled when the parent
    // was deactivated.
    EXPECT_EQ(journal, (Journal{"P.OnDestroy", "C.OnDestroy"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentWakesOnlyWhenTheWholeChainIsActive) {
    auto* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("Child", parent->transform());
    Add(child, "C");
    // Switching the child's own flag off and on wakes nothing while its parent is inactive. It
    // changes activeSelf only, which the two flags checked below tell apart.
    child->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // The Awake held back since AddComponent runs now, followed by OnEnable, all within SetActive.
    EXPECT_EQ(journal, (Journal{"C.Awake", "C.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateEvenAfterReenabling) {
    auto* o = GameObject::Create("O");
    auto* r = Add(o, "R");
    // Awake and OnEnable have already run in AddComponent. Disabling before the first frame holds
    // back Start, not Awake.
    r->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable", "R.OnDisable"}));
    journal.clear();
    r->SetEnabled(true);
    Frames(2);
    // Enabling again repeats OnEnable but not Awake. Start comes once, ahead of the first of the
    // two Updates.
    EXPECT_EQ(journal, (Journal{"R.OnEnable", "R.Start", "R.Update", "R.LateUpdate", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        // Without this flag a further Recorder would be added on each frame and the second
        // comparison would fail.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            Add(gameObject(), "New");
        }
    };
    auto* o = GameObject::Create("O");
    o->AddComponent<Spawner>();
    Frames(1);
    // Awake and OnEnable run at once inside the Update that adds the component. It gets neither
    // Start nor LateUpdate in that frame, although the late phase is still to come.
    EXPECT_EQ(journal, (Journal{"New.Awake", "New.OnEnable"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"New.Start", "New.Update", "New.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectReadsEmptyThroughRefs) {
    auto* o = GameObject::Create("Doomed");
    auto* r = Add(o, "R");
    Ref<GameObject> obj(o);
    Ref<Recorder> comp(r);
    Object::Destroy(o);
    EXPECT_TRUE(obj) << "still there until the end of the frame";
    Frames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_EQ(obj.get(), nullptr);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    // Destroying again through a stale handle is harmless.
    Object::Destroy(obj.get());
    // The handle gave null, so Destroy was passed null; the frame shows that nothing harmful was
    // queued by it.
    Frames(1);
}

// A destroyed object can outlive its destruction in memory while a caller still holds it (and
// with it its children and components); handles to any of them must read empty all the same.
TEST_F(LifecycleTest, RefsReadEmptyOnceDestroyedEvenWhileTheObjectIsStillInMemory) {
    auto* parent = GameObject::Create("Parent");
    Ref<GameObject> self(parent);
    Ref<GameObject> child(GameObject::Create("Child", parent->transform()));
    Ref<Recorder> component(Add(parent, "R"));
    // This shared pointer keeps the memory alive past the destruction, so the refs below cannot be
    // empty merely because the object was freed.
    std::shared_ptr<Object> held = parent->shared_from_this();
    Object::Destroy(parent);
    Frames(1);
    EXPECT_FALSE(self);
    EXPECT_FALSE(child) << "torn down with its parent";
    EXPECT_FALSE(component);
    // The cast is valid because the held pointer was taken from a GameObject. Being destroyed is a
    // property of the object, so even a handle made afterwards reads empty.
    EXPECT_FALSE(Ref<GameObject>(static_cast<GameObject*>(held.get()))) << "a new handle to it reads empty too";
}

TEST_F(LifecycleTest, DestroyImmediateAndDestroyChildren) {
    auto* parent = GameObject::Create("Parent");
    std::vector<Ref<GameObject>> kids;
    for (int i = 0; i < 3; ++i) kids.emplace_back(GameObject::Create("Kid" + std::to_string(i), parent->transform()));
    DestroyChildren(parent->transform());
    // The children are only marked here: all three still count until the frame has ended.
    EXPECT_EQ(parent->transform()->childCount(), 3u);
    Frames(1);
    EXPECT_EQ(parent->transform()->childCount(), 0u);
    for (auto& k : kids) EXPECT_FALSE(k);

    auto* now = GameObject::Create("Now", parent->transform());
    Ref<GameObject> ref(now);
    // The immediate form tears the object down and takes it off its parent before returning, so
    // the checks need no frame.
    Object::DestroyImmediate(now);
    EXPECT_FALSE(ref);
    EXPECT_EQ(parent->transform()->childCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto* o = GameObject::Create("O");
    auto* r = Add(o, "R");
    Frames(1);
    journal.clear();
    Object::Destroy(r);
    Frames(1);
    // The component still gets its full last frame, and OnDisable precedes OnDestroy because it
    // was enabled until then. Start is missing since it ran in the earlier frame, before the
    // journal was cleared.
    EXPECT_EQ(journal, (Journal{"R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(GameObject::Find("O"), nullptr);
}

TEST_F(LifecycleTest, FindByNameAndPath) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root->transform());
    auto* b = GameObject::Create("B", a->transform());
    // B is made inactive so that the global and the child lookup give different answers for the
    // same object.
    b->SetActive(false);

    EXPECT_EQ(GameObject::Find("A"), a);
    EXPECT_EQ(GameObject::Find("Root/A"), a);
    EXPECT_EQ(GameObject::Find("B"), nullptr) << "global find sees active objects only";
    EXPECT_EQ(root->transform()->Find("A/B"), b->transform()) << "child lookup finds inactive ones";
    EXPECT_EQ(root->transform()->Find("A/Missing"), nullptr);
    EXPECT_EQ(b->Path(), "Root/A/B");
}

TEST_F(LifecycleTest, FindObjectOfTypeSeesOnlyActiveEnabledComponents) {
    auto* hidden = GameObject::Create("Hidden");
    Add(hidden, "H");
    hidden->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    auto* shown = GameObject::Create("Shown");
    auto* r = Add(shown, "S");
    EXPECT_EQ(FindObjectOfType<Recorder>(), r);
    // Disabling the component alone is enough to hide it from the search; its object stays active.
    r->SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ObjectDeactivatingItselfInOnEnableStopsTheCascade) {
    struct SelfHider : Component {
        // This calls SetActive(false) while the outer SetActive(true) is still waking the same
        // object's components.
        void OnEnable() override { gameObject()->SetActive(false); }
    };
    auto* o = GameObject::Create("O");
    o->SetActive(false);
    o->AddComponent<SelfHider>();
    // Added after the hider, so the cascade reaches it second, when the object is already inactive
    // again.
    auto* later = Add(o, "Later");
    o->SetActive(true);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_FALSE(later->isActiveAndEnabled());
    // Runs frames over the half-finished activation, to show that the engine's update passes cope
    // with it.
    Frames(2);
}

TEST_F(LifecycleTest, ComponentsMayDestroyEachOtherDuringUpdate) {
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override {
            // The victim vanishes while the engine is in the middle of its Update pass. The ref
            // then reads empty, which keeps the following frames from destroying it again.
            if (victim) Object::DestroyImmediate(victim.get());
        }
    };
    auto* a = GameObject::Create("A");
    auto* killer = a->AddComponent<Killer>();
    auto* b = GameObject::Create("B");
    Add(b, "B");
    killer->victim = Ref<GameObject>(b);
    // The first frame destroys the victim; the other two run the killer with its emptied ref.
    Frames(3);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(LifecycleTest, PersistentObjectSurvivesSceneReset) {
    auto* keep = GameObject::Create("Keep");
    SceneManager::DontDestroyOnLoad(keep);
    auto* lose = GameObject::Create("Lose");
    Ref<GameObject> k(keep), l(lose);
    // Unlike Destroy, the reset takes effect without a frame: the ordinary object's ref is checked
    // straight after it.
    SceneManager::ResetToEmpty("Other");
    EXPECT_TRUE(k);
    EXPECT_FALSE(l);
    EXPECT_EQ(GameObject::Find("Keep"), keep);
}

TEST_F(LifecycleTest, WorldPlacementFollowsTheParentChain) {
    auto* parent = GameObject::Create("P");
    parent->transform()->localPosition = {100, 50, 0};
    parent->transform()->localRotation = 90;
    parent->transform()->localScale = {2, 2, 1};
    auto* child = GameObject::Create("C", parent->transform());
    child->transform()->localPosition = {10, 0, 0};
    // Scale, then rotation, then offset: (10, 0) times 2 is (20, 0), turned by 90 degrees is (0,
    // 20), and adding (100, 50) gives (100, 70).
    Vec3 world = child->transform()->position();
    EXPECT_NEAR(world.x, 100, 1e-3);
    EXPECT_NEAR(world.y, 70, 1e-3);
    // Setting a world position has to undo the parent's steps in reverse. (0, 0) minus (100, 50)
    // is (-100, -50), turned back by 90 degrees is (-50, 100), and halved gives a local position
    // of (-25, 50).
    child->transform()->SetPosition({0, 0, 0});
    Vec3 back = child->transform()->position();
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}
