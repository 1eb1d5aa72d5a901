#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/backends/sdl/Mixer.h"

namespace engine::sdl {
namespace {

constexpr int kRate = 44100;  // the rate the game's clips are made at: they play unresampled
constexpr int kChannels = 2;

// The device pulls the mix through SDL's callback, on SDL's audio thread. The format is fixed
// (SDL converts when the device wants another), so the mixer only ever writes 16-bit stereo.
//
// Opening a device takes a few milliseconds when it works (the sound server is asked, ALSA's
// configuration read) and up to a tenth of a second when it does not, so it is opened on a thread
// of its own while the window shows its first pictures. Sources started meanwhile are already
// voices of the mixer: they are heard from their start once the device pulls.
class DeviceOutput : public AudioOutput {
public:
    DeviceOutput() : mixer_(kRate, kChannels) {
        // An SDL thread, so that what SDL keeps per thread (its error text) goes when it ends.
        opener_ = SDL_CreateThread(
            [](void* self) {
                static_cast<DeviceOutput*>(self)->Open();
                return 0;
            },
            "nr-audio-open", this);
        if (!opener_) Open();
    }
    ~DeviceOutput() override {
        WaitForDevice();
        // Closing waits for the callback to return; only then does the mixer go.
        if (device_) SDL_CloseAudioDevice(device_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Whether the device is on, once its opening has ended.
    bool WaitForDevice() {
        if (opener_) SDL_WaitThread(opener_, nullptr);
        opener_ = nullptr;
        return device_ != 0;
    }

    int Start(AudioClip& clip, float volume, bool loop) override {
        if (failed_) return -1;
        return mixer_.Start(clip, volume, loop);
    }
    void Stop(int voice) override { mixer_.Stop(voice); }
    void SetPaused(int voice, bool paused) override { mixer_.SetPaused(voice, paused); }
    void SetVolume(int voice, float volume) override { mixer_.SetVolume(voice, volume); }

private:
    // On the opening thread. Without a device the game keeps its silent timing and one line is
    // logged, on the main thread.
    void Open() {
        std::string error;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            initialised_ = true;
            SDL_AudioSpec want{};
            want.freq = kRate;
            want.format = AUDIO_S16SYS;
            want.channels = kChannels;
            want.samples = 1024;
            want.callback = Pull;
            want.userdata = this;
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
            if (device_) {
                SDL_PauseAudioDevice(device_, 0);
                return;
            }
        }
        failed_ = true;
        const std::string line = std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently";
        Engine::PostToMainThread([line] { Log(line); });
    }

    static void Pull(void* self, Uint8* stream, int bytes) {
        static_cast<DeviceOutput*>(self)->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream),
                                                     bytes / int(kChannels * sizeof(std::int16_t)));
    }

    Mixer mixer_;
    SDL_Thread* opener_ = nullptr;
    SDL_AudioDeviceID device_ = 0;  // written by the opening thread, read after it is joined
    bool initialised_ = false;      // likewise
    std::atomic<bool> failed_{false};
};

}  // namespace

void InstallAudioOutput() {
    audio::SetOutput(std::make_unique<DeviceOutput>());
}

bool AudioDeviceOpened() {
    auto* output = dynamic_cast<DeviceOutput*>(audio::Output());
    return output && output->WaitForDevice();
}

void CloseAudioOutput() {
    audio::SetOutput(nullptr);
}

}  // namespace engine::sdl
