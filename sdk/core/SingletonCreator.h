#pragma once
// Creates the instances of both singleton bases.
//
// A Singleton<T> class has a private constructor without parameters and names this class as its
// only friend, so nothing else can construct one:
//
//   class GameEventMgr : public Singleton<GameEventMgr> {
//       friend class SingletonCreator;
//       GameEventMgr();
//   };
//
// A class that breaks the rule (a public constructor, a public copy or move, no parameterless
// constructor, or the creator not a friend) fails to compile with the message
// "Non-public ctor() not found! in" and the class's full name in the instantiation note.
#include <string>
#include <type_traits>
#include <typeinfo>

namespace com::vettle::larkspurs {

class SingletonCreator {
public:
    template <class T>
    static T* CreateSingleton() {
        static_assert(!std::is_default_constructible_v<T> && !std::is_copy_constructible_v<T> &&
                          !std::is_move_constructible_v<T> && CanConstruct<T>(),
                      "Non-public ctor() not found! in T: a Singleton<T> needs a private constructor without "
                      "parameters, `friend class SingletonCreator;`, and no public way to construct it");
        T* made = new T();
        try {
            made->OnSingletonInit();
        } catch (...) {
            delete made;
            throw;
        }
        return made;
    }

    // Finds an active T in the loaded scenes (returned as it is), or creates the persistent
    // object "[Singleton]" + the class name carrying a new T and calls its OnSingletonInit.
    template <class T>
    static T* CreateSingletonMono();

    // The class name without namespace or template arguments ("LSAppState").
    static std::string ClassName(const std::type_info& type);
    // The full name with namespace ("com::vettle::larkspurs::LSAppState").
    static std::string FullName(const std::type_info& type);

private:
    template <class T>
    static constexpr bool CanConstruct() {
        return requires {
            new T();
        };
    }
};

}  // namespace com::vettle::larkspurs
