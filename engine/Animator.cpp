#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SpriteRenderer.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

namespace engine {
namespace {

// Events at or just before the clip time fire: frame times are sums of 1/60 s steps.
constexpr double kEventSlack = 1e-4;
constexpr int kMaxTransitionsPerStep = 8;

std::vector<Ref<Animator>>& Running() {
    static std::vector<Ref<Animator>> animators;
    return animators;
}

const std::map<std::string, CurveProperty>& PropertyNames() {
    static const std::map<std::string, CurveProperty> names{
        {"position", CurveProperty::Position}, {"position.x", CurveProperty::PositionX},
        {"position.y", CurveProperty::PositionY}, {"position.z", CurveProperty::PositionZ},
        {"rotation", CurveProperty::Rotation},  {"scale", CurveProperty::Scale},
        {"scale.x", CurveProperty::ScaleX},      {"scale.y", CurveProperty::ScaleY},
        {"alpha", CurveProperty::Alpha},         {"sprite", CurveProperty::Sprite},
        {"active", CurveProperty::Active}};
    return names;
}

bool ReadArg(const Json& j, CallArg& out) {
    if (j.is_null()) out = std::monostate{};
    else if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = j.get<int>();
    else if (j.is_number()) out = j.get<float>();
    else if (j.is_string()) out = j.get<std::string>();
    else return false;
    return true;
}

bool ReadKey(const Json& k, CurveProperty prop, AnimationKey& key, std::string& error) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
        error = "a key must be [time, value], found " + k.dump();
        return false;
    }
    key.time = k[0].get<float>();
    const Json& v = k[1];
    switch (prop) {
        case CurveProperty::Sprite:
            if (v.is_null()) return true;
            if (!v.is_string()) {
                error = "a sprite key needs a resource path, found " + v.dump();
                return false;
            }
            key.sprite = Resources::Load<Sprite>(v.get<std::string>());
            if (!key.sprite) {
                error = "missing sprite \"" + v.get<std::string>() + "\"";
                return false;
            }
            return true;
        case CurveProperty::Active:
            if (!v.is_boolean()) {
                error = "an active key needs true or false, found " + v.dump();
                return false;
            }
            key.flag = v.get<bool>();
            return true;
        default:
            if (v.is_number()) {
                key.values = {v.get<float>()};
                return true;
            }
            if (v.is_array() && !v.empty() && v.size() <= 3 &&
                std::all_of(v.begin(), v.end(), [](const Json& x) { return x.is_number(); })) {
                for (auto& x : v) key.values.push_back(x.get<float>());
                return true;
            }
            error = "a key needs a number or [x, y(, z)], found " + v.dump();
            return false;
    }
}

float Sample(const AnimationCurve& c, float time, std::size_t axis, bool& ok) {
    const auto& keys = c.keys;
    auto value = [&](const AnimationKey& k) {
        if (k.values.empty()) return 0.0f;
        return k.values[std::min(axis, k.values.size() - 1)];
    };
    ok = std::any_of(keys.begin(), keys.end(), [&](const AnimationKey& k) { return axis < k.values.size() || k.values.size() == 1; });
    if (keys.front().time >= time) return value(keys.front());
    if (keys.back().time <= time) return value(keys.back());
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    auto prev = next - 1;
    if (c.interpolation == CurveInterpolation::Step) return value(*prev);
    float span = next->time - prev->time;
    float u = span > 0 ? (time - prev->time) / span : 1.0f;
    if (c.interpolation == CurveInterpolation::Smooth) u = u * u * (3 - 2 * u);
    return Lerp(value(*prev), value(*next), u);
}

const AnimationKey& StepKey(const AnimationCurve& c, float time) {
    auto next = std::upper_bound(c.keys.begin(), c.keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    return next == c.keys.begin() ? c.keys.front() : *(next - 1);
}

void SetAlpha(GameObject* o, float a) {
    if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->color.a = a;
    else if (auto* g = o->GetComponent<Graphic>()) g->color.a = a;
    else if (auto* group = o->GetComponent<CanvasGroup>()) group->alpha = a;
}

void SetSprite(GameObject* o, const std::shared_ptr<Sprite>& s) {
    if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->sprite = s;
    else if (auto* img = o->GetComponent<Image>()) img->sprite = s;
}

std::shared_ptr<const Json> ParseLogged(const std::string& path) { return prefab::ParseResource(path); }

void ContentError(const std::string& path, const std::string& error) {
    content::CountError();
    LogError("Content error in \"" + path + "\": " + error);
}

}  // namespace

