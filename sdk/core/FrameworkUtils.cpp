/*
 * Hands out the user id held in the engine's preference store, and makes one when the store has
 * none. A new id is a platform prefix joined to 32 random hexadecimal digits; it is written and
 * saved before it is returned, so that later calls find it.
 */
#include "sdk/core/FrameworkUtils.h"

#if __has_include(<sys/random.h>) && !defined(__EMSCRIPTEN__)
#include <sys/random.h>
#define NR_HAS_GETRANDOM 1
#endif

#include <random>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace com::vettle::larkspurs {
namespace {

constexpr const char* kUserIdKey = "player-uuid";

std::string PlatformPrefix() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::IPhonePlayer:
            return "ios";
        case engine::RuntimePlatform::Android:
            return "android";
        default:
            return "player";
    }
}

// A random (version 4) UUID as 32 lowercase hexadecimal digits.
std::string NewUuidHex() {
    unsigned char bytes[16];
#ifdef NR_HAS_GETRANDOM
    // A failed or short read counts as no read at all: the block below then fills all 16 bytes
    // afresh.
    if (getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes))
#endif
    {
        // The system's entropy source (the browser's crypto.getRandomValues in a page).
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    // The top four bits become the version, 4: 0xAB turns into 0x4B. In byte 8 the top two bits
    // become binary 10, so 0xFF turns into 0xBF and 0x12 into 0x92.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

}  // namespace

std::string FrameworkUtils::GetRandomUserId() {
    std::string stored = engine::PlayerPrefs::GetString(kUserIdKey, "");
    if (!stored.empty()) {
        engine::Log("[FrameworkUtils]GetRandomUserId: " + stored);
        return stored;
    }
    std::string id = PlatformPrefix() + NewUuidHex();
    engine::PlayerPrefs::SetString(kUserIdKey, id);
    engine::PlayerPrefs::Save();
    return id;
}

}  // namespace com::vettle::larkspurs
