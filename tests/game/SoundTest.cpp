// The sound facade: players by name, the switch, and players that end by themselves.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/FileSystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/presentation/Sound.h"
#include "sdk/core/LarkspursSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A tiny silent WAV of SECONDS, so tests need no built assets.
std::vector<unsigned char> Wav(float seconds) {
    const int rate = 8000;
    // Each sample is two bytes. The sample count is truncated to a whole number before doubling,
    // so the size never splits a sample: 0.1 s gives 800 samples and 1600 bytes.
    std::uint32_t data = std::uint32_t(seconds * rate) * 2;
    std::vector<unsigned char> b;
    // WAV numbers are stored low byte first whatever the machine's own order, so 8000 (0x1F40)
    // goes out as 40 1F 00 00.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(v & 0xff);
        b.push_back(v >> 8);
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and
    // 8 for the data chunk's header, plus the samples.
    put32(36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    // Format 1 is uncompressed PCM; the 1 after it is the channel count.
    put16(1);
    put16(1);
    put32(rate);
    // Bytes per second, 8000 * 2 = 16000; the next two fields, 2 bytes per sample frame and 16
    // bits per sample, must agree with it.
    put32(rate * 2);
    put16(2);
    put16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(data);
    // Zero is silence in signed 16-bit PCM, so growing the buffer with zeros writes all the
    // samples behind the header.
    b.resize(b.size() + data, 0);
    return b;
}

// Gives each test short and long clips on disk and makes their folder the only resource root. The
// effect and the voice line are short enough to run out within a test, while the music lasts 2 s.
class SoundTest : public testsupport::EngineTest {
protected:
    std::string dir;
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the first WriteClip, which builds its paths from it.
        dir = std::string(NR_BINARY_DIR) + "/sound-assets";
        WriteClip("Sounds/SE/pyoko", 0.1f);
        WriteClip("Sounds/BGM/game", 2.0f);
        WriteClip("Sounds/BGM/Title", 2.0f);
        WriteClip("Sounds/Voise/hello", 0.3f);
        Resources::SetRoots({dir});
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoots({});
    }
    void WriteClip(const std::string& path, float seconds) {
        auto bytes = Wav(seconds);
        fs::WriteAtomic(dir + "/" + path + ".wav", bytes.data(), bytes.size());
    }
    static int Children() { return int(Sound::parent()->childCount()); }
};

}  // namespace

