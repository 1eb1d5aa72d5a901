#pragma once
// Component types, their data fields and their callable methods, registered by name so that
// scene and prefab files can create components, set fields and bind calls:
//
//   NR_REGISTER_COMPONENT(TitleManager) {
//       type.Field("fadeFrames", &TitleManager::fadeFrames)
//           .Field("logo", &TitleManager::logo)              // Ref<GameObject>: a path in the file
//           .Method("OnClickStart", &TitleManager::OnClickStart);
//   }
//
// Field values in data: numbers, strings, bools, colours [r,g,b,a] or "#rrggbb(aa)", vectors
// [x,y(,z)], object references {"ref": "Path/In/Tree"} (a component: add "component": "Type"),
// resource paths as strings, arrays of any of these, and calls
// {"target": "Path", "call": "Type.Method", "arg": 3}.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

using Json = nlohmann::json;

// The argument of a call bound in data or sent as a message.
using CallArg = std::variant<std::monostate, int, float, bool, std::string>;
std::string ToString(const CallArg& arg);

// The state of one file being loaded: where errors are reported and the references still to
// resolve once the whole tree exists.
struct LoadContext {
    std::string file;                // resource path of the scene or prefab, for messages
    std::string objectPath;          // path of the object being read, for messages
    GameObject* root = nullptr;      // root of the tree being built (prefabs)
    std::vector<GameObject*> roots;  // roots of the scene being built (scenes)
    std::vector<std::function<void(LoadContext&)>> deferred;
    int errors = 0;
    void Error(const std::string& message);
    // The object at PATH inside the tree ("" or "." is the root; scenes start at a root name).
    GameObject* Resolve(const std::string& path) const;
};

// Content errors counted since start (the content check fails when any occurred).
namespace content {
int ErrorCount();
void ResetErrorCount();
void CountError();
}  // namespace content

// A call bound in data: a method by name on a component of a target object.
struct Call {
    Ref<GameObject> target;
    std::string type;    // registered component type; empty: every component with the method
    std::string method;
    CallArg arg;
    // Runs the call. False (and a logged error) when the target or method is missing.
    bool Invoke() const;
};

template <class T, class Enable = void>
struct FieldCodec;  // Read(const Json&, LoadContext&, T&) -> bool; errors through ctx.Error

template <class T>
class TypeBuilder;

struct MethodInfo {
    std::function<void(Component&, const CallArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::function<std::shared_ptr<Component>()> make;  // null for abstract types
    std::function<bool(const Component&)> is;
    std::map<std::string, std::function<bool(Component&, const Json&, LoadContext&)>> fields;
    std::map<std::string, MethodInfo> methods;
    std::vector<std::type_index> bases;
    const std::function<bool(Component&, const Json&, LoadContext&)>* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
};

class Registry {
public:
    template <class T>
    static bool Register(const char* qualifiedName, void (*describe)(TypeBuilder<T>&));
    static const TypeInfo* Find(const std::string& name);
    static std::string TypeNameOf(const Component& c);
    static const TypeInfo* InfoOf(const Component& c);
    static std::vector<std::string> TypeNames();
    // Calls METHOD with ARG on every component of OBJECT that has it. False when none has it.
    static bool SendMessage(GameObject* object, const std::string& method, const CallArg& arg = {});
    // Calls METHOD on COMPONENT. False when its type has no such method.
    static bool Invoke(Component& component, const std::string& method, const CallArg& arg = {});
    // Creates a component of the registered type NAME (null when unknown or abstract).
    static std::shared_ptr<Component> Make(const std::string& name);

    static TypeInfo& Add(const std::string& name, std::type_index type);
    static const TypeInfo* FindByType(std::type_index type);
};

std::string ShortTypeName(const char* qualifiedName);

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.bases.push_back(std::type_index(typeid(B)));
        return *this;
    }

    template <class F>
    TypeBuilder& Field(const std::string& name, F T::*member) {
        info_.fields[name] = [member](Component& c, const Json& j, LoadContext& ctx) {
            return FieldCodec<F>::Read(j, ctx, static_cast<T&>(c).*member);
        };
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& Method(const std::string& name, R (T::*fn)(A...)) {
        info_.methods[name].invoke = [fn, name](Component& c, const CallArg& arg) {
            Invoke(static_cast<T&>(c), fn, arg, name);
        };
        return *this;
    }

private:
    template <class R, class... A>
    static void Invoke(T& self, R (T::*fn)(A...), const CallArg& arg, const std::string& name);
    TypeInfo& info_;
};

