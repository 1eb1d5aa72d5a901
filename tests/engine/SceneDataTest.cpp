// Scenes and prefabs from data: fields, references, calls, nesting, content errors, scene loads,
// and resource paths found without regard to letter case.
#include <gtest/gtest.h>

#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Loads scenes and prefabs from fixture data and checks the objects that come out of them. The
// Probe component carries one field for each kind of value under test, and its registration ties
// the names used in the data to its members. The fixture points Resources at the test folder and
// clears the content error count, so each test can compare that count exactly. Tests then
// instantiate a prefab or load a scene, look objects up by name and read their Probe, running
// frames where a change waits for the end of a frame.
class Probe : public Component {
public:
    std::string label;
    int count = 0;
    float ratio = 0;
    bool flag = false;
    Color tint;
    Vec2 offset;
    std::vector<std::string> names;
    Ref<GameObject> target;
    Ref<Probe> probe;
    std::vector<Call> onTap;
    int bumped = 0;
    bool started = false;
    void Start() override { started = true; }
    void Bump(int by) { bumped += by; }
    void SetLabel(const std::string& s) { label = s; }
};

// Data can set only the fields named here and call only the methods named here. An unknown field
// name is reported as a content error. The members bumped and started are left out, so they change
// only through running code.
NR_REGISTER_COMPONENT(Probe) {
    type.Field("label", &Probe::label)
        .Field("count", &Probe::count)
        .Field("ratio", &Probe::ratio)
        .Field("flag", &Probe::flag)
        .Field("tint", &Probe::tint)
        .Field("offset", &Probe::offset)
        .Field("names", &Probe::names)
        .Field("target", &Probe::target)
        .Field("probe", &Probe::probe)
        .Field("onTap", &Probe::onTap)
        .Method("Bump", &Probe::Bump)
        .Method("SetLabel", &Probe::SetLabel);
}

class SceneDataTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoots({std::string(NR_TEST_FIXTURES) + "/engine"});
        // The count is shared by all loading, so it is cleared to keep errors from earlier tests
        // out of this one's totals.
        content::ResetErrorCount();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // An empty list brings back the default asset folders for the tests that follow.
        Resources::SetRoots({});
    }
};

}  // namespace

TEST_F(SceneDataTest, PrefabInstanceKeepsItsLocalPlacementAndFields) {
    auto* parent = GameObject::Create("Layer");
    // The parent is moved off the origin so that a placement wrongly taken as a world position
    // would show: the widget must keep its local (10, 20), not end up shifted by 100.
    parent->transform()->localPosition = {100, 100, 0};
    GameObject* w = Instantiate("prefabs/SUB/widget", parent->transform());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(content::ErrorCount(), 0);
    EXPECT_EQ(w->transform()->parent(), parent->transform());
    EXPECT_EQ(w->transform()->localPosition, (Vec3{10, 20, 0}));
    EXPECT_FLOAT_EQ(w->transform()->localRotation, 45);
    EXPECT_EQ(w->transform()->localScale, (Vec3{2, 3, 1}));
    EXPECT_EQ(w->transform()->sizeDelta, (Vec2{200, 80}));

    auto* p = w->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "widget");
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->ratio, 0.25f);
    EXPECT_TRUE(p->flag);
    // Colour parts run from 0 to 1, so an alpha of 128 out of 255 is expected as about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->offset, (Vec2{4, 5}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));

    GameObject* icon = w->transform()->Find("Icon")->gameObject();
    // The icon is switched off, yet it is found by name and the references below still resolve to
    // it.
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(p->target.get(), icon);
    EXPECT_EQ(p->probe.get(), icon->GetComponent<Probe>());

    Transform* leaf = w->transform()->Find("RenamedLeaf");
    ASSERT_NE(leaf, nullptr) << "nested prefab with its name overridden";
    EXPECT_EQ(leaf->localPosition, (Vec3{-1, -1, 0}));
    EXPECT_EQ(leaf->gameObject()->GetComponent<Probe>()->label, "leaf");
}

TEST_F(SceneDataTest, BoundCallsReachMethodsWithTheirArguments) {
    GameObject* w = Instantiate("Prefabs/Sub/Widget");
    auto* p = w->GetComponent<Probe>();
    for (auto& call : p->onTap) EXPECT_TRUE(call.Invoke());
    // The calls add 5 to the icon's Probe and change the label on the widget's own, so each call
    // carries its own target and argument.
    EXPECT_EQ(p->probe->bumped, 5);
    EXPECT_EQ(p->label, "tapped");
    EXPECT_TRUE(Registry::SendMessage(w, "Bump", 2));
    // The message goes to the Probe on the widget itself, which had 0 because the bound call went
    // to the icon's.
    EXPECT_EQ(p->bumped, 2);
    EXPECT_FALSE(Registry::SendMessage(w, "NoSuchMethod"));
}

TEST_F(SceneDataTest, CloningAnInstanceRebuildsItFromItsData) {
    GameObject* w = Instantiate("Prefabs/Sub/Widget");
    // Position and name are changed after loading, to show that the copy takes the live values and
    // not those of the prefab file.
    w->transform()->localPosition = {1, 1, 0};
    w->SetName("Original");
    GameObject* copy = Instantiate(w);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Original");
    EXPECT_EQ(copy->transform()->localPosition, (Vec3{1, 1, 0}));
    auto* p = copy->GetComponent<Probe>();
    EXPECT_EQ(p->target.get(), copy->transform()->Find("Icon")->gameObject()) << "references point into the copy";
}

