#pragma once
// A fresh engine with a data folder of its own for each SDK test, and the SDK's process-wide
// state reset: the event bus, the game pause, the save store, the native handles, the desktop
// classes and alerts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/PlayerPrefs.h"
#include "platform/desktop/AlertDialog.h"
#include "platform/desktop/AnalyticsClient.h"
#include "platform/desktop/DesktopActivity.h"
#include "platform/desktop/DesktopOpen.h"
#include "platform/desktop/LSCoreUtils.h"
#include "sdk/core/GameEventMgr.h"
#include "sdk/core/LSCoreUtils.h"
#include "sdk/core/LarkspursSystem.h"
#include "sdk/core/XPlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace sdktest {

class SdkTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        static int counter = 0;
        dataDir = (std::filesystem::temp_directory_path() /
                   ("nr-sdk-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir);
        com::vettle::larkspurs::GameEventMgr::Instance().CleanUpAll();
        com::vettle::larkspurs::LarkspursSystem::Reset();
        com::vettle::larkspurs::XPlayerPrefs::Reset();
        com::vettle::larkspurs::LSCoreUtils::ResetHandles();
        platform::InstallDesktopActivity();
        com::vettle::lsjniutils::lscoreutils::LSCoreUtils::Register();
        com::vettle::lsjniutils::lscoreutils::apk::LSApkUtils::Register();
        platform::AlertDialogs::Reset();
        platform::SetDesktopOpener([this](const std::string& path) {
            opened.push_back(path);
            return true;
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        com::vettle::larkspurs::XPlayerPrefs::Reset();
        platform::SetDesktopOpener(nullptr);
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open("");
        // The analytics writer may still be appending to the folder from its thread.
        platform::AnalyticsClient::Flush();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    std::string Path(const std::string& relative) const { return engine::fs::Join(dataDir, relative); }

    std::string dataDir;
    std::vector<std::string> opened;  // files handed to the desktop
};

}  // namespace sdktest
