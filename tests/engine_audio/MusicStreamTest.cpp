// The sound output: the mixer's voices (looping sample for sample, volume, saturation, pause,
// stop, the voice limit), music read from its file as it plays, the mixer driven from two
// threads, and SDL's device playing through it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "engine/Audio.h"
#include "engine/FileSystem.h"
#include "engine/Resources.h"
#include "engine/backends/sdl/Mixer.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SilentWav.h"

using namespace engine;

namespace {

// A 16-bit WAV of FRAMES frames at 44.1 kHz whose sample of channel C in frame K is SAMPLE(K, C).
std::vector<unsigned char> Wav(int frames, int channels, const std::function<int(int, int)>& sample) {
    // The rate matches the Mixer(44100, 2) used in the tests, so output frames can be compared
    // with clip frames one for one.
    return testsupport::PcmWav(44100, channels, frames, sample);
}

// Distinct values a misplaced sample would not repeat.
int Ramp(int k, int c) {
    // Runs from -10000 to 9999, which fits 16 bits. Frame 0 gives -10000 on the left and -9000 on
    // the right, frame 1 gives -9963 on the left. The left channel first reaches 0 at frame 10000,
    // so in the 1000-frame clips a zero can only mean silence.
    return (k * 37 + c * 1000) % 20000 - 10000;
}

// 264600 frames of 4 bytes make 1058400 bytes of samples.
constexpr int kLongFrames = 6 * 44100;  // stereo: just over the size above which clips stream

// Writes three WAV files into a directory of its own and makes it the only resource root, so that
// clips are loaded by name from real files. Tests that need damaged files add them with Write
// before loading them.
class MusicStreamTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running side by side out of each other's files.
        dir = ::testing::TempDir() + "music-stream-" + std::to_string(::getpid());
        fs::MakeDirs(dir);
        Write("Long", Wav(kLongFrames, 2, Ramp));
        // Silent, so it can play beside Long without changing a sample of the mix, and twice as
        // long, so it is still playing when Long first loops.
        Write("Other", Wav(2 * kLongFrames, 2, [](int, int) { return 0; }));
        Write("Short", Wav(22050, 1, [](int, int) { return 0; }));
        Resources::SetRoots({dir});
    }
    // Closes the output after every test, though only the device test installs it, and clears the
    // roots so that later tests do not look in this directory.
    void TearDown() override {
        Engine::Reset();
        sdl::CloseAudioOutput();
        Resources::SetRoots({});
        EngineTest::TearDown();
    }
    void Write(const std::string& name, const std::vector<unsigned char>& bytes) {
        fs::WriteAtomic(dir + "/" + name + ".wav", bytes.data(), bytes.size());
    }
    // Sources loop unless the test turns it off, so they cannot run out while it is still working
    // with them.
    AudioSource* Source(const std::string& clip) {
        auto* s = GameObject::Create(clip)->AddComponent<AudioSource>();
        s->clip = Resources::Load<AudioClip>(clip);
        s->loop = true;
        return s;
    }
    std::string dir;
};

// Stereo frames mixed in blocks of an odd size, so that loop ends fall inside blocks.
std::vector<std::int16_t> MixFrames(sdl::Mixer& m, int frames, int block = 333) {
    std::vector<std::int16_t> out(std::size_t(frames) * 2);
    // The last block is cut to what is left: 1000 frames are mixed as 333, 333, 333 and 1. Offsets
    // are doubled because left and right samples alternate.
    for (int at = 0; at < frames; at += block) m.Mix(out.data() + std::size_t(at) * 2, std::min(block, frames - at));
    return out;
}

std::shared_ptr<AudioClip> Clip(int frames, int channels, const std::function<int(int, int)>& sample) {
    return AudioClip::FromWav("clip", Wav(frames, channels, sample));
}

}  // namespace