// ----- implementation details -----

namespace detail {
template <class A>
std::decay_t<A> ArgAs(const CallArg& arg);
}

template <class T>
template <class R, class... A>
void TypeBuilder<T>::Invoke(T& self, R (T::*fn)(A...), const CallArg& arg, const std::string&) {
    static_assert(sizeof...(A) <= 1, "bound methods take at most one argument");
    if constexpr (std::is_same_v<R, Routine>) {
        if constexpr (sizeof...(A) == 0) self.StartCoroutine((self.*fn)());
        else self.StartCoroutine((self.*fn)(detail::ArgAs<A...>(arg)));
    } else {
        if constexpr (sizeof...(A) == 0) (self.*fn)();
        else (self.*fn)(detail::ArgAs<A...>(arg));
    }
}

template <class T>
bool Registry::Register(const char* qualifiedName, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = Add(ShortTypeName(qualifiedName), std::type_index(typeid(T)));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.make = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    info.is = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    TypeBuilder<T> builder(info);
    describe(builder);
    return true;
}

// ----- field codecs -----

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, LoadContext& ctx, T& out) {
        if (!j.is_number()) {
            ctx.Error("expected a number, found " + j.dump());
            return false;
        }
        out = j.get<T>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const Json& j, LoadContext& ctx, T& out) {
        if (!j.is_number_integer()) {
            ctx.Error("expected an integer, found " + j.dump());
            return false;
        }
        out = static_cast<T>(j.get<int>());
        return true;
    }
};

// Reads an enum written in data by name or by number: NAMES lists the enum's values in order.
template <class E, std::size_t N>
bool ReadNamedEnum(const Json& j, LoadContext& ctx, E& out, const char* const (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (j == names[i] || j == int(i)) {
            out = static_cast<E>(i);
            return true;
        }
    std::string expected;
    for (std::size_t i = 0; i < N; ++i) expected += std::string(i ? ", \"" : "\"") + names[i] + "\"";
    ctx.Error("expected one of " + expected + ", found " + j.dump());
    return false;
}

// Reads one JSON object of a data file as a record: each member the caller asks for, through the
// same field codecs components use. A member nobody asked for is reported as an unknown key, a
// missing required member as missing; errors name the file and PATH (e.g. "curves[2].keys[0]").
//
//   RecordReader r(node, ctx, "events[" + std::to_string(i) + "]");
//   r.Read("time", e.time, Presence::Required);
//   r.Read("function", e.function, Presence::Required);
//   if (const Json* arg = r.Member("arg")) ...;
//   bool ok = r.Finish();
enum class Presence { Optional, Required };

class RecordReader {
public:
    // A NODE that is not an object is reported, and then every read finds nothing.
    RecordReader(const Json& node, LoadContext& ctx, std::string path);
    // The member KEY (null when absent; reported when REQUIRED), marked as known.
    const Json* Member(const char* key, Presence presence = Presence::Optional);
    // Reads member KEY into OUT when present. False when it is missing but required or unreadable.
    template <class T>
    bool Read(const char* key, T& out, Presence presence = Presence::Optional) {
        const Json* j = Member(key, presence);
        if (!j) return presence == Presence::Optional;
        return FieldCodec<T>::Read(*j, Here(), out);
    }
    // Reports a problem with this record.
    void Error(const std::string& message);
    // The context, with its error location at this record (nested records move it).
    LoadContext& Here();
    const std::string& path() const { return path_; }
    // Reports the members no read asked for. True when nothing in this record was reported.
    bool Finish();

private:
    const Json* node_;
    LoadContext& ctx_;
    std::string path_;
    std::vector<std::string> known_;
    int errorsAtStart_;
};

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, LoadContext& ctx, bool& out);
};
template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, LoadContext& ctx, std::string& out);
};
template <>
struct FieldCodec<Vec2> {
    static bool Read(const Json& j, LoadContext& ctx, Vec2& out);
};
template <>
struct FieldCodec<Vec3> {
    static bool Read(const Json& j, LoadContext& ctx, Vec3& out);
};
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, LoadContext& ctx, Color& out);
};
template <>
struct FieldCodec<Call> {
    static bool Read(const Json& j, LoadContext& ctx, Call& out);
};

