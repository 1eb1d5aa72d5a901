// Background and foreground events from the engine's pause and focus notifications; the SDK's
// game pause and the sources it holds still.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "sdk/core/LSAppState.h"
#include "sdk/core/LarkspursSystem.h"
#include "sdk/core/SoundPauseComponents.h"
#include "tests/sdk/SdkFixture.h"

using namespace com::vettle::larkspurs;
using Layer = TEventLayer::LayerEnum;

namespace {

// Fixture that binds one callback for each direction under the name "test". Each appends a word to
// events, so a test can compare the order and the number of notifications in a single check.
class AppStateTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        state = LSAppState::Instance();
        state->BindEvent_OnGameInBackgroud([this] { events.push_back("background"); }, "test");
        state->BindEvent_OnGameIsFocused([this] { events.push_back("foreground"); }, "test");
        Frames(1);  // notifications reach started components
    }
    LSAppState* state = nullptr;
    std::vector<std::string> events;
};

// A 10-second silent clip, so a source keeps playing across the test.
std::shared_ptr<engine::AudioClip> SilentClip() {
    // The format is mono with one byte per sample, so bytes is both the sample count and the data
    // size: 8000 * 10 = 80000.
    const std::uint32_t rate = 8000, seconds = 10, bytes = rate * seconds;
    std::vector<unsigned char> wav;
    // WAV integers are little-endian, so the lowest byte goes first whatever the host's byte order
    // is: 8000 (0x1F40) becomes 40 1F 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        wav.push_back(static_cast<unsigned char>(v));
        wav.push_back(static_cast<unsigned char>(v >> 8));
    };
    for (char c : std::string("RIFF")) wav.push_back(c);
    // The RIFF size counts all that follows this field: 4 bytes for "WAVE", 24 for the fmt chunk,
    // 8 for the data header and the samples, here 36 + 80000 = 80036.
    u32(36 + bytes);
    for (char c : std::string("WAVEfmt ")) wav.push_back(c);
    // The fmt chunk in order: body size 16, format 1 (PCM), one channel, sample rate, byte rate,
    // block size, bits per sample. The byte rate equals the sample rate because a frame is one
    // byte.
    u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
    for (char c : std::string("data")) wav.push_back(c);
    u32(bytes);
    // 8-bit WAV samples are unsigned with their midpoint at 128, so silence is 128 and not 0.
    wav.resize(wav.size() + bytes, 128);
    return engine::AudioClip::FromWav("silence", std::move(wav));
}

}  // namespace

TEST_F(AppStateTest, ItLivesOnItsPersistentSingletonObject) {
    EXPECT_EQ(state->gameObject()->name(), "[Singleton]LSAppState");
    EXPECT_EQ(state->gameObject()->scene(), engine::SceneManager::PersistentScene());
}

TEST_F(AppStateTest, BackgroundAndForegroundFollowFocusWhilePaused) {
    // Going to the background as a phone reports it, then coming back.
    engine::Engine::SetApplicationPause(true);
    // The test has sent no focus change yet, still the logged focus flag is expected to be False.
    EXPECT_TRUE(engine::logging::Contains("[LSAppState]OnApplicationPause isPause:True isFocus:False"));
    engine::Engine::SetApplicationFocus(false);
    EXPECT_EQ(events, (std::vector<std::string>{"background"}));
    EXPECT_TRUE(engine::logging::Contains("[LSAppState]应用切入到了后台"));
    engine::Engine::SetApplicationFocus(true);
    EXPECT_TRUE(engine::logging::Contains("[LSAppState]OnApplicationFocus isPause:True isFocus:True"));
    engine::Engine::SetApplicationPause(false);
    // The foreground event needs the focus to return while the pause is still on, and then the
    // pause to end. The next block makes the same four calls with the last two swapped and gets no
    // such event.
    EXPECT_EQ(events, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_TRUE(engine::logging::Contains("[LSAppState]应用回到了前台"));

    // Unpaused before the focus returns: no foreground event.
    events.clear();
    engine::Engine::SetApplicationPause(true);
    engine::Engine::SetApplicationFocus(false);
    engine::Engine::SetApplicationPause(false);
    engine::Engine::SetApplicationFocus(true);
    EXPECT_EQ(events, (std::vector<std::string>{"background"}));

    // A focus change without a pause (a system dialog) sends nothing.
    events.clear();
    engine::Engine::SetApplicationFocus(false);
    engine::Engine::SetApplicationFocus(true);
    EXPECT_TRUE(events.empty());
}

TEST_F(AppStateTest, CallbacksAreBoundByName) {
    int first = 0, second = 0, other = 0;
    state->BindEvent_OnGameInBackgroud([&] { ++first; }, "name");
    state->BindEvent_OnGameInBackgroud([&] { ++second; }, "name");
    // A null callback stays bound during the sends below, which must get past it and still run the
    // others.
    state->BindEvent_OnGameInBackgroud(nullptr, "empty");
    state->BindEvent_OnGameIsFocused([&] { ++other; }, "name");
    // Unbinding an unknown name must do nothing; the counts after the next send show that the
    // other bindings survived.
    state->UnBindEvent("bound nowhere");
    // The event is sent straight through the manager, without pause and focus calls, so each bound
    // callback should run exactly once per send.
    GameEventMgr::Instance().Send(TGlobalEvents::APP_ISBACKGROUND, Layer::KERNEL_EVT);
    EXPECT_EQ(first, 0) << "rebinding a name replaces its callback";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"background"})) << "the other name's callback still runs, once";

    state->UnBindEvent("name");
    GameEventMgr::Instance().Send(TGlobalEvents::APP_ISBACKGROUND, Layer::KERNEL_EVT);
    GameEventMgr::Instance().Send(TGlobalEvents::APP_ISFOCUS, Layer::KERNEL_EVT);
    // Still 1 after a second background event, so the callback did not run again once its name was
    // unbound.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 0) << "unbinding removes the name from both maps";
}

