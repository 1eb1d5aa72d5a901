/*
 * Plays clips through SDL_mixer and hands out voice numbers to control them. One streamed clip at
 * a time uses the music slot; the rest play as decoded chunks on ordinary channels. Each start
 * gives its channel a new owner, and later calls act on a voice only while it still owns that
 * channel, so an old voice cannot disturb a newer sound. InstallAudioOutput opens the device
 * before building the output, whose destructor closes it again.
 */
#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 32;
constexpr int kMusic = kChannels;  // the mixer's one streaming slot, next to its channels

class MixerOutput : public AudioOutput {
public:
    // One entry per channel plus the music slot at index kMusic; -1 means no owner.
    MixerOutput() : owner_(kChannels + 1, -1) {}
    ~MixerOutput() override {
        // Playback is halted before the device closes, and the final call balances the
        // SDL_InitSubSystem in InstallAudioOutput.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int Start(AudioClip& clip, float volume, bool loop) override {
        if (clip.streamed && !MusicBusy()) {
            // Music counts plays, so 1 means once, whereas a channel counts repeats, so 0 means
            // once; -1 loops forever in both. If streaming fails, control falls through to the
            // decoded path.
            if (Mix_Music* music = OpenStream(clip); music && Mix_PlayMusic(music, loop ? -1 : 1) == 0) {
                Mix_VolumeMusic(ToMixer(volume));
                return Own(kMusic);
            }
        }
        Mix_Chunk* chunk = Decode(clip);
        if (!chunk) return -1;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            LogWarning(std::string("Audio: no free channel for ") + clip.name);
            return -1;
        }
        // A mixer channel keeps the volume of its previous sound, so it is set on every start.
        Mix_Volume(channel, ToMixer(volume));
        return Own(channel);
    }

    void Stop(int voice) override {
        if (int ch = Channel(voice); ch >= 0) {
            if (ch == kMusic)
                Mix_HaltMusic();
            else
                Mix_HaltChannel(ch);
            // Dropping the owner makes the voice stale at once, so further calls with it do
            // nothing.
            owner_[std::size_t(ch)] = -1;
        }
    }

    void SetPaused(int voice, bool paused) override {
        int ch = Channel(voice);
        if (ch == kMusic)
            paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        else if (ch >= 0)
            paused ? Mix_Pause(ch) : Mix_Resume(ch);
    }

    void SetVolume(int voice, float volume) override {
        int ch = Channel(voice);
        if (ch == kMusic)
            Mix_VolumeMusic(ToMixer(volume));
        else if (ch >= 0)
            Mix_Volume(ch, ToMixer(volume));
    }

private:
    // Clamps, then rounds to the mixer's 0 to 128 range: 0.5 gives 64 and 1.0 gives 128.
    static int ToMixer(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

    // The channel still playing VOICE, or -1 once the channel went to another sound.
    int Channel(int voice) const {
        if (voice < 0 || std::size_t(voice) >= channelOf_.size()) return -1;
        int ch = channelOf_[std::size_t(voice)];
        return ch >= 0 && owner_[std::size_t(ch)] == voice ? ch : -1;
    }

    // Voice numbers are never reused, so channelOf_ grows by one entry per start, while owner_
    // holds just the latest voice of each channel.
    int Own(int channel) {
        int voice = nextVoice_++;
        owner_[std::size_t(channel)] = voice;
        channelOf_.resize(std::size_t(voice) + 1, -1);
        channelOf_[std::size_t(voice)] = channel;
        return voice;
    }

    // The owner remains set after music ends by itself, so the mixer is asked too. Paused music
    // still counts as playing and keeps the slot.
    bool MusicBusy() const { return owner_[kMusic] >= 0 && Mix_PlayingMusic(); }

    // A streamed clip plays from its file in the music slot; a second one playing at the same
    // time is decoded whole onto a channel instead.
    static Mix_Music* OpenStream(AudioClip& clip) {
        // deviceData holds a Mix_Music for streamed clips and a Mix_Chunk for others, so the cast
        // is valid only while clip.streamed keeps its value.
        if (clip.deviceData) return static_cast<Mix_Music*>(clip.deviceData.get());
        Mix_Music* music = Mix_LoadMUS(clip.file.c_str());
        if (!music) {
            LogWarning("Audio: cannot stream " + clip.name + ": " + Mix_GetError());
            return nullptr;
        }
        clip.deviceData = std::shared_ptr<void>(music, [](void* m) { Mix_FreeMusic(static_cast<Mix_Music*>(m)); });
        return music;
    }

    Mix_Chunk* Decode(AudioClip& clip) {
        if (clip.streamed) {
            // Kept apart from deviceData, which may already hold this clip's music. Caching by
            // file means a repeat start does not decode again.
            auto& chunk = wholeStreams_[clip.file];
            if (!chunk) {
                Mix_Chunk* c = Mix_LoadWAV(clip.file.c_str());
                if (!c) {
                    LogWarning("Audio: cannot decode " + clip.name + ": " + Mix_GetError());
                    wholeStreams_.erase(clip.file);
                    return nullptr;
                }
                chunk = std::shared_ptr<Mix_Chunk>(c, Mix_FreeChunk);
            }
            return chunk.get();
        }
        if (clip.deviceData) return static_cast<Mix_Chunk*>(clip.deviceData.get());
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), int(clip.bytes.size()));
        // The 1 makes the mixer close rw, even on failure. Decoding finishes before the call
        // returns, so the chunk does not depend on clip.bytes.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            LogWarning("Audio: cannot decode " + clip.name + ": " + Mix_GetError());
            return nullptr;
        }
        clip.deviceData = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        return chunk;
    }

    std::map<std::string, std::shared_ptr<Mix_Chunk>> wholeStreams_;  // streamed clips played on a channel
    std::vector<int> owner_;                                          // channel (or kMusic) -> voice playing on it
    std::vector<int> channelOf_;                                      // voice -> channel
    int nextVoice_ = 0;
};

}  // namespace

bool InstallAudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log(std::string("Audio: no sound device (") + Mix_GetError() + "); playing silently");
        // Undoes the subsystem start, since no MixerOutput exists yet to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Must match kChannels, because owner_ is sized from it and the music slot sits right after
    // the last channel.
    Mix_AllocateChannels(kChannels);
    audio::SetOutput(std::make_unique<MixerOutput>());
    return true;
}

void CloseAudioOutput() {
    audio::SetOutput(nullptr);
}

}  // namespace engine::sdl
