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

class Sound {
public:
    static inline bool isInitialized = false;
    static inline engine::Ref<engine::GameObject> parentObject;
    static engine::Transform* parent() { return parentObject ? parentObject->transform() : nullptr; }
    static inline std::map<std::string, engine::Ref<SoundPlayer>> BGM;
    static inline std::map<std::string, engine::Ref<SoundPlayer>> SE;
    static inline std::map<std::string, engine::Ref<SoundPlayer>> Voice;
    static inline float masterVolume = 1.0f;
    static inline bool isLipAnimation = false;

    // The player's volumes of music (looping players) and of effects and voices, 0 to 1, on top
    // of masterVolume; playing sounds follow at once.
    static inline float musicVolume = 1.0f;
    static inline float effectsVolume = 1.0f;
    static void SetChannelVolumes(float music, float effects);
    static float ChannelVolume(bool isLoop) { return isLoop ? musicVolume : effectsVolume; }

    static bool isEnable() { return _isEnable; }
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

    // Forgets everything (tests start each case from a fresh process state).
    static void ResetForTests();

private:
    static inline bool _isEnable = true;
    static SoundPlayer* MakePlayer(const std::string& objectName);
};

// A component for content: plays EFFECT (a "Sounds/SE/" name) when Play is called, for buttons
// and animation events bound in data.
class PlaySoundEffect : public engine::Component {
public:
    std::string effect = "pyoko";
    void Play();
};
