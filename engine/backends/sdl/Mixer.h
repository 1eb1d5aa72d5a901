#pragma once
// The game's sound mixer: every playing source is a voice of its own, summed into 16-bit
// interleaved samples at the output's rate with saturation. Short clips are decoded once and
// converted to the output's format; long ones (music) are read from their files as they play,
// a few kilobytes at a time, so that no whole loop is held in memory.
//
// Mix() runs on the audio device's thread; everything else on the game thread. A mutex guards
// the list of voices; decoding and opening files happen outside it, so the audio thread waits at
// most for a voice to be added or removed.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
class AudioClip;
}

namespace engine::sdl {

class Mixer {
public:
    static constexpr int kVoices = 32;  // playing at once; one more is refused with a warning

    // Mixes for an output of RATE frames a second and CHANNELS interleaved channels of AUDIO_S16SYS.
    Mixer(int rate, int channels);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Starts CLIP; returns a voice id, or -1 (with a logged warning) when it cannot be played.
    int Start(AudioClip& clip, float volume, bool loop);
    void Stop(int voice);
    void SetPaused(int voice, bool paused);
    void SetVolume(int voice, float volume);

    // Writes FRAMES frames of the sum of every playing voice to OUT. A voice that reaches its
    // clip's end without looping ends there.
    void Mix(std::int16_t* out, int frames);

    // Voices started and neither stopped nor ended (tests).
    int Playing() const;
    // Of those, the ones read from their files as they play (tests).
    int Streaming() const;

    struct Pcm;
    struct Stream;
    struct Voice;

private:
    std::shared_ptr<const Pcm> Decode(AudioClip& clip);
    std::unique_ptr<Stream> OpenStream(AudioClip& clip, bool loop);
    // Takes the voices that ended out of the list (under the lock), to be freed outside it.
    void Sweep(std::vector<std::unique_ptr<Voice>>& out);

    const int rate_;
    const int channels_;
    mutable std::mutex lock_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<std::int32_t> sum_;    // the mix before saturation (audio thread only)
    std::vector<std::int16_t> block_;  // one streamed voice's samples (audio thread only)
    int nextVoice_ = 0;
};

}  // namespace engine::sdl
