#pragma once
// Start-up, once per process, in the boot scene: records the device language, starts the push
// client, creates the objects that live for the whole process, then removes itself. BootManager
// waits for it and loads the title scene.
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
struct PushNotificationOpened;
}

enum class PlatformMode { Auto = 0, Editor = 1, Android = 2, iOS = 3 };

class Initializer : public engine::Component {
public:
    // Whether start-up has run in this run of the engine.
    static bool isInitialized();
    // The device language recorded at start-up (tests set their own).
    static const std::string& language();
    static void SetLanguage(const std::string& name);
    static PlatformMode platformMode() { return PlatformMode::Android; }

    static void HandleNotificationOpened(const engine::PushNotificationOpened& result) {}


protected:
    // Hands the SDK the settings of this build it needs (the SDK's start-up object, later in the
    // boot scene, uses them at once).
    void Awake() override;
    void Start() override;
};

class BootManager : public engine::Component {
public:
    static constexpr const char* kTitleScene = "TitleScene";

protected:
    void Start() override;

private:
    engine::Routine WaitInitialize();
};
