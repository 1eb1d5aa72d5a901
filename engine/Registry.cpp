/*
 * Keeps the tables that tie names in data files to component types, fields and methods, and
 * converts JSON values to C++ ones. Registration fills the tables through Add; after that,
 * components are made by name, and calls and messages reach their methods through
 * Registry::Invoke. The codecs report bad data through LoadContext::Error, which logs and counts
 * it, and return false instead of throwing for a value of the wrong kind. Object references are
 * only noted during reading and are resolved when the context's deferred functions run, so a Call
 * has no usable target before then.
 */
#include "engine/Registry.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// byType points at the entries held in byName. That is sound because a std::map does not move its
// elements when others are added.
struct Tables {
    std::map<std::string, TypeInfo> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

// Built on first use, so registrations that run during static initialisation find the tables
// ready, whatever order the source files are initialised in.
Tables& T() {
    static Tables tables;
    return tables;
}

int& ErrorCounter() {
    static int count = 0;
    return count;
}

}  // namespace

std::string ToString(const CallArg& arg) {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buf[32];
            // %g drops trailing zeros and keeps six significant digits: 2.0f becomes "2" and 0.5f
            // becomes "0.5".
            std::snprintf(buf, sizeof buf, "%g", f);
            return buf;
        }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, arg);
}

namespace content {
int ErrorCount() { return ErrorCounter(); }
void ResetErrorCount() { ErrorCounter() = 0; }
void CountError() { ++ErrorCounter(); }
}  // namespace content

void LoadContext::Error(const std::string& message) {
    // Two counts are kept: this one belongs to the load and lets RecordReader::Finish notice new
    // errors, while the content count runs across all loads.
    ++errors;
    content::CountError();
    std::string where = objectPath.empty() ? "" : " at \"" + objectPath + "\"";
    LogError("Content error in \"" + file + "\"" + where + ": " + message);
}

