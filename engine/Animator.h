#pragma once
// Animators play keyframed clips on an object and its named children, switching between the
// states of a controller on triggers, bools and the end of a clip. They advance in the Animation
// phase by the scaled frame time (times speed), after routines and before LateUpdate.
//
// Clip file (a JSON resource, e.g. "Animations/Room3/Bomb"):
//   {"length": 1.5, "loop": false,
//    "curves": [
//      {"path": "",        "property": "position.x", "keys": [[0, 0], [0.5, 120]]},
//      {"path": "Smoke",   "property": "scale",      "keys": [[0, [1, 1]], [1, [2, 2]]]},
//      {"path": "Smoke",   "property": "alpha",      "keys": [[0, 1], [1.5, 0]], "interpolation": "smooth"},
//      {"path": "Wall",    "property": "sprite",     "keys": [[0, "Images/Room3/Wall1"], [0.7, "Images/Room3/Wall2"]]},
//      {"path": "Hole",    "property": "active",     "keys": [[0, false], [1.2, true]]}],
//    "events": [{"time": 0.7, "function": "SetSoundExplosion"}, {"time": 1.5, "function": "SetStep", "arg": 2}]}
//   path: a child path below the animated object ("" for the object itself).
//   property: position, position.x|y|z, rotation (degrees), scale, scale.x|y, alpha (of the
//     SpriteRenderer, else the Graphic, else the CanvasGroup), sprite (resource paths, on the
//     SpriteRenderer or Image), active. A vector value sets the axes it lists.
//   interpolation: "linear" (default for numbers), "smooth" (eased between keys) or "step"
//     (the value of the last key passed; always for sprite and active).
//   Before the first key a curve holds the first value, after the last key the last value.
//   events: at TIME the animated object receives FUNCTION (with ARG: int, float, bool or string)
//     through Registry::SendMessage, on every component that has it. An event fires once each
//     time the clip's time passes it, in the frame where it does; an event at 0 fires on entry.
//   length: defaults to the last key or event time. A looping clip wraps and fires its events
//     again on each pass; a non-looping clip stops at its end.
//
// Controller file (a JSON resource, e.g. "Animations/Room3/HoleObject"):
//   {"parameters": {"Bomb": "trigger", "Open": "bool", "Wet": {"type": "bool", "default": true}},
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Animations/Room3/Idle"},
//               {"name": "Bomb", "clip": "Animations/Room3/Bomb", "speed": 1},
//               {"name": "Done"}],
//    "transitions": [{"from": "Idle", "to": "Bomb", "trigger": "Bomb"},
//                    {"from": "Idle", "to": "Open", "bool": "Open", "value": true},
//                    {"from": "Bomb", "to": "Done", "exitTime": 1.0},
//                    {"from": "any",  "to": "Idle", "trigger": "Reset"}]}
//   A state's clip is a resource path or an inline clip object; a state without a clip holds the
//   pose. A transition from "any" applies in every state except its own target. A transition
//   may list several conditions; all must hold. exitTime is a fraction of the clip's length
//   (1.0: its end). Transitions are immediate (no blending) and are checked in file order; a
//   trigger stays set until a transition uses it (or ResetTrigger).
//
// Both files are read strictly: an unknown key, a missing required one or a value of the wrong
// kind is a content error naming the file and the place in it ("curves[1]: unknown key
// \"interpolaton\""), and a file with any error is not used. `./ninerooms --check-content`
// reads every file under Animations/.
//
// Each frame: the current state's time advances, its events in the passed span fire and its pose
// at that time is applied; then the first transition whose conditions hold is taken (the new
// state starts at time 0, its events at 0 fire and its pose at 0 is applied). When the object is deactivated and
// activated again the animator starts over in the default state; parameters keep their values.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Registry.h"

namespace engine {

class Sprite;

struct AnimationKey {
    float time = 0;
    std::vector<float> values;      // numbers: one per listed axis
    std::shared_ptr<Sprite> sprite; // sprite curves
    bool flag = false;              // active curves
};

enum class CurveProperty { Position, PositionX, PositionY, PositionZ, Rotation, Scale, ScaleX, ScaleY, Alpha, Sprite, Active };
enum class CurveInterpolation { Linear, Smooth, Step };

struct AnimationCurve {
    std::string path;
    CurveProperty property = CurveProperty::PositionX;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    std::vector<AnimationKey> keys;  // ascending time
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    CallArg arg;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // ascending time

    // Applies the pose at TIME (clamped to the clip) to ROOT and its children.
    void Apply(GameObject* root, float time) const;

    static std::shared_ptr<AnimationClip> LoadFromResource(const std::string& path);
    // From a parsed document of file CTX.file; null when anything in it was reported to CTX.
    static std::shared_ptr<AnimationClip> FromJson(const Json& j, LoadContext& ctx);
};

enum class AnimatorParameterType { Trigger, Bool };

class AnimatorController {
public:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;  // may be null
        float speed = 1;
    };
    struct Condition {
        enum Kind { Trigger, Bool, ExitTime } kind;
        std::string parameter;
        bool value = true;
        float exitTime = 1;
    };
    struct Transition {
        std::string from;  // "any" for any state
        std::string to;
        std::vector<Condition> conditions;
    };

    std::string name;
    std::map<std::string, std::pair<AnimatorParameterType, bool>> parameters;  // type, default
    std::string defaultState;
    std::vector<State> states;
    std::vector<Transition> transitions;

    const State* FindState(const std::string& name) const;

    static std::shared_ptr<AnimatorController> LoadFromResource(const std::string& path);
    static std::shared_ptr<AnimatorController> FromJson(const Json& j, LoadContext& ctx);
};

// Loads the animation file at resource PATH: a controller when it has "states", else a clip.
// False when it is missing or anything in it was reported (the content check).
bool LoadAnimationResource(const std::string& path);

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;
    // Switches to STATE at once (time 0).
    void Play(const std::string& state);

    const std::string& currentState() const { return stateName_; }
    float stateTime() const { return float(time_); }
    // Time in the state over the clip's length (0 without a clip).
    float normalizedTime() const;

    // Engine side: one step of DT scaled seconds.
    void Step(float dt);
    // Every running animator, in the order they were enabled.
    static void StepAll(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Enter(const AnimatorController::State* state);
    bool TakeTransition();
    void ApplyPose();
    void FireEvents(double from, double to, bool includeFrom);
    const AnimatorController::State* state_ = nullptr;
    std::string stateName_;
    double time_ = 0;
    bool entered_ = false;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::shared_ptr<AnimatorController> activeController_;
};

}  // namespace engine