TEST_F(AppStateTest, ADestroyedStateStopsListening) {
    engine::Object::Destroy(state->gameObject());
    // The frame lets the destruction take effect before the event is sent. The fixture's state
    // pointer is not used after this.
    Frames(1);
    // Send is expected to return true even with the state gone, so its result does not show
    // whether a callback ran. The empty events list does.
    EXPECT_TRUE(GameEventMgr::Instance().Send(TGlobalEvents::APP_ISBACKGROUND, Layer::KERNEL_EVT));
    EXPECT_TRUE(events.empty());
    // Instance() must give a usable object again after the destruction, and one without the
    // bindings made in SetUp.
    LSAppState* fresh = LSAppState::Instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->OnGameInBackgroudEvents.empty());
}

TEST_F(AppStateTest, PauseFreezesTimeAndHoldsTheListedSourcesStill) {
    auto clip = SilentClip();
    ASSERT_TRUE(clip);
    auto* holder = engine::GameObject::Create("Sounds");
    auto* music = holder->AddComponent<engine::AudioSource>();
    music->clip = clip;
    music->Play();
    auto* unlisted = engine::GameObject::Create("Other")->AddComponent<engine::AudioSource>();
    unlisted->clip = clip;
    unlisted->Play();
    auto* pauser = holder->AddComponent<SoundPauseComponents>();
    pauser->CAudiosources = {nullptr, music};  // an empty slot, then a source
    // Playback has to advance first: with before at 0, a source that never started would look the
    // same as a held one.
    Frames(6);
    float before = music->time();
    EXPECT_GT(before, 0.0f);

    // Each listener records the time scale at the moment it is called. Two values of 1 mean that
    // the pause event goes out before the scale drops to 0, and the live event after it is
    // restored.
    std::vector<float> scaleSeenByListeners;
    GameEventMgr::Instance().Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent::From([&](int, const EventParams&) {
                                           scaleSeenByListeners.push_back(engine::Time::timeScale());
                                       }),
                                       Layer::AUDIO_EVT);
    GameEventMgr::Instance().Subscribe(TGlobalEvents::LIVE_GAME, OnEvent::From([&](int, const EventParams&) {
                                           scaleSeenByListeners.push_back(engine::Time::timeScale());
                                       }),
                                       Layer::AUDIO_EVT);

    LarkspursSystem::SetGamePauseActive(true);
    EXPECT_TRUE(LarkspursSystem::IsGamePause());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::logging::Contains("SoundPauseEvents::SEND_GAME_PAUSE"));
    // The source is held by its pitch: at 0 its position stands still, and the resume below brings
    // the pitch back to 1.
    EXPECT_EQ(music->pitch, 0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(music->time(), before) << "a held source does not move on";
    // This source advances although the time scale is 0, so freezing time does not stop audio by
    // itself. That is why sources have to be listed in the component.
    EXPECT_GT(unlisted->time(), before) << "sources not listed play on";

    LarkspursSystem::SetGamePauseActive(false);
    EXPECT_FALSE(LarkspursSystem::IsGamePause());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(engine::logging::Contains("SoundPauseEvents::SEND_GAME_LIVE"));
    EXPECT_EQ(music->pitch, 1.0f);
    Frames(6);
    EXPECT_GT(music->time(), before);
    EXPECT_EQ(scaleSeenByListeners, (std::vector<float>{1.0f, 1.0f})) << "listeners run while time flows";
}

TEST_F(AppStateTest, PauseRequestsPairUp) {
    // A scale other than 1 tells restoring the saved value apart from simply resetting to 1.
    engine::Time::SetTimeScale(0.5f);
    LarkspursSystem::SetGamePauseActive(true);
    // Pauses do not nest. If this second request saved the current scale it would store 0, and the
    // resume would leave the game frozen; one resume must end both.
    LarkspursSystem::SetGamePauseActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    LarkspursSystem::SetGamePauseActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "a repeated pause must not save the frozen scale";
    // The new scale differs from the saved 0.5, so an unmatched resume that applied the saved
    // value again would show up below.
    engine::Time::SetTimeScale(2.0f);
    LarkspursSystem::SetGamePauseActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f) << "a resume without a pause changes nothing";
}

TEST_F(AppStateTest, AnUnsetSourceListPausesWithoutFailing) {
    auto* pauser = engine::GameObject::Create("Quiet")->AddComponent<SoundPauseComponents>();
    LarkspursSystem::SetGamePauseActive(true);
    LarkspursSystem::SetGamePauseActive(false);
    EXPECT_TRUE(pauser->CAudiosources.empty());
    engine::Object::Destroy(pauser->gameObject());
    Frames(1);
    // The first pause, made while the component was alive, may have left the same message in the
    // log, so the log is emptied before the check for its absence.
    engine::logging::ClearCaptured();
    LarkspursSystem::SetGamePauseActive(true);
    EXPECT_FALSE(engine::logging::Contains("SoundPauseEvents::SEND_GAME_PAUSE"))
        << "a destroyed component has unsubscribed";
}
