// Sound through the page's WebAudio: each clip's file is handed to the browser to decode once;
// voices are buffer sources with a gain. The page starts the sound on the first touch, as
// browsers require; a loop asked for before then starts with it.
#include "engine/backends/web/WebAudio.h"

#include <memory>

#include "engine/Audio.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/backends/web/WebCalls.h"

namespace engine::web {
namespace {

class WebAudioOutput : public AudioOutput {
public:
    int Start(AudioClip& clip, float volume, bool loop) override {
        int id = ClipId(clip);
        if (id < 0) return -1;
        int voice = ++lastVoice_;
        nr_audio_start(voice, id, volume, loop ? 1 : 0);
        return voice;
    }
    void Stop(int voice) override { nr_audio_stop(voice); }
    void SetPaused(int voice, bool paused) override { nr_audio_pause(voice, paused ? 1 : 0); }
    void SetVolume(int voice, float volume) override { nr_audio_volume(voice, volume); }

private:
    // The page's id of CLIP, handing its bytes over the first time (-1 when it has none).
    int ClipId(AudioClip& clip) {
        if (clip.deviceData) return *static_cast<int*>(clip.deviceData.get());
        std::vector<unsigned char> streamed;
        const std::vector<unsigned char>* bytes = &clip.bytes;
        if (clip.streamed || clip.bytes.empty()) {
            fs::ReadError error;
            auto read = fs::ReadBytes(clip.file, &error);
            if (!read) {
                LogError("Audio: " + clip.file + " " + error.message);
                return -1;
            }
            streamed = std::move(*read);
            bytes = &streamed;
        }
        int id = ++lastClip_;
        nr_audio_clip(id, bytes->data(), int(bytes->size()));
        clip.deviceData = std::make_shared<int>(id);
        return id;
    }

    int lastVoice_ = 0;
    int lastClip_ = 0;
};

}  // namespace

void InstallAudioOutput() {
    audio::SetOutput(std::make_unique<WebAudioOutput>());
}
void CloseAudioOutput() {
    audio::SetOutput(nullptr);
}
void SuspendAudio(bool suspended) {
    nr_audio_suspend(suspended ? 1 : 0);
}

}  // namespace engine::web
