// The audio model's own clock: clip lengths, pitch holding a source, looping, the listener.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SilentWav.h"

using namespace engine;

namespace {

using testsupport::SilentWav;

// Records what a device would be told.
struct FakeOutput : AudioOutput {
    // Calls are kept as plain text in arrival order, so a test can compare the whole conversation
    // with the device in one go.
    std::vector<std::string> calls;
    int Start(AudioClip& clip, float volume, bool loop) override {
        calls.push_back("start " + clip.name);
        // The other overrides ignore the id they are given, so one fixed value is enough.
        return 1;
    }
    void Stop(int) override { calls.push_back("stop"); }
    void SetPaused(int, bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    // The product is cut to a whole percent, so 0.5 is recorded as "volume 50".
    void SetVolume(int, float v) override { calls.push_back("volume " + std::to_string(int(v * 100))); }
};

class AudioTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // The output and the listener's volume are shared by the whole process. Both are put back
        // here so that one test's fake or muted listener does not reach the next.
        audio::SetOutput(nullptr);
        AudioListener::SetVolume(1);
        EngineTest::TearDown();
    }
    AudioSource* Source(float seconds, bool loop = false) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->clip = AudioClip::FromWav("clip", SilentWav(8000, 1, seconds));
        s->loop = loop;
        return s;
    }
};

}  // namespace

TEST_F(AudioTest, LengthIsReadFromTheHeader) {
    struct Case {
        int rate, channels;
        float seconds;
    };
    for (Case c : {Case{8000, 1, 0.5f}, Case{44100, 2, 1.25f}, Case{22050, 1, 2.0f}}) {
        auto clip = AudioClip::FromWav("x", SilentWav(c.rate, c.channels, c.seconds));
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length, c.seconds, 1e-3);
        EXPECT_EQ(clip->frequency, c.rate);
        EXPECT_EQ(clip->channels, c.channels);
    }
    // Six bytes end before any format data, and such input gives null rather than a clip of length
    // zero.
    EXPECT_EQ(AudioClip::FromWav("bad", {'R', 'I', 'F', 'F', 0, 0}), nullptr);
}

TEST_F(AudioTest, ANonLoopingSourceEndsAfterItsLengthAndPitchZeroHoldsIt) {
    auto* s = Source(0.5f);
    s->Play();
    // One frame is 1/60 s, so 15 frames bring the source to 0.25 s, half of its clip.
    Frames(15);
    EXPECT_TRUE(s->isPlaying());
    s->pitch = 0;
    Frames(60);
    EXPECT_TRUE(s->isPlaying()) << "held where it was";
    EXPECT_NEAR(s->time(), 0.25f, 0.02f);
    s->pitch = 1;
    // 0.25 s is left and 16 frames are about 0.267 s, just enough to pass the end.
    Frames(16);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, LoopingSourcesWrapAndPausingStopsTheClock) {
    auto* s = Source(0.25f, true);
    s->Play();
    // 40 frames are about 0.667 s: the 0.25 s clip wraps twice and stands near 0.167 s.
    Frames(40);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.25f);
    s->Pause();
    float held = s->time();
    Frames(10);
    EXPECT_FLOAT_EQ(s->time(), held);
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, TheOutputHearsPlayPitchVolumeAndTheListener) {
    auto out = std::make_unique<FakeOutput>();
    // SetOutput takes ownership, so the raw pointer is kept for reading the calls. It is used only
    // while that output is still installed.
    FakeOutput* fake = out.get();
    audio::SetOutput(std::move(out));
    auto* s = Source(1.0f);
    s->volume = 0.5f;
    s->Play();
    s->pitch = 0;
    Frames(1);
    s->pitch = 1;
    Frames(1);
    AudioListener::SetVolume(0);
    s->Stop();
    // Play sends start, then the paused state and the volume. Each of the two frames and the
    // listener change send that pair again, and Stop sends one call. The volume is the source's
    // times the listener's: 0.5 * 1 gives 50, 0.5 * 0 gives 0.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"start clip", "resume", "volume 50", "pause", "volume 50", "resume",
                                                     "volume 50", "resume", "volume 0", "stop"}));
}