TEST_F(SceneDataTest, ContentErrorsNameFileAndPathAndTheRestStillLoads) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Broken"));
    EXPECT_EQ(content::ErrorCount(), 5);  // unknown key, unknown type, unknown field, bad value, bad reference
    EXPECT_TRUE(logging::Contains("Content error in \"Scenes/Broken\" at \"Bad\": unknown component type \"NoSuchType\""));
    EXPECT_TRUE(logging::Contains("type \"Probe\" has no field \"nosuchfield\""));
    EXPECT_TRUE(logging::Contains("no object at \"Nowhere\""));
    EXPECT_EQ(GameObject::Find("Good")->GetComponent<Probe>()->label, "still loads");
    // An unknown component type costs the object only that component; its Probe is still added.
    EXPECT_NE(GameObject::Find("Bad")->GetComponent<Probe>(), nullptr);

    // Starts the count again so that the one error from the malformed prefab can be checked apart
    // from the scene's five.
    content::ResetErrorCount();
    EXPECT_EQ(Instantiate("Prefabs/Malformed"), nullptr);
    EXPECT_EQ(content::ErrorCount(), 1);
    EXPECT_TRUE(logging::Contains("malformed JSON"));
    EXPECT_EQ(Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(logging::Contains("Resource not found: \"Prefabs/Missing\""));
}

TEST_F(SceneDataTest, SceneLoadAtEndOfFrameKeepsPersistentObjectsAndStartsTheNewScene) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    auto* first = GameObject::Find("Manager")->GetComponent<Probe>();
    EXPECT_EQ(first->target.get(), GameObject::Find("World/Thing")) << "scene references start at a root name";
    auto* keep = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keep);
    // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
    // when the plain pointer first must no longer be used.
    Ref<Probe> oldManager(first);

    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First") << "replaced at the end of the frame";
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_FALSE(oldManager);
    EXPECT_EQ(GameObject::Find("World"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keep);
    // Looked up again because both scenes have a "Manager", and the old one went with its scene.
    auto* second = GameObject::Find("Manager")->GetComponent<Probe>();
    EXPECT_EQ(second->label, "second");
    EXPECT_FALSE(second->started) << "Start waits for the next frame";
    Frames(1);
    EXPECT_TRUE(second->started);

    EXPECT_FALSE(SceneManager::LoadSceneNow("NoSuchScene"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second") << "a missing scene leaves the current one";
}

TEST(ResourcesTest, AssetFolderListsSplitAtColonsWithoutEmptyParts) {
    struct Case {
        const char* list;
        std::vector<std::string> roots;
    };
    // Empty parts are dropped wherever they stand: ":a::b:" splits into five parts, three of them
    // empty, which leaves a and b. A list of nothing but a colon gives no folders at all.
    const Case cases[] = {{"", {}},
                          {":", {}},
                          {"assets", {"assets"}},
                          {"build/assets:assets", {"build/assets", "assets"}},
                          {":a::b:", {"a", "b"}}};
    for (const Case& c : cases) EXPECT_EQ(Resources::SplitRoots(c.list), c.roots) << c.list;
    EXPECT_EQ(Resources::DefaultRoots().size(), 2u) << "generated assets, then source assets";
}

TEST_F(SceneDataTest, ResourcePathsIgnoreLetterCase) {
    struct Case {
        const char* path;
        bool found;
    };
    // Another letter case or a trailing slash still matches, but the whole path must be given:
    // neither the start of a file name nor a name without its folder is enough.
    for (Case c : {Case{"Texts/Config", true}, Case{"TEXTS/CONFIG", true}, Case{"texts/config/", true},
                   Case{"Texts/Conf", false}, Case{"Config", false}}) {
        EXPECT_EQ(Resources::LoadText(c.path).has_value(), c.found) << c.path;
    }
    // Listed names come back in the letter case of the files, not that of the request, and without
    // their extension.
    EXPECT_EQ(Resources::ListFolder("prefabs/sub", {".json"}), (std::vector<std::string>{"Prefabs/Sub/Leaf", "Prefabs/Sub/Widget"}));
    EXPECT_TRUE(Resources::FolderExists("PREFABS/Sub"));
}

TEST_F(SceneDataTest, ChildrenNestedThousandsDeepAreAContentErrorNotACrash) {
    // Built as text, as a damaged or hostile file would be.
    const int depth = 5000;
    std::string text;
    // Each round opens one object and its child list, and the loop after "Bottom" closes them
    // again, which gives 5001 nested objects.
    for (int i = 0; i < depth; ++i) text += R"({"name": "Level", "children": [)";
    text += R"({"name": "Bottom"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    auto prefab = std::make_shared<Prefab>();
    // No file is read here; the path only gives the content error a name to report.
    prefab->path = "Prefabs/Deep";
    prefab->root = std::make_shared<const Json>(Json::parse(text));
    GameObject* top = Instantiate(*prefab);
    ASSERT_NE(top, nullptr) << "the levels within the limit still load";
    // Counts the top object as 1 and then follows first children down; every level has at most one
    // child, so this walks the whole chain.
    int levels = 1;
    for (Transform* t = top->transform(); t->childCount() > 0; t = t->GetChild(0)) ++levels;
    EXPECT_GE(levels, 100);
    EXPECT_LT(levels, depth);
    // Cutting the chain is reported once, not once for each of the thousands of levels left out.
    EXPECT_EQ(content::ErrorCount(), 1);
    EXPECT_TRUE(logging::Contains("Content error in \"Prefabs/Deep\""));
    EXPECT_TRUE(logging::Contains("nest more than"));
}