GameObject* LoadContext::Resolve(const std::string& path) const {
    if (root) {
        if (path.empty() || path == ".") return root;
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // In a scene the first segment picks a root and the rest is searched below it:
    // "Canvas/Menu/Play" looks for "Menu/Play" under the root "Canvas".
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r;
        // Roots may share a name, so a miss here goes on to the next root instead of giving up.
        if (Transform* t = r->transform()->Find(std::string_view(path).substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// The type's own entry wins over an inherited one; then the bases are searched depth first, in the
// order they were declared. Bases are looked up by type at each call, so a base may be registered
// after its derived type, and one that is not registered is skipped.
const std::function<bool(Component&, const Json&, LoadContext&)>* TypeInfo::FindField(const std::string& n) const {
    if (auto it = fields.find(n); it != fields.end()) return &it->second;
    for (auto& b : bases)
        if (const TypeInfo* base = Registry::FindByType(b))
            if (auto* f = base->FindField(n)) return f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    if (auto it = methods.find(n); it != methods.end()) return &it->second;
    for (auto& b : bases)
        if (const TypeInfo* base = Registry::FindByType(b))
            if (auto* m = base->FindMethod(n)) return m;
    return nullptr;
}

std::string ShortTypeName(const char* qualifiedName) {
    std::string s = qualifiedName;
    auto colon = s.rfind("::");
    // "game::ui::Menu" gives "Menu", so types that differ only in namespace share one name.
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

TypeInfo& Registry::Add(const std::string& name, std::type_index type) {
    auto& t = T();
    // A repeated name is reported but not refused: both types then share one entry, and later
    // fields and methods are added to it or replace those of the same name.
    if (t.byName.count(name)) std::fprintf(stderr, "Error: component type %s registered twice\n", name.c_str());
    TypeInfo& info = t.byName[name];
    info.name = name;
    t.byType[type] = &info;
    return info;
}

const TypeInfo* Registry::Find(const std::string& name) {
    auto& t = T();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::FindByType(std::type_index type) {
    auto& t = T();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

// typeid gives the object's actual class, and only that exact class is looked up: an unregistered
// subclass of a registered type gives null.
const TypeInfo* Registry::InfoOf(const Component& c) { return FindByType(std::type_index(typeid(c))); }

std::string Registry::TypeNameOf(const Component& c) {
    if (auto* info = InfoOf(c)) return info->name;
    return typeid(c).name();
}

std::vector<std::string> Registry::TypeNames() {
    std::vector<std::string> out;
    for (auto& [name, info] : T().byName) out.push_back(name);
    return out;
}

std::shared_ptr<Component> Registry::Make(const std::string& name) {
    const TypeInfo* info = Find(name);
    // Null covers both an unknown name and a type registered without a maker, such as an abstract
    // one.
    return info && info->make ? info->make() : nullptr;
}

bool Registry::Invoke(Component& component, const std::string& method, const CallArg& arg) {
    const TypeInfo* info = InfoOf(component);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) return false;
    m->invoke(component, arg);
    return true;
}

bool Registry::SendMessage(GameObject* object, const std::string& method, const CallArg& arg) {
    if (!object) return false;
    bool any = false;
    // Copies: a handler may add or remove components.
    auto components = object->components();
    for (auto& c : components) {
        // A handler called earlier in this loop may have destroyed a component that the copy still
        // lists.
        if (c->IsDestroyed()) continue;
        // Invoke stands on the left so that it runs for every component; the other way round, ||
        // would skip the rest after the first success.
        any = Invoke(*c, method, arg) || any;
    }
    return any;
}

// Looks for the exact type first, then for types derived from it. Only a call without a type
// reaches several components; a typed call stops at the first one that has the method.
bool Call::Invoke() const {
    GameObject* o = target.get();
    if (!o) {
        LogError("Call " + type + "." + method + ": its target object is missing");
        return false;
    }
    if (type.empty()) {
        if (Registry::SendMessage(o, method, arg)) return true;
        LogError("Call " + method + ": no component of " + o->Path() + " has that method");
        return false;
    }
    auto components = o->components();
    for (auto& c : components)
        if (!c->IsDestroyed() && Registry::TypeNameOf(*c) == type) {
            if (Registry::Invoke(*c, method, arg)) return true;
            // Only the first live component of the exact type is tried here.
            break;
        }
    // A base type name ("LayoutController.Show") matches derived components too.
    if (const TypeInfo* wanted = Registry::Find(type)) {
        for (auto& c : components)
            if (!c->IsDestroyed() && wanted->is && wanted->is(*c) && Registry::Invoke(*c, method, arg)) return true;
    }
    LogError("Call " + type + "." + method + ": not found on " + o->Path());
    return false;
}

// ----- records -----

RecordReader::RecordReader(const Json& node, LoadContext& ctx, std::string path)
    : node_(node.is_object() ? &node : nullptr), ctx_(ctx), path_(std::move(path)), errorsAtStart_(ctx.errors) {
    // One error stands for the whole bad record: with node_ null, Member finds nothing and reports
    // no missing keys. The error count was taken before this line, so Finish returns false.
    if (!node_) Error("expected an object, found " + node.dump());
}

const Json* RecordReader::Member(const char* key, Presence presence) {
    // Noted even when the key is absent; Finish reports each key of the object that was not noted
    // here.
    known_.emplace_back(key);
    if (node_)
        if (auto it = node_->find(key); it != node_->end()) return &*it;
    if (node_ && presence == Presence::Required) Error("missing \"" + std::string(key) + "\"");
    return nullptr;
}

void RecordReader::Error(const std::string& message) {
    Here().Error(message);
}

LoadContext& RecordReader::Here() {
    // Nested readers share the context and leave their own path in it, so the location is set
    // again before each use.
    ctx_.objectPath = path_;
    return ctx_;
}

bool RecordReader::Finish() {
    if (node_)
        for (auto& [key, value] : node_->items())
            if (key != "comment" && std::find(known_.begin(), known_.end(), key) == known_.end())
                Error("unknown key \"" + key + "\"");
    // Compares counts on the shared context, so errors from nested records read in between also
    // make this false.
    return ctx_.errors == errorsAtStart_;
}

// ----- codecs -----

bool FieldCodec<bool>::Read(const Json& j, LoadContext& ctx, bool& out) {
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = j.get<int>() != 0;
    else {
        ctx.Error("expected true or false, found " + j.dump());
        return false;
    }
    return true;
}

bool FieldCodec<std::string>::Read(const Json& j, LoadContext& ctx, std::string& out) {
    if (j.is_string()) out = j.get<std::string>();
    else if (j.is_null()) out.clear();
    else {
        ctx.Error("expected a string, found " + j.dump());
        return false;
    }
    return true;
}

namespace {
// Fills only as many floats as the array holds, so the caller's presets remain for the others. A
// bad element can leave OUT half written, which is why the callers pass a local array and copy it
// on success.
bool ReadFloats(const Json& j, LoadContext& ctx, float* out, std::size_t min, std::size_t max, const char* what) {
    if (!j.is_array() || j.size() < min || j.size() > max) {
        ctx.Error(std::string("expected ") + what + ", found " + j.dump());
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error(std::string("expected ") + what + ", found " + j.dump());
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool FieldCodec<Vec2>::Read(const Json& j, LoadContext& ctx, Vec2& out) {
    float v[2] = {out.x, out.y};
    if (!ReadFloats(j, ctx, v, 2, 2, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vec3>::Read(const Json& j, LoadContext& ctx, Vec3& out) {
    // Starts from the present value, so [1, 2] sets x and y and leaves z as it was.
    float v[3] = {out.x, out.y, out.z};
    if (!ReadFloats(j, ctx, v, 2, 3, "[x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, LoadContext& ctx, Color& out) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) {
            ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + j.dump());
            return false;
        }
        // Alpha stays 1 when only six digits are given: "#ff8000" becomes 1, 128/255 (about 0.5),
        // 0 and 1.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < s.size() / 2; ++i) {
            int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                ctx.Error("bad colour " + j.dump());
                return false;
            }
            c[i] = float(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, ctx, v, 3, 4, "[r, g, b, a] in 0..1")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldCodec<Call>::Read(const Json& j, LoadContext& ctx, Call& out) {
    if (!j.is_object() || !j.contains("call") || !j["call"].is_string()) {
        ctx.Error("expected a call {\"target\": path, \"call\": \"Type.Method\"}, found " + j.dump());
        return false;
    }
    std::string call = j["call"].get<std::string>();
    // Splits at the last dot: "TitleManager.OnClickStart" gives type and method. Without a dot the
    // type stays empty, and Call::Invoke sends the method to all components of the target.
    auto dot = call.rfind('.');
    out.type = dot == std::string::npos ? "" : call.substr(0, dot);
    out.method = dot == std::string::npos ? call : call.substr(dot + 1);
    if (!out.type.empty()) {
        const TypeInfo* info = Registry::Find(out.type);
        // An unknown type or method is reported while loading but does not stop the read, so the
        // result can be true although errors were counted. The type has to be registered before
        // the file is read.
        if (!info) ctx.Error("unknown component type \"" + out.type + "\" in call \"" + call + "\"");
        else if (!info->FindMethod(out.method)) ctx.Error("type \"" + out.type + "\" has no method \"" + out.method + "\"");
    }
    if (j.contains("arg")) {
        const Json& a = j["arg"];
        // The integer test comes first because is_number is true for integers too, and 3 would
        // otherwise be stored as a float.
        if (a.is_number_integer()) out.arg = a.get<int>();
        else if (a.is_number()) out.arg = a.get<float>();
        else if (a.is_boolean()) out.arg = a.get<bool>();
        else if (a.is_string()) out.arg = a.get<std::string>();
        else ctx.Error("a call argument is an int, float, bool or string, found " + a.dump());
    }
    Json target = j.contains("target") ? j["target"] : Json(".");
    // The reference codec keeps the address of out.target until the deferred functions run, so the
    // Call must stay where it is in memory until then.
    return FieldCodec<Ref<GameObject>>::Read(target, ctx, out.target);
}

namespace detail {
bool ReadRefPath(const Json& j, LoadContext& ctx, std::string& path, std::string& componentType) {
    // Null is valid and leaves the path untouched; the reference codec tests for null itself and
    // clears the reference.
    if (j.is_null()) return true;
    if (j.is_string()) {
        path = j.get<std::string>();
        return true;
    }
    if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
        path = j["ref"].get<std::string>();
        if (j.contains("component") && j["component"].is_string()) componentType = j["component"].get<std::string>();
        return true;
    }
    ctx.Error("expected a reference {\"ref\": path}, found " + j.dump());
    return false;
}
}  // namespace detail

}  // namespace engine
