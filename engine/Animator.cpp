/*
 * Reads animation clips and state-machine controllers from JSON and plays them on game objects. A
 * clip's curves are sampled at a time and written into transforms, colours, sprites and active
 * flags. Enabled animators share one list, which StepAll walks; a step advances the state's time,
 * fires the clip events it passed, writes the pose and then takes the transitions whose conditions
 * hold. Events run game code that may destroy the animator, switch its state or replace its
 * controller, so the stepping code keeps its own references and looks at the state again after
 * firing.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"

namespace engine {

// Curve properties and interpolations are written by name in clip files.
template <>
struct FieldCodec<CurveProperty> {
    static bool Read(const Json& j, LoadContext& ctx, CurveProperty& out) {
        // The names carry no values of their own, so their order has to follow that of the
        // CurveProperty enumerators.
        static constexpr const char* kNames[] = {"position", "position.x", "position.y", "position.z",
                                                 "rotation", "scale",      "scale.x",    "scale.y",
                                                 "alpha",    "sprite",     "active"};
        return ReadNamedEnum(j, ctx, out, kNames);
    }
};

template <>
struct FieldCodec<CurveInterpolation> {
    static bool Read(const Json& j, LoadContext& ctx, CurveInterpolation& out) {
        static constexpr const char* kNames[] = {"linear", "smooth", "step"};
        return ReadNamedEnum(j, ctx, out, kNames);
    }
};

namespace {

// Events at or just before the clip time fire: frame times are sums of 1/60 s steps.
constexpr double kEventSlack = 1e-4;
// Limits the states passed through in one step. Two states whose bool conditions lead to each
// other would otherwise switch back and forth without end.
constexpr int kMaxTransitionsPerStep = 8;

// A static inside the function is created at first use, so it does not depend on the order in
// which source files are initialised.
std::vector<Ref<Animator>>& Running() {
    static std::vector<Ref<Animator>> animators;
    return animators;
}

// Data paths of nested records: "curves[2]", "states[0].clip.events[1]".
std::string Child(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "." + name;
}
std::string Item(const std::string& parent, const char* list, std::size_t i) {
    return Child(parent, std::string(list) + "[" + std::to_string(i) + "]");
}

// Integers are tested before numbers because is_number is true for both: 3 arrives as an int and
// 3.0 as a float. Null gives an empty argument; arrays and objects are refused.
bool ReadArg(const Json& j, CallArg& out) {
    if (j.is_null()) out = std::monostate{};
    else if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = j.get<int>();
    else if (j.is_number()) out = j.get<float>();
    else if (j.is_string()) out = j.get<std::string>();
    else return false;
    return true;
}

// One key, [time, value], of a curve animating PROP. Errors are reported at CTX's location.
bool ReadKey(const Json& k, CurveProperty prop, AnimationKey& key, LoadContext& ctx) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
        ctx.Error("a key must be [time, value], found " + k.dump());
        return false;
    }
    key.time = k[0].get<float>();
    const Json& v = k[1];
    // The property decides which member of the key is filled: sprite, flag or values. The code
    // that applies the curve reads that same member.
    switch (prop) {
        case CurveProperty::Sprite:
            return FieldCodec<std::shared_ptr<Sprite>>::Read(v, ctx, key.sprite);
        case CurveProperty::Active:
            return FieldCodec<bool>::Read(v, ctx, key.flag);
        default:
            if (v.is_number()) {
                // A single number is stored as a list of one, which Sample uses for whichever axis
                // is asked: a scale key of 2 sets x and y alike.
                key.values = {v.get<float>()};
                return true;
            }
            if (v.is_array() && !v.empty() && v.size() <= 3)
                return FieldCodec<std::vector<float>>::Read(v, ctx, key.values);
            ctx.Error("a key needs a number or [x, y(, z)], found " + v.dump());
            return false;
    }
}

// Gives one axis of the curve at a time, held at the first key before the start and at the last
// key after the end. The curve needs at least one key and keys in time order, which ReadCurve sees
// to. OK turns false when no key has a value for the axis.
float Sample(const AnimationCurve& c, float time, std::size_t axis, bool& ok) {
    const auto& keys = c.keys;
    auto value = [&](const AnimationKey& k) {
        if (k.values.empty()) return 0.0f;
        // A key with fewer values than the axis asked for gives its last one.
        return k.values[std::min(axis, k.values.size() - 1)];
    };
    ok = std::any_of(keys.begin(), keys.end(), [&](const AnimationKey& k) { return axis < k.values.size() || k.values.size() == 1; });
    if (keys.front().time >= time) return value(keys.front());
    if (keys.back().time <= time) return value(keys.back());
    // Finds the first key later than the time. The two returns above rule out both ends, so this
    // key and the one before it exist. With keys at 0, 1, 1 and 2 and a time of 1, prev is the
    // second key at 1, which makes the value jump there.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    auto prev = next - 1;
    if (c.interpolation == CurveInterpolation::Step) return value(*prev);
    float span = next->time - prev->time;
    // For keys 10 at 1 s and 20 at 3 s, a time of 1.5 gives u = 0.5 / 2 = 0.25 and a linear value
    // of 12.5. Smooth turns u into 0.0625 * 2.5 = 0.15625, and the value into 11.5625.
    float u = span > 0 ? (time - prev->time) / span : 1.0f;
    if (c.interpolation == CurveInterpolation::Smooth) u = u * u * (3 - 2 * u);
    return Lerp(value(*prev), value(*next), u);
}

// Gives the last key at or before the time, or the first key when the time is earlier than all of
// them. It returns the key whole, as sprites and flags have nothing to blend.
const AnimationKey& StepKey(const AnimationCurve& c, float time) {
    auto next = std::upper_bound(c.keys.begin(), c.keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    return next == c.keys.begin() ? c.keys.front() : *(next - 1);
}

// Only the first component found is changed, in this order: an object with both a Graphic and a
// CanvasGroup has just the Graphic faded.
void SetAlpha(GameObject* o, float a) {
    if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->color.a = a;
    else if (auto* g = o->GetComponent<Graphic>()) g->color.a = a;
    else if (auto* group = o->GetComponent<CanvasGroup>()) group->alpha = a;
}

// The sprite renderer is preferred over the image; an object with neither is left as it is.
void SetSprite(GameObject* o, const std::shared_ptr<Sprite>& s) {
    if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->sprite = s;
    else if (auto* img = o->GetComponent<Image>()) img->sprite = s;
}

}  // namespace

// ----- clips -----

namespace {

// Gives nothing when the record has errors or no key could be read, so a curve in a clip has at
// least one key and Sample may use front() and back().
std::optional<AnimationCurve> ReadCurve(const Json& node, LoadContext& ctx, const std::string& path) {
    RecordReader r(node, ctx, path);
    AnimationCurve c;
    r.Read("path", c.path);
    bool hasProperty = r.Read("property", c.property, Presence::Required);
    r.Read("interpolation", c.interpolation);
    // Sprites and flags cannot be blended, so whatever interpolation the file names is replaced by
    // steps.
    if (c.property == CurveProperty::Sprite || c.property == CurveProperty::Active)
        c.interpolation = CurveInterpolation::Step;
    const Json* keys = r.Member("keys", Presence::Required);
    if (keys && (!keys->is_array() || keys->empty())) {
        r.Error("\"keys\" must be a non-empty array");
    } else if (keys && hasProperty) {
        for (std::size_t i = 0; i < keys->size(); ++i) {
            // ReadKey reports at the context's location, so it is set for each key, for example
            // "curves[2].keys[0]".
            ctx.objectPath = Item(path, "keys", i);
            AnimationKey key;
            if (ReadKey((*keys)[i], c.property, key, ctx)) c.keys.push_back(std::move(key));
        }
        // Stable, so keys with equal times keep their order in the file. Two keys at one time make
        // a jump, and the one written later holds from there on.
        std::stable_sort(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    if (!r.Finish() || c.keys.empty()) return std::nullopt;
    return c;
}

std::optional<AnimationEvent> ReadEvent(const Json& node, LoadContext& ctx, const std::string& path) {
    RecordReader r(node, ctx, path);
    AnimationEvent e;
    r.Read("time", e.time, Presence::Required);
    r.Read("function", e.function, Presence::Required);
    if (const Json* arg = r.Member("arg"); arg && !ReadArg(*arg, e.arg))
        r.Error("an event argument must be a number, a bool or a string, found " + arg->dump());
    if (!r.Finish()) return std::nullopt;
    return e;
}

// A list member of R: null when absent, reported when it is not an array.
const Json* ListMember(RecordReader& r, const char* key, Presence presence = Presence::Optional) {
    const Json* list = r.Member(key, presence);
    if (list && !list->is_array()) {
        r.Error("\"" + std::string(key) + "\" must be an array");
        return nullptr;
    }
    return list;
}

std::shared_ptr<AnimationClip> ReadClip(const Json& j, LoadContext& ctx, const std::string& path,
                                        const std::string& name) {
    RecordReader r(j, ctx, path);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    r.Read("loop", clip->loop);
    float last = 0;
    if (const Json* curves = ListMember(r, "curves")) {
        for (std::size_t i = 0; i < curves->size(); ++i)
            if (auto c = ReadCurve((*curves)[i], ctx, Item(path, "curves", i))) {
                // The keys are already sorted, so the last one has the curve's latest time.
                last = std::max(last, c->keys.back().time);
                clip->curves.push_back(std::move(*c));
            }
    }
    if (const Json* events = ListMember(r, "events")) {
        for (std::size_t i = 0; i < events->size(); ++i)
            if (auto e = ReadEvent((*events)[i], ctx, Item(path, "events", i))) {
                last = std::max(last, e->time);
                clip->events.push_back(std::move(*e));
            }
        // FireEvents walks the list from the front, so events fire in time order, and those at the
        // same time in file order.
        std::stable_sort(clip->events.begin(), clip->events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    // The length defaults to the latest key or event: keys up to 0.5 and an event at 0.8 give 0.8.
    // A "length" in the file replaces it; a longer one holds the last pose until the end, and a
    // shorter one cuts the clip off.
    clip->length = last;
    r.Read("length", clip->length);
    return r.Finish() ? clip : nullptr;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, LoadContext& ctx) {
    // A clip in its own file is named after that file; one written inside a controller gets its
    // state's name.
    return ReadClip(j, ctx, "", ctx.file);
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFromResource(const std::string& path) {
    auto doc = prefab::ParseResource(path);
    if (!doc) return nullptr;
    LoadContext ctx;
    ctx.file = path;
    return FromJson(*doc, ctx);
}

// Writes the pose for a time and keeps nothing between calls.
void AnimationClip::Apply(GameObject* root, float time) const {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    time = std::clamp(time, 0.0f, std::max(length, 0.0f));
    for (const AnimationCurve& c : curves) {
        GameObject* o = root;
        if (!c.path.empty()) {
            // The path is looked up again on each call, so children may come and go. A curve whose
            // object is not found is skipped, and the others still apply.
            Transform* t = root->transform()->Find(c.path);
            if (!t) continue;
            o = t->gameObject();
        }
        if (o->IsDestroyed()) continue;
        Transform* t = o->transform();
        bool ok = true;
        // Writes the slot only if the curve has a value for that axis; otherwise the transform
        // keeps what it had.
        auto axis = [&](std::size_t i, float& slot) {
            float v = Sample(c, time, i, ok);
            if (ok) slot = v;
        };
        switch (c.property) {
            case CurveProperty::Position:
                axis(0, t->localPosition.x);
                axis(1, t->localPosition.y);
                // Depth changes only when the first key has three values, so flat curves leave z
                // to whoever set it.
                if (c.keys.front().values.size() == 3) axis(2, t->localPosition.z);
                break;
            case CurveProperty::PositionX: axis(0, t->localPosition.x); break;
            // Single-axis curves keep their one value at index 0, whichever coordinate they drive.
            case CurveProperty::PositionY: axis(0, t->localPosition.y); break;
            case CurveProperty::PositionZ: axis(0, t->localPosition.z); break;
            case CurveProperty::Rotation: axis(0, t->localRotation); break;
            case CurveProperty::Scale:
                axis(0, t->localScale.x);
                axis(1, t->localScale.y);
                if (c.keys.front().values.size() == 3) axis(2, t->localScale.z);
                break;
            case CurveProperty::ScaleX: axis(0, t->localScale.x); break;
            case CurveProperty::ScaleY: axis(0, t->localScale.y); break;
            case CurveProperty::Alpha: {
                float a = Sample(c, time, 0, ok);
                SetAlpha(o, a);
                break;
            }
            case CurveProperty::Sprite: SetSprite(o, StepKey(c, time).sprite); break;
            case CurveProperty::Active: {
                bool on = StepKey(c, time).flag;
                // The pose is written on each step, so SetActive is called only when the flag
                // really changes.
                if (o->activeSelf() != on) o->SetActive(on);
                break;
            }
        }
    }
}

// ----- controllers -----

const AnimatorController::State* AnimatorController::FindState(const std::string& n) const {
    // The pointer leads into the states vector: it holds only while the controller lives and its
    // list does not change. Animator keeps its controller in activeController_ alongside such a
    // pointer.
    for (auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

namespace {

void ReadParameters(RecordReader& r, AnimatorController& ctl, LoadContext& ctx) {
    const Json* params = r.Member("parameters");
    if (!params) return;
    if (!params->is_object()) {
        r.Error("\"parameters\" must be an object");
        return;
    }
    for (auto& [name, pj] : params->items()) {
        std::string path = Child("parameters", name);
        std::string kind;
        bool def = false;
        // Two forms are read: "open": "trigger", or "open": {"type": "bool", "default": true}. A
        // default given for a trigger has no effect, as triggers start unset.
        if (pj.is_string()) {
            kind = pj.get<std::string>();
        } else {
            RecordReader pr(pj, ctx, path);
            pr.Read("type", kind, Presence::Required);
            pr.Read("default", def);
            if (!pr.Finish()) continue;
        }
        if (kind == "trigger")
            ctl.parameters[name] = {AnimatorParameterType::Trigger, false};
        else if (kind == "bool")
            ctl.parameters[name] = {AnimatorParameterType::Bool, def};
        else {
            ctx.objectPath = path;
            ctx.Error("a parameter is \"trigger\" or \"bool\", found " + pj.dump());
        }
    }
}

void ReadState(const Json& node, AnimatorController& ctl, LoadContext& ctx, const std::string& path) {
    RecordReader r(node, ctx, path);
    AnimatorController::State s;
    r.Read("name", s.name, Presence::Required);
    // States are found and compared by name, and FindState returns the first match, so a second
    // state of the same name could not be reached.
    if (r.Member("name") && (s.name.empty() || ctl.FindState(s.name))) r.Error("every state needs a unique name");
    r.Read("speed", s.speed);
    if (const Json* cj = r.Member("clip")) {
        // A string names a clip resource, and an object is a clip written in place. Without a clip
        // the state is still usable: normalizedTime counts it as finished at once.
        if (cj->is_string()) {
            s.clip = Resources::Load<AnimationClip>(cj->get<std::string>());
            if (!s.clip) r.Error("missing clip \"" + cj->get<std::string>() + "\"");
        } else if (cj->is_object()) {
            s.clip = ReadClip(*cj, ctx, Child(path, "clip"), s.name);
        } else if (!cj->is_null()) {
            r.Error("a clip is a resource path or a clip object, found " + cj->dump());
        }
    }
    r.Finish();
    // Added even when its record has errors, so that transitions naming it don't report it as
    // missing too.
    ctl.states.push_back(std::move(s));
}

// Checks names against the controller's parameters and states, so both must have been read before.
void ReadTransition(const Json& node, AnimatorController& ctl, LoadContext& ctx, const std::string& path) {
    using Condition = AnimatorController::Condition;
    RecordReader r(node, ctx, path);
    AnimatorController::Transition t;
    r.Read("from", t.from, Presence::Required);
    r.Read("to", t.to, Presence::Required);
    if ((t.from != "any" && !ctl.FindState(t.from)) || !ctl.FindState(t.to))
        r.Error("transition " + t.from + " -> " + t.to + " names a missing state");
    // Returns true only when it has added a condition. The bool case below depends on that, since
    // it then writes "value" into the last condition.
    auto parameter = [&](const char* key, AnimatorParameterType type) {
        std::string name;
        if (!r.Member(key) || !r.Read(key, name)) return false;
        auto it = ctl.parameters.find(name);
        if (it != ctl.parameters.end() && it->second.first == type) {
            t.conditions.push_back(
                {type == AnimatorParameterType::Trigger ? Condition::Trigger : Condition::Bool, name, true, 0});
            return true;
        }
        r.Error("transition " + t.from + " -> " + t.to + " uses the undeclared " + key + " " + name);
        return false;
    };
    parameter("trigger", AnimatorParameterType::Trigger);
    if (parameter("bool", AnimatorParameterType::Bool))
        r.Read("value", t.conditions.back().value);
    else
        r.Member("value");
    // Exit time is measured in clip lengths, not seconds: 1 is the end of the clip, and 0.5 of a 2
    // s clip is reached after 1 s at normal speed.
    if (r.Member("exitTime")) {
        Condition exit{Condition::ExitTime, "", true, 1};
        if (r.Read("exitTime", exit.exitTime)) t.conditions.push_back(exit);
    }
    // With no conditions a transition would hold on every step, and its state would be left as
    // soon as it was entered.
    if (t.conditions.empty()) r.Error("transition " + t.from + " -> " + t.to + " has no condition");
    if (r.Finish()) ctl.transitions.push_back(std::move(t));
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, LoadContext& ctx) {
    RecordReader r(j, ctx, "");
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = ctx.file;
    // Parameters come first, then states, then transitions, because ReadTransition looks names up
    // in both.
    ReadParameters(r, *ctl, ctx);
    const Json* states = ListMember(r, "states", Presence::Required);
    if (states && states->empty()) r.Error("a controller needs at least one state");
    if (states)
        for (std::size_t i = 0; i < states->size(); ++i) ReadState((*states)[i], *ctl, ctx, Item("", "states", i));
    // The first state is the default unless the file names another. The name is checked here
    // because Step enters whatever FindState returns without a null test.
    if (!ctl->states.empty()) ctl->defaultState = ctl->states.front().name;
    r.Read("defaultState", ctl->defaultState);
    if (!ctl->states.empty() && !ctl->FindState(ctl->defaultState))
        r.Error("the default state " + ctl->defaultState + " does not exist");
    if (const Json* transitions = ListMember(r, "transitions"))
        for (std::size_t i = 0; i < transitions->size(); ++i)
            ReadTransition((*transitions)[i], *ctl, ctx, Item("", "transitions", i));
    return r.Finish() && !ctl->states.empty() ? ctl : nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFromResource(const std::string& path) {
    auto doc = prefab::ParseResource(path);
    if (!doc) return nullptr;
    LoadContext ctx;
    ctx.file = path;
    return FromJson(*doc, ctx);
}

bool LoadAnimationResource(const std::string& path) {
    auto doc = prefab::ParseResource(path);
    if (!doc) return false;
    // The two kinds of file are told apart by their content: an object with "states" is a
    // controller, and anything else is tried as a clip.
    if (doc->is_object() && doc->contains("states")) return Resources::Load<AnimatorController>(path) != nullptr;
    return Resources::Load<AnimationClip>(path) != nullptr;
}

// ----- animator -----

void Animator::OnEnable() {
    // The next step starts the default state from time 0, so disabling and enabling restarts the
    // animation. Triggers and bools set earlier are kept.
    entered_ = false;
    Running().push_back(Ref<Animator>(this));
}

void Animator::OnDisable() {
    // Also clears out references whose animator is gone.
    std::erase_if(Running(), [this](const Ref<Animator>& a) { return !a || a.get() == this; });
}

// A trigger stays set until a taken transition uses it up or ResetTrigger removes it, so it can be
// set before the state that waits for it is entered.
void Animator::SetTrigger(const std::string& n) { triggers_[n] = true; }
void Animator::ResetTrigger(const std::string& n) { triggers_.erase(n); }
void Animator::SetBool(const std::string& n, bool value) { bools_[n] = value; }
bool Animator::IsTriggerSet(const std::string& n) const { return triggers_.count(n) > 0; }

// A value set on this animator comes first, then the controller's default, then false for an
// unknown name.
bool Animator::GetBool(const std::string& n) const {
    if (auto it = bools_.find(n); it != bools_.end()) return it->second;
    if (controller)
        if (auto it = controller->parameters.find(n); it != controller->parameters.end()) return it->second.second;
    return false;
}

float Animator::normalizedTime() const {
    // A state with no clip or no length counts as finished, so exit times up to 1 are met at once;
    // with no state at all the result is 0.
    if (!state_ || !state_->clip || state_->clip->length <= 0) return state_ ? 1.0f : 0.0f;
    // This can pass 1 for a clip that does not loop, as its time keeps running: 3 s into a 2 s
    // clip gives 1.5.
    return float(time_ / state_->clip->length);
}

void Animator::Play(const std::string& name) {
    if (!controller) return;
    const auto* s = controller->FindState(name);
    if (!s) {
        LogWarning("Animator on " + gameObject()->Path() + ": no state " + name);
        return;
    }
    // Set before entering, or the next step would see a changed controller and go back to its
    // default state.
    activeController_ = controller;
    Enter(s);
    // The pose is written at once rather than on the next step, so the object does not keep its
    // old look until then.
    ApplyPose();
}

// The state must not be null. All fields are set before the events fire, because an event may call
// Play and enter another state, which must not be overwritten afterwards.
void Animator::Enter(const AnimatorController::State* state) {
    state_ = state;
    stateName_ = state->name;
    time_ = 0;
    entered_ = true;
    // Events at time 0 fire here, since the steps that follow leave out the time they start from.
    FireEvents(0, 0, true);
}

void Animator::FireEvents(double from, double to, bool includeFrom) {
    if (!state_ || !state_->clip) return;
    const auto* state = state_;
    auto clip = state->clip;  // events may replace the controller
    for (const AnimationEvent& e : clip->events) {
        double t = e.time;
        // The start is normally left out, so an event fires once when steps meet on its time. For
        // steps 0.4 to 0.5 and 0.5 to 0.6, an event at 0.5 fires in the first only.
        bool after = includeFrom ? t >= from - kEventSlack : t > from + kEventSlack;
        if (!after || t > to + kEventSlack) continue;
        bool handled = false;
        // An exception from an event is logged and the remaining events still run. It is marked as
        // handled so that the warning below is not given as well.
        try {
            handled = Registry::SendMessage(gameObject(), e.function, e.arg);
        } catch (const std::exception& ex) {
            LogError("Animation event " + e.function + " on " + gameObject()->Path() + " failed: " + ex.what());
            handled = true;
        }
        if (!handled) LogWarning("Animation event " + e.function + ": no component of " + gameObject()->Path() + " has it");
        // An event that switched the state ends this clip's events.
        if (state_ != state || IsDestroyed()) return;
    }
}

bool Animator::TakeTransition() {
    for (const auto& t : activeController_->transitions) {
        // The first transition in file order whose conditions hold is taken. One from "any" is
        // skipped when it leads to the current state, which would otherwise restart again and
        // again.
        if (t.from == "any" ? t.to == stateName_ : t.from != stateName_) continue;
        bool all = true;
        for (const auto& c : t.conditions) {
            switch (c.kind) {
                case AnimatorController::Condition::Trigger: all = all && IsTriggerSet(c.parameter); break;
                case AnimatorController::Condition::Bool: all = all && GetBool(c.parameter) == c.value; break;
                // The small margin lets a time that falls just short of the exit through rounding
                // still count.
                case AnimatorController::Condition::ExitTime: all = all && normalizedTime() + 1e-6 >= c.exitTime; break;
            }
        }
        if (!all) continue;
        // Triggers are used up only by the transition taken, and before the new state is entered,
        // so one set again by its first events is not lost.
        for (const auto& c : t.conditions)
            if (c.kind == AnimatorController::Condition::Trigger) triggers_.erase(c.parameter);
        Enter(activeController_->FindState(t.to));
        return true;
    }
    return false;
}

void Animator::Step(float dt) {
    if (!controller) return;
    if (activeController_ != controller) {
        activeController_ = controller;
        entered_ = false;
    }
    auto keep = activeController_;  // events may replace the controller
    // Events may switch states, so the code below compares with this before it goes on with the
    // old state's time.
    const auto* before = state_;
    if (!entered_) {
        // The first step only enters the state and does not add dt, so the clip's pose at time 0
        // is shown.
        Enter(activeController_->FindState(activeController_->defaultState));
    } else if (state_ && state_->clip) {
        const AnimationClip& clip = *state_->clip;
        double prev = time_;
        time_ += double(dt) * state_->speed;
        if (clip.loop && clip.length > 0) {
            int wraps = 0;
            // Each pass fires the rest of the round, takes off one length and fires the events at
            // 0. With length 1 and a step from 0.9 to 1.2, events after 0.9 up to 1 fire, then
            // those at 0, then those up to 0.2. The limit of 1000 bounds the work when the step is
            // huge beside the length.
            while (time_ > clip.length + kEventSlack && wraps++ < 1000 && state_ == before) {
                FireEvents(prev, clip.length, false);
                time_ -= clip.length;
                prev = 0;
                if (state_ == before) FireEvents(0, 0, true);
            }
            if (state_ == before) FireEvents(prev, time_, false);
        } else if (prev < clip.length + kEventSlack) {
            // The end is capped at the length, and a step that starts past it fires nothing, so
            // the last events fire once while the time runs on.
            FireEvents(prev, std::min(time_, double(clip.length)), false);
        }
    } else {
        time_ += double(dt);
    }
    if (IsDestroyed() || !activeController_) return;
    // The pose of the time reached is shown even when a transition leaves the state now, so a
    // clip that ends in a transition ends on its last keys.
    ApplyPose();
    bool moved = false;
    // Entering a state fires its first events, which may destroy this animator, so that is tested
    // after each transition.
    for (int i = 0; i < kMaxTransitionsPerStep && TakeTransition(); ++i) {
        if (IsDestroyed()) return;
        moved = true;
    }
    // Shows the new state's first pose in this same step; states only passed through are not
    // drawn.
    if (moved) ApplyPose();
}

void Animator::ApplyPose() {
    // The clip clamps the time to its length, so one that has run out holds its last pose.
    if (state_ && state_->clip && !IsDestroyed()) state_->clip->Apply(gameObject(), float(time_));
}

void Animator::StepAll(float dt) {
    // Steps over a copy, because events and active curves may enable or disable animators and so
    // change the shared list. One enabled meanwhile waits for the next call, and one destroyed is
    // caught by the null test.
    auto running = Running();
    for (auto& ref : running) {
        Animator* a = ref.get();
        // The animator's speed multiplies that of the state: 2 here and 0.5 there play at normal
        // speed.
        if (a && a->isActiveAndEnabled()) a->Step(dt * a->speed);
    }
}

NR_REGISTER_COMPONENT(Animator) {
    type.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("Play", &Animator::Play);
}

}  // namespace engine