TEST_F(MusicStreamTest, LongClipsStreamFromTheirFilesAndShortOnesStayInMemory) {
    auto longClip = Resources::Load<AudioClip>("Long");
    auto shortClip = Resources::Load<AudioClip>("Short");
    ASSERT_TRUE(longClip && shortClip);
    EXPECT_TRUE(longClip->streamed);
    EXPECT_TRUE(longClip->bytes.empty()) << "a streamed clip keeps no copy of its file";
    // 264600 frames at 44100 a second are 6 seconds.
    EXPECT_NEAR(longClip->length, 6.0f, 1e-3) << "the length still comes from the file";
    EXPECT_FALSE(shortClip->streamed);
    EXPECT_FALSE(shortClip->bytes.empty());
}

TEST_F(MusicStreamTest, ALoopRepeatsSampleForSampleAndAClipThatDoesNotLoopEnds) {
    auto mono = Clip(1000, 1, Ramp);
    sdl::Mixer m(44100, 2);
    int loop = m.Start(*mono, 1.0f, true);
    ASSERT_GE(loop, 0);
    // Passes the loop's end twice. With blocks of 333 the fourth one covers frames 999 to 1331, so
    // the first wrap comes after a single frame of it.
    auto out = MixFrames(m, 2500);
    for (int k = 0; k < 2500; ++k) {
        ASSERT_EQ(out[std::size_t(2 * k)], Ramp(k % 1000, 0)) << "frame " << k;
        ASSERT_EQ(out[std::size_t(2 * k + 1)], Ramp(k % 1000, 0)) << "a mono clip plays on both sides, frame " << k;
    }
    m.Stop(loop);
    EXPECT_EQ(m.Playing(), 0);

    ASSERT_GE(m.Start(*mono, 1.0f, false), 0);
    out = MixFrames(m, 1500);
    EXPECT_EQ(out[2 * 999], Ramp(999, 0));
    // Sample 2000 is the left side of frame 1000, the first one past the clip. The remaining 500
    // frames hold 1000 samples, all of which must be zero.
    EXPECT_EQ(std::count(out.begin() + 2000, out.end(), 0), 1000) << "silence after the end";
    EXPECT_EQ(m.Playing(), 0);
}

TEST_F(MusicStreamTest, VoicesSumAtTheirVolumesSaturateAndAreLimitedInNumber) {
    struct Case {
        int a, b;
        float volumeA, volumeB;
        int expected;
    };
    // Volumes apply before the sum, and the sum is clamped rather than wrapped: 20000 + 20000
    // gives 32767, -20000 - 20000 gives -32768, and 20000 * 0 + 12000 * 0.25 gives 3000.
    for (Case c : {Case{20000, 20000, 1, 1, 32767}, Case{-20000, -20000, 1, 1, -32768}, Case{20000, -5000, 1, 1, 15000},
                   Case{20000, 0, 0.5f, 1, 10000}, Case{20000, 12000, 0, 0.25f, 3000}}) {
        auto a = Clip(100, 1, [&](int, int) { return c.a; });
        auto b = Clip(100, 1, [&](int, int) { return c.b; });
        sdl::Mixer m(44100, 2);
        m.Start(*a, c.volumeA, true);
        m.Start(*b, c.volumeB, true);
        auto out = MixFrames(m, 300);
        EXPECT_EQ(out[0], c.expected) << c.a << "*" << c.volumeA << " + " << c.b << "*" << c.volumeB;
        // The right side of frame 299. The 100-frame loops have wrapped twice by then, so the
        // level must hold across their ends.
        EXPECT_EQ(out[599], c.expected);
    }

    auto tone = Clip(100, 1, [](int, int) { return 1000; });
    sdl::Mixer m(44100, 2);
    int voice = m.Start(*tone, 1.0f, true);
    m.SetVolume(voice, 0.5f);
    EXPECT_EQ(MixFrames(m, 10)[0], 500) << "a volume change reaches a playing voice";
    // Counts from 1 because the tone above already holds a voice. These are started at volume 0,
    // and a voice that cannot be heard still takes up a place.
    for (int i = 1; i < sdl::Mixer::kVoices; ++i) ASSERT_GE(m.Start(*tone, 0.0f, true), 0);
    EXPECT_EQ(m.Start(*tone, 1.0f, true), -1);
    EXPECT_TRUE(logging::Contains("Audio: no free channel for clip"));
    m.Stop(voice);
    EXPECT_GE(m.Start(*tone, 1.0f, true), 0) << "a stopped voice frees its place";
}

