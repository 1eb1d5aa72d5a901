#pragma once
// The game's sound facade: music, effects and voice lines by resource name, each on its own
// short-lived player object under the persistent "Sound" object, and the one on/off switch
// ("Sound_enable", default on) applied at the global listener volume.
#include <map>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class SoundPlayer : public engine::Component {
public:
    static constexpr float autoDestroyWait = 0.5f;
    engine::Ref<engine::AudioSource> audioSource;
    float volume = 1.0f;  // as asked, before the master and channel volumes
    bool isLoop = false;

    void Play(std::shared_ptr<engine::AudioClip> clip, float volume, bool isLoop);
    // Stops at once; the time is not waited for.
    void FadeOut(float fadeTime);
    void Stop();

private:
    engine::Routine WatchEnd();
};

// What the sound facade keeps for the run, a part of the play state.
struct SoundState : engine::Component {
    using Players = std::map<std::string, engine::Ref<SoundPlayer>>;
    bool isInitialized = false;
    engine::Ref<engine::GameObject> parentObject;
    Players BGM;
    Players SE;
    Players Voice;
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;    // the player's volumes of music and of effects and voices
    float effectsVolume = 1.0f;
    bool isLipAnimation = false;
    bool isEnable = true;
};

class Sound {
public:
    static engine::Transform* parent();
    static SoundState::Players& BGM();
    static SoundState::Players& SE();
    static SoundState::Players& Voice();
    static float masterVolume();
    static bool isLipAnimation();

    // The player's volumes of music (looping players) and of effects and voices, 0 to 1, on top
    // of masterVolume; playing sounds follow at once.
    static float musicVolume();
    static float effectsVolume();
    static void SetChannelVolumes(float music, float effects);
    static float ChannelVolume(bool isLoop);

    static bool isEnable();
    static void SetSoundEnable();
    static void SetSoundDisable();

    static void Initialize();
    static void PlayBGM(const std::string& fileName, float volume);
    static void PlaySE(const std::string& fileName, float volume);
    static void PlayVoice(const std::string& characterName, const std::string& fileName, float volume);
    static void StopBGM(float fadeTime);
    static void StopSE(const std::string& fileName);
    static void StopVoice(const std::string& characterName);
    static void StopAllSE();
    static void StopAllVoice();
    static void StopAllSound();

    // The music playing now ("" for none), and whether the effect NAME is playing.
    static std::string PlayingBGM();
    static bool IsPlayingSE(const std::string& fileName);
    // SOURCE pauses and resumes with the game (the SDK's game pause, as while an ad shows).
    static void HoldWithTheGame(engine::AudioSource* source);

private:
    static SoundState& S();
    static SoundPlayer* MakePlayer(const std::string& objectName);
};

// A component for content: plays EFFECT (a "Sounds/SE/" name) when Play is called, for buttons
// and animation events bound in data.
class PlaySoundEffect : public engine::Component {
public:
    std::string effect = "pyoko";
    void Play();
};
