#pragma once
// A fresh engine for each test: the engine's frame work installed as the runner installs it, an
// empty active scene, time at zero, no tweens or pointer state, an in-memory preference store,
// captured log lines cleared.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::InstallSubsystems();
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open("");
        engine::SceneManager::ResetToEmpty("TestScene");
        engine::logging::ClearCaptured();
    }
    void TearDown() override { engine::Engine::Reset(); }
    // Runs N frames of 1/60 s.
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(1.0 / 60.0);
    }
};

}  // namespace testsupport
