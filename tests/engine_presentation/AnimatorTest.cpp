// Animator: states, triggers and bools, curves on the object and its children, events by name.
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "tests/engine_presentation/PresentationTest.h"

namespace prestest {

// Receives the fixture clips' events.
class EventCatcher : public Component {
public:
    // The frame number is kept with each event so that tests can check exactly when it fired, not
    // just that it did.
    std::vector<std::pair<std::string, long>> calls;  // event, frame
    int endArg = 0;
    int ticks = 0;
    void SetSoundExplosion() { calls.push_back({"SetSoundExplosion", Time::frameCount()}); }
    void AnimationEnd(int arg) {
        calls.push_back({"AnimationEnd", Time::frameCount()});
        endArg = arg;
    }
    void Tick() { ++ticks; }
};

// Clips call these methods by name, so the strings must match the function names in the fixture
// clips; an event whose name finds no receiver is logged instead.
NR_REGISTER_COMPONENT(EventCatcher) {
    type.Method("SetSoundExplosion", &EventCatcher::SetSoundExplosion)
        .Method("AnimationEnd", &EventCatcher::AnimationEnd)
        .Method("Tick", &EventCatcher::Tick);
}

namespace {

// Builds the object tree that the fixture controller animates: a hole with the children Smoke and
// Wall, and Puff below Smoke. Curves find their targets by these names, so renaming a child here
// would leave its curve without a target.
class AnimatorTest : public PresentationTest {
protected:
    GameObject* hole = nullptr;
    Animator* animator = nullptr;
    EventCatcher* catcher = nullptr;

