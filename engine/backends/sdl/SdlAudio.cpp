#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/backends/sdl/Mixer.h"

namespace engine::sdl {
namespace {

constexpr int kRate = 44100;  // the rate the game's clips are made at: they play unresampled
constexpr int kChannels = 2;

// The device pulls the mix through SDL's callback, on SDL's audio thread. The format is fixed
// (SDL converts when the device wants another), so the mixer only ever writes 16-bit stereo.
class DeviceOutput : public AudioOutput {
public:
    DeviceOutput() : mixer_(kRate, kChannels) {}
    ~DeviceOutput() override {
        // Closing waits for the callback to return; only then does the mixer go.
        if (device_) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the default device, pulling from this output, and starts it.
    bool Open() {
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_S16SYS;
        want.channels = kChannels;
        want.samples = 1024;
        want.callback = Pull;
        want.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (!device_) return false;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    int Start(AudioClip& clip, float volume, bool loop) override { return mixer_.Start(clip, volume, loop); }
    void Stop(int voice) override { mixer_.Stop(voice); }
    void SetPaused(int voice, bool paused) override { mixer_.SetPaused(voice, paused); }
    void SetVolume(int voice, float volume) override { mixer_.SetVolume(voice, volume); }

private:
    static void Pull(void* self, Uint8* stream, int bytes) {
        static_cast<DeviceOutput*>(self)->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream),
                                                     bytes / int(kChannels * sizeof(std::int16_t)));
    }

    Mixer mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

bool InstallAudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    auto output = std::make_unique<DeviceOutput>();
    if (!output->Open()) {
        Log(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        return false;  // the output's end quits the audio subsystem
    }
    audio::SetOutput(std::move(output));
    return true;
}

void CloseAudioOutput() {
    audio::SetOutput(nullptr);
}

}  // namespace engine::sdl
