// The desktop push stand-in: the app id must be a UUID; the handler reaches the game.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/desktop/DesktopPush.h"

// Either letter case is accepted, but the dashes, hex digits and full length are required: the
// refused ids lack the dashes, end in "g", are one digit short, or are empty.
TEST(DesktopPushTest, AppIdMustBeAUuidAndOpenedNotificationsReachTheHandler) {
    struct Case {
        const char* id;
        bool valid;
    };
    const Case cases[] = {
        {"3f2a9c1e-7b4d-4e8a-9c6f-2d1b5a7e8f04", true}, {"3F2A9C1E-7B4D-4E8A-9C6F-2D1B5A7E8F04", true},
        {"3f2a9c1e7b4d4e8a9c6f2d1b5a7e8f04", false},    {"3f2a9c1e-7b4d-4e8a-9c6f-2d1b5a7e8f0g", false},
        {"3f2a9c1e-7b4d-4e8a-9c6f-2d1b5a7e8f0", false}, {"", false}};
    for (const Case& c : cases) {
        // Clears the warning of the previous row, which would otherwise satisfy this one.
        engine::logging::ClearCaptured();
        platform::DesktopPush push;
        std::string seen;
        push.Start(c.id, "", [&](const engine::PushNotificationOpened& r) { seen = r.notificationId; });
        EXPECT_EQ(platform::DesktopPush::IsValidAppId(c.id), c.valid) << c.id;
        EXPECT_EQ(engine::logging::Contains("Push: the app id setting is not a UUID"), !c.valid) << c.id;
        // Sent for refused ids as well: a bad id logs a warning but still leaves the handler
        // installed.
        push.SimulateOpened({"n7", "{}"});
        EXPECT_EQ(seen, "n7");
    }
}
