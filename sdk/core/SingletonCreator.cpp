/*
 * Turns runtime type information into readable class names by demangling, falling back to the raw
 * name when that fails.
 */
#include "sdk/core/SingletonCreator.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace com::vettle::larkspurs {

std::string SingletonCreator::FullName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SingletonCreator::ClassName(const std::type_info& type) {
    std::string name = FullName(type);
    // Arguments go first, as they may contain "::" too: "a::Box<b::Item>" becomes "a::Box", then
    // "Box".
    name = name.substr(0, name.find('<'));
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace com::vettle::larkspurs