    void SetUp() override {
        PresentationTest::SetUp();
        hole = GameObject::Create("HoleObject");
        catcher = hole->AddComponent<EventCatcher>();
        animator = hole->AddComponent<Animator>();
        animator->controller = Resources::Load<AnimatorController>("Animations/Hole");
        // An assertion rather than an expectation, because every test goes on to use the
        // controller.
        ASSERT_NE(animator->controller, nullptr);
        GameObject* smoke = MakeSprite("Smoke", {0, 0, 0}, "Images/Fixture/Red", 0, hole->transform(), false);
        GameObject::Create("Puff", smoke->transform());
        MakeSprite("Wall", {0, 0, 0}, "Images/Fixture/Red", 0, hole->transform(), false);
    }
    // The path starts at the hole and must name an existing child with a sprite renderer, as the
    // result of the lookup is used unchecked.
    SpriteRenderer* Renderer(const char* path) const {
        return hole->transform()->Find(path)->gameObject()->GetComponent<SpriteRenderer>();
    }
};

TEST_F(AnimatorTest, EventsFireOnTheirFrameInScaledTime) {
    Frames(1);  // frame 1: the default state starts
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetTrigger("Bomb");
    Frames(1);  // frame 2: the trigger is taken, the clip starts at time 0
    EXPECT_EQ(animator->currentState(), "Bomb");
    // Frozen time holds the clip at 0 while the frame counter goes on, which is why both expected
    // frame numbers below contain the 10.
    Time::SetTimeScale(0);
    Frames(10);  // frames 3..12 do not advance the clip
    Time::SetTimeScale(1);
    Frames(60);
    ASSERT_EQ(catcher->calls.size(), 2u);
    // The clip starts in frame 2, stands still for 10 frames and reaches this event after 30 more,
    // at 0.5 s: frame 42. The end event comes at 1 s, in frame 72, which is the last frame run so
    // far.
    EXPECT_EQ(catcher->calls[0], (std::pair<std::string, long>{"SetSoundExplosion", 2 + 10 + 30}));
    EXPECT_EQ(catcher->calls[1], (std::pair<std::string, long>{"AnimationEnd", 2 + 10 + 60}));
    EXPECT_EQ(catcher->endArg, 3);
    EXPECT_EQ(animator->currentState(), "Done");  // the exit-time transition in the same frame
    Frames(60);
    EXPECT_EQ(catcher->calls.size(), 2u);  // a finished clip fires nothing more
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsOnEveryPass) {
    // The first frame only starts the state at time 0; the other 150 play it at 60 frames a
    // second.
    Frames(1 + 150);  // 2.5 s in the looping idle clip
    EXPECT_EQ(catcher->ticks, 3);
}

TEST_F(AnimatorTest, BoolsSwitchStatesAndTriggersWaitUntilATransitionUsesThem) {
    Frames(1);
    animator->SetBool("Open", true);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Opened");
    animator->SetTrigger("Bomb");  // no transition from Opened uses it
    Frames(5);
    EXPECT_EQ(animator->currentState(), "Opened");
    // A trigger that no transition has used stays set, whereas the bool above took effect in the
    // next frame.
    EXPECT_TRUE(animator->IsTriggerSet("Bomb"));
    animator->SetBool("Open", false);
    // Two transitions happen in this one frame, Opened to Idle and Idle to Bomb, and the second
    // one clears the trigger.
    Frames(1);  // back to Idle, where the waiting trigger is taken at once
    EXPECT_EQ(animator->currentState(), "Bomb");
    EXPECT_FALSE(animator->IsTriggerSet("Bomb"));
}

TEST_F(AnimatorTest, CurvesMoveTheObjectAndItsNamedChildren) {
    animator->SetTrigger("Bomb");  // set before the animator's first step
    // The first step enters the default state and takes the waiting trigger at once, so Bomb
    // starts at time 0 in this frame and the times below count from here.
    Frames(1);
    ASSERT_EQ(animator->currentState(), "Bomb");
    EXPECT_FALSE(hole->transform()->Find("Smoke")->gameObject()->activeSelf());
    Frames(15);  // 0.25 s
    // A quarter of a second into the one-second clip, x has covered a quarter of its way to 100.
    EXPECT_NEAR(hole->transform()->localPosition.x, 25, 0.01f);
    EXPECT_TRUE(hole->transform()->Find("Smoke")->gameObject()->activeSelf());
    EXPECT_NEAR(Renderer("Smoke")->color.a, 0.5f, 0.01f);
    // A sprite cannot be blended between keys: the wall keeps the first picture until the key at
    // 0.5 s changes it.
    EXPECT_EQ(Renderer("Wall")->sprite->name, "Red");
    Frames(15);  // 0.5 s
    EXPECT_EQ(Renderer("Wall")->sprite->name, "Blue");
    Frames(40);  // past the end: the last keys hold
    // Compared exactly, because after 70 frames the clip is past its end and the value is that of
    // the last key, with no interpolation left to round. The animator has moved on from Bomb by
    // then, and the object keeps what the clip set.
    EXPECT_EQ(hole->transform()->localPosition.x, 100);
    EXPECT_EQ(hole->transform()->Find("Smoke/Puff")->localScale, (Vec3{3, 2, 1}));
}

TEST_F(AnimatorTest, ReactivationStartsOverInTheDefaultState) {
    animator->SetTrigger("Bomb");
    // One frame takes the trigger and 60 play the clip, so 80 frames are enough to reach Done.
    Frames(80);
    ASSERT_EQ(animator->currentState(), "Done");
    hole->SetActive(false);
    Frames(1);
    hole->SetActive(true);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetTrigger("Bomb");
    // One frame to take the trigger and 30 to reach the explosion at 0.5 s. The end event needs 30
    // more, so this run adds one call to the two from the first.
    Frames(31);
    EXPECT_EQ(catcher->calls.size(), 3u);  // the explosion event again
}

// Every mistake is reported as a content error naming the file and the place in it, and a file
// with one is not used.
TEST_F(AnimatorTest, MalformedAnimationFilesAreRefusedWithTheFileAndPlaceNamed) {
    struct Case {
        const char* json;
        const char* error;  // what follows: Content error in "test"
    };
    // Each error text is what follows the file name in the message: it starts with a colon when
    // the mistake is at the top level, and with the place in the file when it lies deeper. Some
    // texts give only the start of the message, since the check looks for a part of the log.
    const Case cases[] = {
        {R"({"states": []})", ": a controller needs at least one state"},
        {R"({"defaultState": "A"})", ": missing \"states\""},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", ": the default state B does not exist"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})",
         " at \"transitions[0]\": transition A -> C names a missing state"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "trigger": "Go"}]})",
         " at \"transitions[0]\": transition A -> B uses the undeclared trigger Go"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "colour", "keys": [[0, 1]]}]}}]})",
         " at \"states[0].clip.curves[0]\": expected one of \"position\""},
        {R"({"states": [{"name": "A", "clip": "Animations/Nowhere"}]})", " at \"states[0]\": missing clip"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", " at \"states[1]\": every state needs a unique name"},
        {R"({"states": [{"name": "A"}], "parameters": {"Go": "toggle"}})", " at \"parameters.Go\": a parameter is"},
        // Misspelt or unknown keys, at every level.
        {R"({"states": [{"name": "A"}], "defualtState": "A"})", ": unknown key \"defualtState\""},
        {R"({"states": [{"name": "A", "sped": 2}]})", " at \"states[0]\": unknown key \"sped\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1, "trigger_": "x"}]})",
         " at \"transitions[0]\": unknown key \"trigger_\""},
        {R"({"states": [{"name": "A"}], "parameters": {"Go": {"type": "bool", "defualt": true}}})",
         " at \"parameters.Go\": unknown key \"defualt\""},
        {R"({"states": [{"name": "A", "clip": {"lop": true}}]})", " at \"states[0].clip\": unknown key \"lop\""},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "alpha", "interpolaton": "step", "keys": [[0, 1]]}]}}]})",
         " at \"states[0].clip.curves[0]\": unknown key \"interpolaton\""},
        {R"({"states": [{"name": "A", "clip": {"events": [{"time": 1, "function": "F", "args": 2}]}}]})",
         " at \"states[0].clip.events[0]\": unknown key \"args\""},
        // Values of the wrong kind.
        {R"({"states": [{"name": "A", "speed": "fast"}]})", " at \"states[0]\": expected a number"},
        {R"({"states": [{"name": "A", "clip": {"loop": "yes"}}]})", " at \"states[0].clip\": expected true or false"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "scale", "keys": [[0, [1, 2, 3, 4]]]}]}}]})",
         " at \"states[0].clip.curves[0].keys[0]\": a key needs a number or [x, y(, z)]"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "sprite", "keys": [[0, "Images/Nowhere"]]}]}}]})",
         " at \"states[0].clip.curves[0].keys[0]\": missing resource \"Images/Nowhere\""},
        {R"({"states": [{"name": "A", "clip": {"events": [{"time": 1}]}}]})",
         " at \"states[0].clip.events[0]\": missing \"function\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Log and count are cleared for each case, so that a message left by an earlier one cannot
        // make this one pass.
        logging::ClearCaptured();
        content::ResetErrorCount();
        LoadContext ctx;
        ctx.file = "test";
        EXPECT_EQ(AnimatorController::FromJson(Json::parse(c.json), ctx), nullptr);
        EXPECT_TRUE(logging::Contains(std::string("Content error in \"test\"") + c.error));
        // At least one, not exactly one, because a single mistake may be reported more than once.
        EXPECT_GE(content::ErrorCount(), 1) << "counted for the content check";
    }
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsLoggedAndTheClipGoesOn) {
    // Removed at once, not at the end of a frame, so no receiver is left when the clip starts. The
    // catcher pointer must not be used after this.
    Object::DestroyImmediate(catcher);
    animator->SetTrigger("Bomb");
    // Enough to pass both events, in frames 31 and 61 of this run, and the exit to Done.
    Frames(70);
    EXPECT_TRUE(logging::Contains("Animation event SetSoundExplosion"));
    EXPECT_EQ(animator->currentState(), "Done");
}

}  // namespace
}  // namespace prestest