template <class U>
struct FieldCodec<std::vector<U>> {
    static bool Read(const Json& j, LoadContext& ctx, std::vector<U>& out) {
        if (!j.is_array()) {
            ctx.Error("expected an array, found " + j.dump());
            return false;
        }
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) ok = FieldCodec<U>::Read(j[i], ctx, out[i]) && ok;
        return ok;
    }
};

namespace detail {
// Reads {"ref": path} or a plain path string; empty for null.
bool ReadRefPath(const Json& j, LoadContext& ctx, std::string& path, std::string& componentType);
}  // namespace detail

template <class C>
struct FieldCodec<Ref<C>> {
    static bool Read(const Json& j, LoadContext& ctx, Ref<C>& out) {
        std::string path, typeName;
        if (!detail::ReadRefPath(j, ctx, path, typeName)) return false;
        if (j.is_null()) {
            out.reset();
            return true;
        }
        Ref<C>* slot = &out;
        std::string where = ctx.objectPath;
        ctx.deferred.push_back([slot, path, typeName, where](LoadContext& c) {
            GameObject* o = c.Resolve(path);
            if (!o) {
                c.objectPath = where;
                c.Error("no object at \"" + path + "\"");
                return;
            }
            if constexpr (std::is_same_v<C, GameObject>) {
                *slot = Ref<GameObject>(o);
            } else {
                C* found = nullptr;
                for (auto& comp : o->components())
                    if (auto* t = dynamic_cast<C*>(comp.get())) {
                        if (typeName.empty() || Registry::TypeNameOf(*comp) == typeName) {
                            found = t;
                            break;
                        }
                    }
                if (!found) {
                    c.objectPath = where;
                    c.Error("object \"" + path + "\" has no component of the wanted type");
                    return;
                }
                *slot = Ref<C>(found);
            }
        });
        return true;
    }
};

// Resources: any type with a static LoadFromResource(path) returning std::shared_ptr<R>.
template <class R>
    requires requires(const std::string& p) {
        { R::LoadFromResource(p) } -> std::convertible_to<std::shared_ptr<R>>;
    }
struct FieldCodec<std::shared_ptr<R>> {
    static bool Read(const Json& j, LoadContext& ctx, std::shared_ptr<R>& out);
};

}  // namespace engine

#include "engine/Resources.h"

namespace engine {
template <class R>
    requires requires(const std::string& p) {
        { R::LoadFromResource(p) } -> std::convertible_to<std::shared_ptr<R>>;
    }
bool FieldCodec<std::shared_ptr<R>>::Read(const Json& j, LoadContext& ctx, std::shared_ptr<R>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) {
        ctx.Error("expected a resource path, found " + j.dump());
        return false;
    }
    out = Resources::Load<R>(j.get<std::string>());
    if (!out) {
        ctx.Error("missing resource \"" + j.get<std::string>() + "\"");
        return false;
    }
    return true;
}

namespace detail {
template <class A>
std::decay_t<A> ArgAs(const CallArg& arg) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return ToString(arg);
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        return false;
    } else if constexpr (std::is_arithmetic_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
        if (auto* s = std::get_if<std::string>(&arg)) {
            try {
                return static_cast<D>(std::stod(*s));
            } catch (...) {
                return D{};
            }
        }
        return D{};
    } else {
        static_assert(sizeof(D) == 0, "unsupported argument type for a bound method");
    }
}
}  // namespace detail

}  // namespace engine

// Registers TYPE (a Component subclass) under its unqualified name. The block that follows
// describes its fields and methods through `type`.
#define NR_REGISTER_COMPONENT(TYPE) NR_REGISTER_COMPONENT_IMPL(TYPE, __LINE__)
#define NR_REGISTER_COMPONENT_IMPL(TYPE, LINE) NR_REGISTER_COMPONENT_IMPL2(TYPE, LINE)
#define NR_REGISTER_COMPONENT_IMPL2(TYPE, LINE)                                                      \
    static void nrDescribe##LINE(::engine::TypeBuilder<TYPE>&);                                     \
    [[maybe_unused]] static const bool nrRegistered##LINE =                                          \
        ::engine::Registry::Register<TYPE>(#TYPE, &nrDescribe##LINE);                                \
    static void nrDescribe##LINE([[maybe_unused]] ::engine::TypeBuilder<TYPE>& type)
