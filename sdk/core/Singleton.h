#pragma once
// Base of the SDK's plain (scene-less) singletons. The one instance is made on first access
// through SingletonCreator, under a per-type lock taken on every access.
#include <memory>
#include <mutex>
#include <vector>

#include "sdk/core/ISingleton.h"
#include "sdk/core/SingletonCreator.h"

namespace com::vettle::larkspurs {

template <class T>
class Singleton : public ISingleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The instance, created on first access. When creation throws, the failure reaches the
    // caller and the next access tries again. Thread-safe.
    static T& Instance() {
        std::lock_guard lock(mLock);
        if (!mInstance) mInstance.reset(SingletonCreator::CreateSingleton<T>());
        return *mInstance;
    }

    void OnSingletonInit() override {}

    // Forgets the instance; the next access creates a new one. The old instance is kept alive
    // (not destroyed) so that references taken before stay valid.
    void Dispose() {
        std::lock_guard lock(mLock);
        if (mInstance.get() == this) Retired().push_back(std::move(mInstance));
    }

protected:
    Singleton() = default;

private:
    static std::vector<std::unique_ptr<T>>& Retired() {
        static std::vector<std::unique_ptr<T>> retired;
        return retired;
    }
    static inline std::unique_ptr<T> mInstance;
    static inline std::mutex mLock;
};

}  // namespace com::vettle::larkspurs
