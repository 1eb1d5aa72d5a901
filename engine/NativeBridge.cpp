/*
 * Keeps the registry of native classes and the current activity behind one mutex, and runs calls
 * made by name. A call finds its definition, looks up the method or field, and runs it through
 * Guarded, so failures reach the caller as NativeError. The mutex is held only for registry and
 * activity access, not during a native call, so native code may use the bridge itself.
 */
#include "engine/NativeBridge.h"

#include <mutex>

namespace engine {
namespace {

struct Bridge {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const NativeClassDef>> classes;
    NativeObject activity;
};

Bridge& B() {
    // Built on first use, so classes can be registered during static initialisation, whatever the
    // order of the source files.
    static Bridge bridge;
    return bridge;
}

// Runs a native method and turns whatever it throws into a NativeError naming the call.
template <class Fn>
NativeValue Guarded(const std::string& where, Fn&& fn) {
    try {
        return fn();
    } catch (const NativeError&) {
        // Passed on unchanged: it already carries its own message, and nested calls would
        // otherwise pile up prefixes.
        throw;
    } catch (const std::exception& e) {
        throw NativeError(where + ": " + e.what());
    } catch (...) {
        throw NativeError(where + ": unknown native failure");
    }
}

NativeClassDef PlayerClass() {
    NativeClassDef def;
    def.name = NativeBridge::kPlayerClass;
    // Reads the activity at each access, so a later SetCurrentActivity is seen. With none set, the
    // value holds a null instance pointer.
    def.staticFields["currentActivity"] = [] { return NativeValue(NativeBridge::CurrentActivity().instance()); };
    return def;
}

// Registers the player class before main; the comma expression only supplies a value to initialise
// the constant.
[[maybe_unused]] const bool kPlayerRegistered = (NativeBridge::RegisterClass(PlayerClass()), true);

// Indices start at 0: asking for index 1 of a single argument reports "argument 1 is missing (1
// given)".
const NativeValue& Arg(const NativeArgs& args, std::size_t index) {
    if (index >= args.size())
        throw NativeError("argument " + std::to_string(index) + " is missing (" + std::to_string(args.size()) +
                          " given)");
    return args[index];
}

}  // namespace

void ThrowWrongResult(const std::string& what, const char* wanted) {
    throw NativeError(what + ": the native side did not return " + std::string(wanted));
}

// The returned reference points into ARGS and is valid only as long as that list is.
const std::string& ArgString(const NativeArgs& args, std::size_t index) {
    if (auto* s = std::get_if<std::string>(&Arg(args, index))) return *s;
    throw NativeError("argument " + std::to_string(index) + " is not a string");
}

int ArgInt(const NativeArgs& args, std::size_t index) {
    // The stored type must match exactly; a bool is not accepted as an int.
    if (auto* i = std::get_if<int>(&Arg(args, index))) return *i;
    throw NativeError("argument " + std::to_string(index) + " is not an int");
}

bool ArgBool(const NativeArgs& args, std::size_t index) {
    if (auto* b = std::get_if<bool>(&Arg(args, index))) return *b;
    throw NativeError("argument " + std::to_string(index) + " is not a bool");
}

std::shared_ptr<NativeInstance> ArgObject(const NativeArgs& args, std::size_t index) {
    const NativeValue& v = Arg(args, index);
    // Null may arrive as an empty value or as a null instance pointer, and both return null.
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    if (auto* o = std::get_if<std::shared_ptr<NativeInstance>>(&v)) return *o;
    throw NativeError("argument " + std::to_string(index) + " is not an object");
}

// ----- NativeBridge -----

void NativeBridge::RegisterClass(NativeClassDef def) {
    auto& b = B();
    std::lock_guard lock(b.mutex);
    // Copied before DEF is moved from, because def.name could already be empty when used as the
    // key.
    std::string name = def.name;
    b.classes[name] = std::make_shared<const NativeClassDef>(std::move(def));
}

void NativeBridge::UnregisterClass(const std::string& name) {
    auto& b = B();
    std::lock_guard lock(b.mutex);
    b.classes.erase(name);
}

bool NativeBridge::HasClass(const std::string& name) {
    return FindClass(name) != nullptr;
}

// The result shares ownership, so a definition in use outlives being replaced or unregistered.
std::shared_ptr<const NativeClassDef> NativeBridge::FindClass(const std::string& name) {
    auto& b = B();
    std::lock_guard lock(b.mutex);
    auto it = b.classes.find(name);
    return it == b.classes.end() ? nullptr : it->second;
}

void NativeBridge::SetCurrentActivity(NativeObject activity) {
    auto& b = B();
    std::lock_guard lock(b.mutex);
    b.activity = std::move(activity);
}

NativeObject NativeBridge::CurrentActivity() {
    auto& b = B();
    std::lock_guard lock(b.mutex);
    return b.activity;
}

// ----- NativeClass -----

NativeClass::NativeClass(const std::string& name) : def_(NativeBridge::FindClass(name)) {
    // Throwing here lets the methods below use def_ without a null check.
    if (!def_) throw NativeError("native class not found: " + name);
}

const std::string& NativeClass::name() const {
    return def_->name;
}

NativeValue NativeClass::CallStaticWith(const std::string& method, const NativeArgs& args) const {
    // Looks in the definition held since construction, so a class registered later under the same
    // name does not affect this handle.
    auto it = def_->statics.find(method);
    if (it == def_->statics.end()) throw NativeError("no static method " + def_->name + "." + method);
    return Guarded(def_->name + "." + method, [&] { return it->second(args); });
}

NativeValue NativeClass::GetStaticValue(const std::string& field) const {
    auto it = def_->staticFields.find(field);
    if (it == def_->staticFields.end()) throw NativeError("no static field " + def_->name + "." + field);
    return Guarded(def_->name + "." + field, [&] { return it->second(); });
}

// ----- NativeObject -----

NativeObject NativeObject::Construct(const std::string& className, const NativeArgs& args) {
    // Made only for its check: an unknown class throws "not found" rather than "has no
    // constructor".
    NativeClass cls(className);
    auto def = NativeBridge::FindClass(className);
    if (!def || !def->construct) throw NativeError("native class " + className + " has no constructor");
    std::shared_ptr<NativeInstance> made;
    Guarded(className + ".<init>", [&] {
        // Handed out through the capture, since Guarded can return only a NativeValue.
        made = def->construct(args);
        return NativeValue();
    });
    if (!made) throw NativeError("native class " + className + " made no instance");
    return NativeObject(std::move(made));
}

NativeValue NativeObject::CallWith(const std::string& method, const NativeArgs& args) const {
    if (!instance_) throw NativeError("call of " + method + " on a null native object");
    // Unlike NativeClass, an object looks its class up on every call: a replaced class takes
    // effect at once for existing instances, and an unregistered one makes their calls throw. The
    // local pointer keeps the definition alive until the call returns.
    auto def = NativeBridge::FindClass(instance_->className());
    if (!def) throw NativeError("native class not found: " + instance_->className());
    auto it = def->methods.find(method);
    if (it == def->methods.end()) throw NativeError("no method " + def->name + "." + method);
    return Guarded(def->name + "." + method, [&] { return it->second(*instance_, args); });
}

}  // namespace engine
