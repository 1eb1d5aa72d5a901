#pragma once
// The bridge to the phone's native side: named native classes with constructors, static and
// instance methods and static fields, called by name with a list of values.
//
//   NativeClass utils("com.example.Utils");                     // throws NativeError if missing
//   NativeObject activity = NativeClass(kPlayerClass).GetStatic<NativeObject>("currentActivity");
//   std::string name = utils.CallStatic<std::string>("getAppName", activity);
//   NativeObject file = activity.Call<NativeObject>("getFilesDir");
//
// Arguments and results are ints, bools, strings, byte arrays and native objects. A missing
// class, method or field, a wrong argument or result type, and any failure inside a native
// method reach the caller as NativeError. The native side implements its classes in C++ and
// registers them by name (platform/desktop on a desktop); messages back to the game go through
// Engine::SendNativeMessage, which delivers them on the main thread at the start of a frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class NativeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An instance on the native side. Classes derive from it to keep their own state.
class NativeInstance {
public:
    explicit NativeInstance(std::string className) : className_(std::move(className)) {}
    virtual ~NativeInstance() = default;
    const std::string& className() const { return className_; }

private:
    std::string className_;
};

using NativeBytes = std::vector<std::uint8_t>;

// A handle to a native instance (empty for a null object).
class NativeObject;

using NativeValue = std::variant<std::monostate, int, bool, std::string, NativeBytes, std::shared_ptr<NativeInstance>>;
using NativeArgs = std::vector<NativeValue>;

// What a registered class offers. Methods receive their arguments in call order.
struct NativeClassDef {
    using Static = std::function<NativeValue(const NativeArgs&)>;
    using Method = std::function<NativeValue(NativeInstance&, const NativeArgs&)>;
    using Constructor = std::function<std::shared_ptr<NativeInstance>(const NativeArgs&)>;
    std::string name;
    Constructor construct;  // null: the class cannot be constructed from the game side
    std::map<std::string, Static> statics;
    std::map<std::string, Method> methods;
    std::map<std::string, std::function<NativeValue()>> staticFields;
};

// Checked access to a native method's arguments: a missing or mistyped one is a NativeError.
const std::string& ArgString(const NativeArgs& args, std::size_t index);
int ArgInt(const NativeArgs& args, std::size_t index);
bool ArgBool(const NativeArgs& args, std::size_t index);
std::shared_ptr<NativeInstance> ArgObject(const NativeArgs& args, std::size_t index);  // may be null

class NativeObject {
public:
    NativeObject() = default;
    explicit NativeObject(std::shared_ptr<NativeInstance> instance) : instance_(std::move(instance)) {}
    // Constructs an instance of CLASS_NAME with ARGS.
    template <class... A>
    static NativeObject New(const std::string& className, A&&... args) {
        return Construct(className, NativeArgs{ToValue(std::forward<A>(args))...});
    }
    static NativeObject Construct(const std::string& className, const NativeArgs& args);

    template <class R = void, class... A>
    R Call(const std::string& method, A&&... args) const {
        return FromValue<R>(CallWith(method, NativeArgs{ToValue(std::forward<A>(args))...}), method);
    }
    NativeValue CallWith(const std::string& method, const NativeArgs& args) const;

    explicit operator bool() const { return instance_ != nullptr; }
    const std::shared_ptr<NativeInstance>& instance() const { return instance_; }

    template <class A>
    static NativeValue ToValue(A&& a);
    template <class R>
    static R FromValue(NativeValue v, const std::string& what);

private:
    std::shared_ptr<NativeInstance> instance_;
};

// A handle to a registered class; made once and reused.
class NativeClass {
public:
    // Throws NativeError when no class of that name is registered.
    explicit NativeClass(const std::string& name);
    const std::string& name() const;

    template <class R = void, class... A>
    R CallStatic(const std::string& method, A&&... args) const {
        return NativeObject::FromValue<R>(
            CallStaticWith(method, NativeArgs{NativeObject::ToValue(std::forward<A>(args))...}), method);
    }
    NativeValue CallStaticWith(const std::string& method, const NativeArgs& args) const;

    template <class R>
    R GetStatic(const std::string& field) const {
        return NativeObject::FromValue<R>(GetStaticValue(field), field);
    }
    NativeValue GetStaticValue(const std::string& field) const;

private:
    std::shared_ptr<const NativeClassDef> def_;
};

class NativeBridge {
public:
    // The engine's own player class; its static field "currentActivity" is the running activity.
    static constexpr const char* kPlayerClass = "org.ninerooms.engine.GamePlayer";

    // Adds or replaces a class. Handles made earlier keep the definition they were made with.
    static void RegisterClass(NativeClassDef def);
    static void UnregisterClass(const std::string& name);
    static bool HasClass(const std::string& name);
    static std::shared_ptr<const NativeClassDef> FindClass(const std::string& name);

    // The object the player class reports as "currentActivity" (set by the native side).
    static void SetCurrentActivity(NativeObject activity);
    static NativeObject CurrentActivity();
};

// ----- implementation details -----

template <class A>
NativeValue NativeObject::ToValue(A&& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, NativeObject>)
        return a.instance();
    else if constexpr (std::is_same_v<D, std::shared_ptr<NativeInstance>>)
        return a;
    else if constexpr (std::is_same_v<D, bool>)
        return a;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return static_cast<int>(a);
    else if constexpr (std::is_same_v<D, NativeBytes>)
        return std::forward<A>(a);
    else if constexpr (std::is_same_v<D, std::nullptr_t>)
        return std::shared_ptr<NativeInstance>();
    else if constexpr (std::is_same_v<D, NativeValue>)
        return std::forward<A>(a);
    else
        return std::string(std::forward<A>(a));
}

[[noreturn]] void ThrowWrongResult(const std::string& what, const char* wanted);

template <class R>
R NativeObject::FromValue(NativeValue v, const std::string& what) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_same_v<R, NativeValue>) {
        return v;
    } else if constexpr (std::is_same_v<R, NativeObject>) {
        if (std::holds_alternative<std::monostate>(v)) return NativeObject();
        if (auto* p = std::get_if<std::shared_ptr<NativeInstance>>(&v)) return NativeObject(*p);
        ThrowWrongResult(what, "an object");
    } else if constexpr (std::is_same_v<R, std::string>) {
        if (auto* p = std::get_if<std::string>(&v)) return std::move(*p);
        ThrowWrongResult(what, "a string");
    } else if constexpr (std::is_same_v<R, bool>) {
        if (auto* p = std::get_if<bool>(&v)) return *p;
        ThrowWrongResult(what, "a bool");
    } else if constexpr (std::is_same_v<R, int>) {
        if (auto* p = std::get_if<int>(&v)) return *p;
        ThrowWrongResult(what, "an int");
    } else if constexpr (std::is_same_v<R, NativeBytes>) {
        if (auto* p = std::get_if<NativeBytes>(&v)) return std::move(*p);
        ThrowWrongResult(what, "a byte array");
    } else {
        static_assert(sizeof(R) == 0, "unsupported native result type");
    }
}

}  // namespace engine
