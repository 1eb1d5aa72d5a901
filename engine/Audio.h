#pragma once
// The audio model: clips, sources on scene objects and the global listener volume.
//
// Sources keep their own playback clock (unscaled time times pitch), so a run without a sound
// device behaves exactly like one with it: isPlaying() turns false once a non-looping clip's
// length has passed. A pitch of 0 holds a source where it is; 1 lets it go on. The sound itself
// goes to the AudioOutput the backend installs (none: silent).
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class AudioClip {
public:
    // Loads "PATH.wav" or "PATH.ogg" through Resources. Null (and a logged error) when missing
    // or unreadable.
    static std::shared_ptr<AudioClip> LoadFromResource(const std::string& path);
    // A clip from bytes already in memory (tests, generated sounds).
    static std::shared_ptr<AudioClip> FromWav(const std::string& name, std::vector<unsigned char> bytes);

    std::string name;  // file name without extension
    std::string file;  // full path, empty for clips made in memory
    float length = 0;  // seconds
    int frequency = 0;
    int channels = 0;
    std::vector<unsigned char> bytes;  // the encoded file; empty when streamed
    bool streamed = false;             // long clips (music) are played from FILE as they go
    std::shared_ptr<void> deviceData;  // the output's decoded or streaming form, made on first play

    // Clips longer than this many encoded bytes are streamed rather than held in memory.
    static constexpr std::size_t kStreamAbove = 1 << 20;
};

// Where the sound goes. The SDL backend installs one; without it everything is silent.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts CLIP; returns a voice id, or -1 when it cannot be played.
    virtual int Start(AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const { return float(position_); }
    // Applies volume, mute and pitch changes made through the fields.
    void Refresh();

    // Every live source, in creation order (pausing all sounds, tests).
    static std::vector<AudioSource*> All();

    // Engine side.
    static void AdvanceAll(double unscaledDelta);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SendState();
    bool playing_ = false;
    bool paused_ = false;
    bool heldByPitch_ = false;
    double position_ = 0;
    int voice_ = -1;
};

class AudioListener {
public:
    // Global volume, 0..1, over every source.
    static float volume();
    static void SetVolume(float volume);
};

namespace audio {
void SetOutput(std::unique_ptr<AudioOutput> output);
AudioOutput* Output();
// Length in seconds of a WAV or Ogg Vorbis file's bytes (0 when it cannot be read).
float ReadLength(const std::vector<unsigned char>& bytes, int* frequency = nullptr, int* channels = nullptr);
}  // namespace audio

}  // namespace engine