TEST_F(SoundTest, InitializeMakesOnePersistentParentAndAppliesTheSwitch) {
    // Stored before Initialize, which has to pick up the saved choice by itself.
    PlayerPrefs::SetInt("Sound_enable", 0);
    Sound::Initialize();
    Sound::Initialize();
    EXPECT_FALSE(Sound::isEnable());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f) << "muted before any music starts";
    // Changing the scene shows that the parent outlives the scene it was made in.
    SceneManager::ResetToEmpty("Next");
    EXPECT_NE(GameObject::Find("Sound"), nullptr);

    Sound::SetSoundEnable();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound_enable"), 1);
    Sound::SetSoundDisable();
    EXPECT_EQ(PlayerPrefs::GetInt("Sound_enable"), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(SoundTest, MusicIsNotRestartedByTheSameNameAndReplacedByAnother) {
    Sound::Initialize();
    Sound::PlayBGM("game", 1);
    Ref<SoundPlayer> game = Sound::BGM()["game"];
    // Lets playback move off zero, so that a restart would show as a changed time.
    Frames(10);
    float position = game->audioSource->time();
    Sound::PlayBGM("game", 1);
    EXPECT_EQ(Sound::BGM()["game"].get(), game.get());
    EXPECT_FLOAT_EQ(game->audioSource->time(), position) << "still the same playback";

    Sound::PlayBGM("Title", 1);
    // Asked with count because [] would itself add an empty entry under the name.
    EXPECT_EQ(Sound::BGM().count("game"), 0u);
    EXPECT_FALSE(game->audioSource->isPlaying()) << "stopped at once";
    Frames(1);
    // The stopped player is destroyed only by the next frame, which is why its source could still
    // be read above.
    EXPECT_FALSE(game);
    EXPECT_TRUE(Sound::BGM()["Title"]->audioSource->isPlaying());
    EXPECT_NE(GameObject::Find("BGM_Title"), nullptr);
}

TEST_F(SoundTest, EffectsCutTheirEarlierSelfAndEndByThemselves) {
    Sound::Initialize();
    Sound::PlaySE("pyoko", 1);
    Ref<SoundPlayer> first = Sound::SE()["pyoko"];
    Frames(1);
    Sound::PlaySE("pyoko", 1);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(Children(), 1);
    // 0.1 s clip, watched every 0.5 s: gone within about 31 frames.
    Frames(32);
    EXPECT_EQ(Children(), 0);
    EXPECT_EQ(Sound::SE().count("pyoko"), 1u) << "the map entry stays until the next stop or start";
    Sound::StopSE("pyoko");
    // Stopping a name that has no player must do nothing.
    Sound::StopSE("never-played");
    EXPECT_TRUE(Sound::SE().empty());
}

TEST_F(SoundTest, MissingClipsGiveASilentPlayer) {
    Sound::Initialize();
    Sound::PlaySE("nothing-here", 1);
    Frames(1);
    EXPECT_EQ(GameObject::Find("SE_nothing-here"), nullptr) << "removed at the first check";
    Sound::PlayBGM("nothing-here", 1);
    // Unlike the effect, a music player without a clip is kept: it is still there after 60 frames,
    // just not playing.
    Frames(60);
    ASSERT_TRUE(Sound::BGM()["nothing-here"]);
    EXPECT_FALSE(Sound::BGM()["nothing-here"]->audioSource->isPlaying());
}

TEST_F(SoundTest, EffectSilencesAVoiceLine) {
    Sound::Initialize();
    // The first name is the key in the voice map, the second the clip to play.
    Sound::PlayVoice("cat", "hello", 1);
    EXPECT_TRUE(Sound::isLipAnimation());
    Ref<SoundPlayer> voice = Sound::Voice()["cat"];
    Sound::PlaySE("pyoko", 1);
    Frames(1);
    EXPECT_FALSE(voice);
    EXPECT_TRUE(Sound::Voice().empty());

    Sound::PlayVoice("cat", "hello", 1);
    // At 60 frames a second this is about 0.67 s, well past the 0.3 s line.
    Frames(40);
    EXPECT_FALSE(Sound::isLipAnimation()) << "cleared when the line ended";
    Sound::StopAllSound();
    Frames(1);
    EXPECT_EQ(Children(), 0);
}

TEST_F(SoundTest, MusicAndEffectsHoldStillWhileTheGameIsPaused) {
    using com::vettle::larkspurs::LarkspursSystem;
    Sound::Initialize();
    Sound::PlayBGM("game", 1);
    Sound::PlaySE("pyoko", 1);
    Frames(2);
    AudioSource* music = Sound::BGM()["game"]->audioSource.get();
    LarkspursSystem::SetGamePauseActive(true);  // an ad comes on screen
    const float held = music->time();
    // Longer than the 0.1 s effect, which must still be there to resume rather than run out during
    // the pause.
    Frames(30);
    EXPECT_FLOAT_EQ(music->time(), held);
    EXPECT_EQ(Sound::PlayingBGM(), "");
    EXPECT_FALSE(Sound::IsPlayingSE("pyoko"));
    // An effect replaces its earlier self, so the one heard after the pause is this second player.
    Sound::PlaySE("pyoko", 1);
    EXPECT_FALSE(Sound::IsPlayingSE("pyoko")) << "a sound started meanwhile waits for the game";

    LarkspursSystem::SetGamePauseActive(false);
    // Checked with no frame in between: lifting the pause resumes playback at once.
    EXPECT_EQ(Sound::PlayingBGM(), "game");
    EXPECT_TRUE(Sound::IsPlayingSE("pyoko"));
    Frames(10);
    EXPECT_GT(music->time(), held) << "the music goes on from where it was held";
    // The pause state is shared by the whole process, so it is put back for the tests that follow.
    LarkspursSystem::Reset();
}

// The player's music and effects volumes: playing sounds follow at once, new ones start at them,
// and the switch stays the only mute.
TEST_F(SoundTest, ChannelVolumesScaleMusicAndEffectsApart) {
    Sound::Initialize();
    Sound::PlayBGM("game", 1);
    Sound::PlayVoice("cat", "hello", 0.5f);  // a voice counts as an effect
    Sound::SetChannelVolumes(0.3f, 0.6f);
    EXPECT_FLOAT_EQ(Sound::BGM()["game"]->audioSource->volume, 0.3f);
    // A source's volume is the volume it was played at times its channel's: 0.5 * 0.6 = 0.3.
    EXPECT_FLOAT_EQ(Sound::Voice()["cat"]->audioSource->volume, 0.5f * 0.6f);
    Sound::PlaySE("pyoko", 1);
    EXPECT_FLOAT_EQ(Sound::SE()["pyoko"]->audioSource->volume, 0.6f);
    Sound::PlayBGM("Title", 1);
    EXPECT_FLOAT_EQ(Sound::BGM()["Title"]->audioSource->volume, 0.3f);
    Sound::SetChannelVolumes(1, 1);
    // Back from 0.3 to 1.0: the scale is applied to the volume given to PlayBGM, not to the
    // source's current one, so changes do not pile up.
    EXPECT_FLOAT_EQ(Sound::BGM()["Title"]->audioSource->volume, 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}
