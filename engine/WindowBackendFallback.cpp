#include "engine/Backend.h"

namespace engine {
// Replaced by the SDL window backend once it is part of the build.
[[gnu::weak]] std::unique_ptr<Backend> MakeWindowBackend() { return nullptr; }
}  // namespace engine
