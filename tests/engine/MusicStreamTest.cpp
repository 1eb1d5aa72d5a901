// Long clips (music) are streamed from their files, not held in memory; the mixer's single
// streaming slot is shared out, and a second long clip at the same time still plays.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/Audio.h"
#include "engine/FileSystem.h"
#include "engine/Resources.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A silent 16-bit mono WAV of SECONDS at 44.1 kHz.
std::vector<unsigned char> Wav(float seconds) {
    // Two bytes per sample, so 0.5 s gives 22050 samples and 44100 bytes of data, and 20 s gives
    // 1764000 bytes.
    const std::uint32_t rate = 44100, data = std::uint32_t(seconds * rate) * 2;
    std::vector<unsigned char> b;
    // Appends the low n bytes of v, least significant first, as WAV wants its numbers: 44100 is
    // 0xAC44 and becomes 44 AC 00 00.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back((v >> (8 * i)) & 0xff);
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, so of the 44-byte header 36 are counted,
    // plus the samples.
    put(36 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The format chunk is 16 bytes long: PCM, one channel, samples per second, bytes per second,
    // bytes per sample frame, bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(data, 4);
    // The bytes added by resize are zero, which is silence in signed 16-bit samples.
    b.resize(b.size() + data);
    return b;
}

class MusicStreamTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = ::testing::TempDir() + "music-stream-" + std::to_string(::getpid());
        fs::MakeDirs(dir);
        for (auto [name, seconds] : {std::pair{"Long", 20.0f}, {"Other", 15.0f}, {"Short", 0.5f}}) {
            auto bytes = Wav(seconds);
            fs::WriteAtomic(dir + "/" + name + ".wav", bytes.data(), bytes.size());
        }
        Resources::SetRoots({dir});
        // The result is kept, not asserted, so that a machine without audio still runs the loading
        // test and skips only the playing one.
        sound = sdl::InstallAudioOutput();
    }
    void TearDown() override {
        // The engine is reset while the audio output is still open; the output is closed after it,
        // and the asset roots are cleared last.
        Engine::Reset();
        sdl::CloseAudioOutput();
        Resources::SetRoots({});
        EngineTest::TearDown();
    }
    // Makes an object named after the clip. The source loops, so playback cannot run out by itself
    // between two checks.
    AudioSource* Source(const std::string& clip) {
        auto* s = GameObject::Create(clip)->AddComponent<AudioSource>();
        s->clip = Resources::Load<AudioClip>(clip);
        s->loop = true;
        return s;
    }
    std::string dir;
    bool sound = false;
};

}  // namespace

TEST_F(MusicStreamTest, LongClipsStreamFromTheirFilesAndShortOnesStayInMemory) {
    auto longClip = Resources::Load<AudioClip>("Long");
    auto shortClip = Resources::Load<AudioClip>("Short");
    ASSERT_TRUE(longClip && shortClip);
    EXPECT_TRUE(longClip->streamed);
    EXPECT_TRUE(longClip->bytes.empty()) << "a streamed clip keeps no copy of its file";
    EXPECT_NEAR(longClip->length, 20.0f, 1e-3) << "the length still comes from the file";
    EXPECT_FALSE(shortClip->streamed);
    EXPECT_FALSE(shortClip->bytes.empty());
}

// Follows the one music slot through taken, paused, resumed and freed. SDL_mixer counts paused
// music as playing, so the pause has to be asked for with Mix_PausedMusic.
TEST_F(MusicStreamTest, TheStreamingSlotPlaysPausesAndStopsAndASecondLongClipStillPlays) {
    if (!sound) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    AudioSource* music = Source("Long");
    music->Play();
    EXPECT_TRUE(Mix_PlayingMusic());
    music->Pause();
    EXPECT_TRUE(Mix_PausedMusic());
    music->UnPause();
    EXPECT_FALSE(Mix_PausedMusic());

    AudioSource* other = Source("Other");
    other->Play();  // the slot is taken: decoded onto a channel
    // Channel -1 counts all playing channels. Music is not played on a channel, so the 1 is the
    // second clip alone.
    EXPECT_EQ(Mix_Playing(-1), 1);
    other->Stop();
    EXPECT_TRUE(Mix_PlayingMusic()) << "stopping the other clip leaves the music alone";

    music->Stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    other->Play();  // the slot is free again
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(logging::Contains("Audio: cannot"));
}