TEST_F(MusicStreamTest, APausedVoiceHoldsItsPlaceAndAStoppedOneIsSilent) {
    auto ramp = Clip(1000, 1, Ramp);
    sdl::Mixer m(44100, 2);
    int voice = m.Start(*ramp, 1.0f, true);
    // Plays frames 0 to 99, which makes frame 100 the one to resume with.
    MixFrames(m, 100);
    m.SetPaused(voice, true);
    auto held = MixFrames(m, 100);
    // Both sides of 100 frames. The voice must neither sound nor move on while paused.
    EXPECT_EQ(std::count(held.begin(), held.end(), 0), 200);
    m.SetPaused(voice, false);
    EXPECT_EQ(MixFrames(m, 1)[0], Ramp(100, 0)) << "resumed where it was paused";
    m.Stop(voice);
    m.Stop(voice);  // twice: nothing
    // Setting the volume of a stopped voice must not bring it back.
    m.SetVolume(voice, 1.0f);
    auto after = MixFrames(m, 100);
    EXPECT_EQ(std::count(after.begin(), after.end(), 0), 200);
}

TEST_F(MusicStreamTest, MusicIsReadFromItsFileAndLoopsSampleForSample) {
    auto music = Resources::Load<AudioClip>("Long");
    auto other = Resources::Load<AudioClip>("Other");
    ASSERT_TRUE(music && other && music->streamed && other->streamed);
    sdl::Mixer m(44100, 2);
    int voice = m.Start(*music, 1.0f, true);
    ASSERT_GE(voice, 0);
    // Expects the number 1 itself, the next after the first voice, and not just any voice that is
    // not -1.
    EXPECT_EQ(m.Start(*other, 1.0f, false), 1) << "a second long clip at the same time plays too";
    EXPECT_EQ(m.Streaming(), 2);
    EXPECT_FALSE(music->deviceData) << "nothing decoded is kept for a streamed clip";

    // One and a half passes, 396900 frames: past the end of Long, but short of the 529200 frames
    // of Other.
    const int frames = kLongFrames + kLongFrames / 2;
    auto out = MixFrames(m, frames, 1024);
    // Mismatches are counted instead of asserted one by one, so a shifted loop gives one failure
    // and not hundreds of thousands.
    int wrong = 0;
    for (int k = 0; k < frames; ++k)
        for (int c = 0; c < 2; ++c) wrong += out[std::size_t(2 * k + c)] != Ramp(k % kLongFrames, c);
    EXPECT_EQ(wrong, 0) << "the loop plays on unchanged across its end";
    EXPECT_EQ(m.Playing(), 2);

    // Brings the total to 661500 frames, beyond the end of Other, which was started without
    // looping. Only the looping voice goes on streaming.
    MixFrames(m, kLongFrames);  // the other clip ends
    EXPECT_EQ(m.Streaming(), 1);
    m.Stop(voice);
    EXPECT_EQ(m.Playing(), 0);
    EXPECT_FALSE(logging::Contains("Audio: cannot"));
}