// ----- clips -----

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, const std::string& name, std::string& error) {
    if (!j.is_object()) {
        error = "a clip must be a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = j.value("loop", false);
    float last = 0;
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) {
            error = "\"curves\" must be an array";
            return nullptr;
        }
        for (auto& cj : j["curves"]) {
            AnimationCurve c;
            c.path = cj.value("path", "");
            auto prop = PropertyNames().find(cj.value("property", ""));
            if (prop == PropertyNames().end()) {
                error = "unknown curve property " + cj.value("property", std::string("(none)"));
                return nullptr;
            }
            c.property = prop->second;
            std::string interp = cj.value("interpolation", "linear");
            if (interp == "linear") c.interpolation = CurveInterpolation::Linear;
            else if (interp == "smooth") c.interpolation = CurveInterpolation::Smooth;
            else if (interp == "step") c.interpolation = CurveInterpolation::Step;
            else {
                error = "unknown interpolation " + interp;
                return nullptr;
            }
            if (c.property == CurveProperty::Sprite || c.property == CurveProperty::Active)
                c.interpolation = CurveInterpolation::Step;
            if (!cj.contains("keys") || !cj["keys"].is_array() || cj["keys"].empty()) {
                error = "curve " + c.path + " " + prop->first + " has no keys";
                return nullptr;
            }
            for (auto& kj : cj["keys"]) {
                AnimationKey key;
                if (!ReadKey(kj, c.property, key, error)) return nullptr;
                c.keys.push_back(std::move(key));
            }
            std::stable_sort(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
            last = std::max(last, c.keys.back().time);
            clip->curves.push_back(std::move(c));
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) {
            error = "\"events\" must be an array";
            return nullptr;
        }
        for (auto& ej : j["events"]) {
            AnimationEvent e;
            if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number() || !ej.contains("function") ||
                !ej["function"].is_string()) {
                error = "an event needs \"time\" and \"function\", found " + ej.dump();
                return nullptr;
            }
            e.time = ej["time"].get<float>();
            e.function = ej["function"].get<std::string>();
            if (ej.contains("arg") && !ReadArg(ej["arg"], e.arg)) {
                error = "an event argument must be a number, a bool or a string";
                return nullptr;
            }
            last = std::max(last, e.time);
            clip->events.push_back(std::move(e));
        }
        std::stable_sort(clip->events.begin(), clip->events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    clip->length = j.contains("length") && j["length"].is_number() ? j["length"].get<float>() : last;
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFromResource(const std::string& path) {
    auto doc = ParseLogged(path);
    if (!doc) return nullptr;
    std::string error;
    auto clip = FromJson(*doc, path, error);
    if (!clip) ContentError(path, error);
    return clip;
}

void AnimationClip::Apply(GameObject* root, float time) const {
    time = std::clamp(time, 0.0f, std::max(length, 0.0f));
    for (const AnimationCurve& c : curves) {
        GameObject* o = root;
        if (!c.path.empty()) {
            Transform* t = root->transform()->Find(c.path);
            if (!t) continue;
            o = t->gameObject();
        }
        if (o->IsDestroyed()) continue;
        Transform* t = o->transform();
        bool ok = true;
        auto axis = [&](std::size_t i, float& slot) {
            float v = Sample(c, time, i, ok);
            if (ok) slot = v;
        };
        switch (c.property) {
            case CurveProperty::Position:
                axis(0, t->localPosition.x);
                axis(1, t->localPosition.y);
                if (c.keys.front().values.size() == 3) axis(2, t->localPosition.z);
                break;
            case CurveProperty::PositionX: axis(0, t->localPosition.x); break;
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
                if (o->activeSelf() != on) o->SetActive(on);
                break;
            }
        }
    }
}

// ----- controllers -----

const AnimatorController::State* AnimatorController::FindState(const std::string& n) const {
    for (auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& name, std::string& error) {
    if (!j.is_object()) {
        error = "a controller must be a JSON object";
        return nullptr;
    }
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = name;
    if (j.contains("parameters")) {
        if (!j["parameters"].is_object()) {
            error = "\"parameters\" must be an object";
            return nullptr;
        }
        for (auto& [pname, pj] : j["parameters"].items()) {
            std::string kind = pj.is_string() ? pj.get<std::string>() : pj.is_object() ? pj.value("type", "") : "";
            bool def = pj.is_object() ? pj.value("default", false) : false;
            if (kind == "trigger") ctl->parameters[pname] = {AnimatorParameterType::Trigger, false};
            else if (kind == "bool") ctl->parameters[pname] = {AnimatorParameterType::Bool, def};
            else {
                error = "parameter " + pname + " must be \"trigger\" or \"bool\"";
                return nullptr;
            }
        }
    }
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
        error = "a controller needs at least one state";
        return nullptr;
    }
    for (auto& sj : j["states"]) {
        State s;
        s.name = sj.value("name", "");
        if (s.name.empty() || ctl->FindState(s.name)) {
            error = "every state needs a unique name";
            return nullptr;
        }
        s.speed = sj.value("speed", 1.0f);
        if (sj.contains("clip")) {
            const Json& cj = sj["clip"];
            if (cj.is_string()) {
                s.clip = Resources::Load<AnimationClip>(cj.get<std::string>());
                if (!s.clip) {
                    error = "state " + s.name + ": missing clip \"" + cj.get<std::string>() + "\"";
                    return nullptr;
                }
            } else if (cj.is_object()) {
                s.clip = AnimationClip::FromJson(cj, s.name, error);
                if (!s.clip) {
                    error = "state " + s.name + ": " + error;
                    return nullptr;
                }
            } else if (!cj.is_null()) {
                error = "state " + s.name + ": a clip is a resource path or a clip object";
                return nullptr;
            }
        }
        ctl->states.push_back(std::move(s));
    }
    ctl->defaultState = j.value("defaultState", ctl->states.front().name);
    if (!ctl->FindState(ctl->defaultState)) {
        error = "the default state " + ctl->defaultState + " does not exist";
        return nullptr;
    }
    if (j.contains("transitions")) {
        for (auto& tj : j["transitions"]) {
            Transition t;
            t.from = tj.value("from", "");
            t.to = tj.value("to", "");
            if ((t.from != "any" && !ctl->FindState(t.from)) || !ctl->FindState(t.to)) {
                error = "transition " + t.from + " -> " + t.to + " names a missing state";
                return nullptr;
            }
            auto declared = [&](const std::string& p, AnimatorParameterType type) {
                auto it = ctl->parameters.find(p);
                return it != ctl->parameters.end() && it->second.first == type;
            };
            if (tj.contains("trigger")) {
                std::string p = tj.value("trigger", "");
                if (!declared(p, AnimatorParameterType::Trigger)) {
                    error = "transition " + t.from + " -> " + t.to + " uses the undeclared trigger " + p;
                    return nullptr;
                }
                t.conditions.push_back({Condition::Trigger, p, true, 0});
            }
            if (tj.contains("bool")) {
                std::string p = tj.value("bool", "");
                if (!declared(p, AnimatorParameterType::Bool)) {
                    error = "transition " + t.from + " -> " + t.to + " uses the undeclared bool " + p;
                    return nullptr;
                }
                t.conditions.push_back({Condition::Bool, p, tj.value("value", true), 0});
            }
            if (tj.contains("exitTime")) t.conditions.push_back({Condition::ExitTime, "", true, tj.value("exitTime", 1.0f)});
            if (t.conditions.empty()) {
                error = "transition " + t.from + " -> " + t.to + " has no condition";
                return nullptr;
            }
            ctl->transitions.push_back(std::move(t));
        }
    }
    return ctl;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFromResource(const std::string& path) {
    auto doc = ParseLogged(path);
    if (!doc) return nullptr;
    std::string error;
    auto ctl = FromJson(*doc, path, error);
    if (!ctl) ContentError(path, error);
    return ctl;
}

// ----- animator -----

void Animator::OnEnable() {
    entered_ = false;
    Running().push_back(Ref<Animator>(this));
}

void Animator::OnDisable() {
    std::erase_if(Running(), [this](const Ref<Animator>& a) { return !a || a.get() == this; });
}

void Animator::SetTrigger(const std::string& n) { triggers_[n] = true; }
void Animator::ResetTrigger(const std::string& n) { triggers_.erase(n); }
void Animator::SetBool(const std::string& n, bool value) { bools_[n] = value; }
bool Animator::IsTriggerSet(const std::string& n) const { return triggers_.count(n) > 0; }

bool Animator::GetBool(const std::string& n) const {
    if (auto it = bools_.find(n); it != bools_.end()) return it->second;
    if (controller)
        if (auto it = controller->parameters.find(n); it != controller->parameters.end()) return it->second.second;
    return false;
}

float Animator::normalizedTime() const {
    if (!state_ || !state_->clip || state_->clip->length <= 0) return state_ ? 1.0f : 0.0f;
    return float(time_ / state_->clip->length);
}

void Animator::Play(const std::string& name) {
    if (!controller) return;
    const auto* s = controller->FindState(name);
    if (!s) {
        LogWarning("Animator on " + gameObject()->Path() + ": no state " + name);
        return;
    }
    activeController_ = controller;
    Enter(s);
    ApplyPose();
}

void Animator::Enter(const AnimatorController::State* state) {
    state_ = state;
    stateName_ = state->name;
    time_ = 0;
    entered_ = true;
    FireEvents(0, 0, true);
}

void Animator::FireEvents(double from, double to, bool includeFrom) {
    if (!state_ || !state_->clip) return;
    const auto* state = state_;
    auto clip = state->clip;  // events may replace the controller
    for (const AnimationEvent& e : clip->events) {
        double t = e.time;
        bool after = includeFrom ? t >= from - kEventSlack : t > from + kEventSlack;
        if (!after || t > to + kEventSlack) continue;
        bool handled = false;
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
        if (t.from == "any" ? t.to == stateName_ : t.from != stateName_) continue;
        bool all = true;
        for (const auto& c : t.conditions) {
            switch (c.kind) {
                case AnimatorController::Condition::Trigger: all = all && IsTriggerSet(c.parameter); break;
                case AnimatorController::Condition::Bool: all = all && GetBool(c.parameter) == c.value; break;
                case AnimatorController::Condition::ExitTime: all = all && normalizedTime() + 1e-6 >= c.exitTime; break;
            }
        }
        if (!all) continue;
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
    const auto* before = state_;
    if (!entered_) {
        Enter(activeController_->FindState(activeController_->defaultState));
    } else if (state_ && state_->clip) {
        const AnimationClip& clip = *state_->clip;
        double prev = time_;
        time_ += double(dt) * state_->speed;
        if (clip.loop && clip.length > 0) {
            int wraps = 0;
            while (time_ > clip.length + kEventSlack && wraps++ < 1000 && state_ == before) {
                FireEvents(prev, clip.length, false);
                time_ -= clip.length;
                prev = 0;
                if (state_ == before) FireEvents(0, 0, true);
            }
            if (state_ == before) FireEvents(prev, time_, false);
        } else if (prev < clip.length + kEventSlack) {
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
    for (int i = 0; i < kMaxTransitionsPerStep && TakeTransition(); ++i) {
        if (IsDestroyed()) return;
        moved = true;
    }
    if (moved) ApplyPose();
}

void Animator::ApplyPose() {
    if (state_ && state_->clip && !IsDestroyed()) state_->clip->Apply(gameObject(), float(time_));
}

void Animator::StepAll(float dt) {
    auto running = Running();
    for (auto& ref : running) {
        Animator* a = ref.get();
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
