#pragma once

namespace com::vettle::larkspurs {

// Implemented by both singleton bases; the hook runs once on a freshly created instance.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

}  // namespace com::vettle::larkspurs