TEST_F(MusicStreamTest, AStreamedFileCutShortEndsWithItAndOneInAPackedFormatIsNotStreamed) {
    // A WAV whose data chunk is longer than the file: read up to where the file ends.
    auto bytes = Wav(kLongFrames, 2, Ramp);
    // Bytes 40 to 43 hold the data chunk's size, lowest byte first, and now say 0x7fffffff. The
    // samples themselves are untouched.
    bytes[40] = bytes[41] = bytes[42] = 0xff;
    bytes[43] = 0x7f;
    Write("Cut", bytes);
    // Not a plain sample format (an IMA ADPCM tag): decoded whole by SDL if it can, after a warning.
    auto packedBytes = Wav(kLongFrames, 2, Ramp);
    packedBytes[20] = 0x11;
    Write("Packed", packedBytes);
    auto clip = Resources::Load<AudioClip>("Cut");
    ASSERT_TRUE(clip && clip->streamed);
    sdl::Mixer m(44100, 2);
    ASSERT_GE(m.Start(*clip, 1.0f, false), 0);
    // The 100 extra frames make the mixer ask for more than the file holds.
    auto out = MixFrames(m, kLongFrames + 100, 1024);
    // The right side of the very last frame: nothing may be dropped just before the end.
    EXPECT_EQ(out[2 * (kLongFrames - 1) + 1], Ramp(kLongFrames - 1, 1));
    EXPECT_EQ(m.Playing(), 0) << "it ends where the file ends";

    auto packed = Resources::Load<AudioClip>("Packed");
    ASSERT_TRUE(packed && packed->streamed);
    // Forgets earlier messages, so the warning looked for below comes from this Start.
    logging::ClearCaptured();
    // The result is left unchecked, since whether the clip plays depends on what SDL can decode.
    m.Start(*packed, 1.0f, false);
    EXPECT_TRUE(logging::Contains("Audio: cannot stream Packed"));
}

TEST_F(MusicStreamTest, TheMixerTakesChangesFromTheGameWhileTheAudioThreadMixes) {
    auto music = Resources::Load<AudioClip>("Long");
    auto effect = Clip(500, 1, Ramp);
    sdl::Mixer m(44100, 2);
    std::atomic<bool> done{false};
    std::atomic<int> mixed{0};
    std::thread device([&] {
        // A device pulls a block now and then, not back to back (which would keep the lock).
        std::vector<std::int16_t> out(2048);
        while (!done) {
            m.Mix(out.data(), 1024);
            ++mixed;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    int music1 = m.Start(*music, 1.0f, true);
    // Runs at least 200 turns, and longer until the other thread has mixed 20 blocks, so that the
    // two really overlap. Turns where i % 4 is 2 leave a looping voice behind, so voices pile up
    // and Start may come to return -1.
    for (int i = 0; i < 200 || mixed < 20; ++i) {
        int v = m.Start(*effect, 0.5f, i % 2 == 0);
        m.SetVolume(music1, float(i % 10) / 10);
        m.SetPaused(music1, i % 3 == 0);
        if (i % 4 == 0) m.Stop(v);
        std::this_thread::yield();
    }
    m.Stop(music1);
    // Set before the join, which would otherwise wait for ever. The join in turn has to come
    // before the mixer goes out of scope, because the thread uses it by reference.
    done = true;
    device.join();
    EXPECT_LE(m.Playing(), sdl::Mixer::kVoices);
}

TEST_F(MusicStreamTest, TheDevicePlaysPausesAndStopsSourcesThroughTheMixer) {
    sdl::InstallAudioOutput();
    AudioSource* music = Source("Long");
    music->Play();  // while the device may still be opening
    // Asked only after Play, so that starting a source before the device is ready is covered as
    // well.
    if (!sdl::AudioDeviceOpened()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    EXPECT_TRUE(music->isPlaying());
    music->Pause();
    music->UnPause();
    AudioSource* other = Source("Other");
    other->Play();
    AudioSource* effect = Source("Short");
    // The one source here that may end by itself. It is half a second long, so it is still playing
    // during the short wait.
    effect->loop = false;
    effect->Play();
    SDL_Delay(60);  // the device's thread mixes a few blocks meanwhile
    other->Stop();
    music->Stop();
    EXPECT_FALSE(logging::Contains("Audio: cannot"));
    EXPECT_FALSE(logging::Contains("no sound device"));
}
