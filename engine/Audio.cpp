/*
 * Reads sound lengths from WAV and Ogg headers, builds clips from them and runs the sources that
 * play them. Each source keeps its own position, moved by AdvanceAll, so playback ends or loops on
 * time even when no output is set. When there is an output, Play starts a voice on it and
 * SendState passes on later pause and volume changes. The output, the list of sources and the
 * listener volume are shared state, and sources join the list in Awake.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioOutput> output;
    std::vector<Ref<AudioSource>> sources;
    float listenerVolume = 1.0f;
};

AudioState& A() {
    static AudioState state;
    return state;
}

std::uint32_t U32(const unsigned char* p) {
    // The top byte is widened before its shift, since shifting it by 24 as an int could overflow
    // into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

// The length of a WAV file of TOTAL bytes whose first bytes are B (all of it by default).
float WavLength(const std::vector<unsigned char>& b, int* frequency, int* channels, std::size_t total = 0) {
    // Keeps total at least as large as the buffer, so the subtraction for the bytes available
    // below cannot wrap around.
    if (total < b.size()) total = b.size();
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return 0;
    std::uint32_t rate = 0, bytesPerSecond = 0;
    std::uint16_t chans = 0;
    std::size_t pos = 12;
    // Walks the chunks, each an id, a 32-bit size and a body, until the data chunk. Only the eight
    // header bytes must be in the buffer, so a file's first part is enough.
    while (pos + 8 <= b.size()) {
        std::uint32_t size = U32(&b[pos + 4]);
        const unsigned char* body = &b[pos + 8];
        std::size_t available = total - pos - 8;
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && b.size() - pos - 8 >= 16) {
            chans = U16(body + 2);
            rate = U32(body + 4);
            bytesPerSecond = U32(body + 8);
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            // The data chunk can be measured only after the format chunk has given a byte rate; 0
            // means unreadable to the callers.
            if (!bytesPerSecond) return 0;
            if (frequency) *frequency = int(rate);
            if (channels) *channels = chans;
            // The stated size is capped by what the file holds, so a cut-off file gets its real
            // length. At 176400 bytes per second, 352800 bytes of data last 2 seconds.
            return float(std::min<std::size_t>(size, available)) / float(bytesPerSecond);
        }
        // Chunk bodies are padded to an even size: a body of 5 bytes moves the position by 14.
        pos += 8 + size + (size & 1);
    }
    return 0;
}

float OggLength(const std::vector<unsigned char>& b, int* frequency, int* channels) {
    // The Vorbis identification header gives the rate; the last page's granule position gives
    // the number of samples.
    static const unsigned char kVorbis[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    auto id = std::search(b.begin(), b.end(), std::begin(kVorbis), std::end(kVorbis));
    // The marker is 7 bytes, the version 4, the channel count 1 and the rate 4, which makes the 16
    // bytes needed here.
    if (id == b.end() || std::distance(id, b.end()) < 16) return 0;
    const unsigned char* h = &*id;
    int chans = h[11];
    std::uint32_t rate = U32(h + 12);
    if (!rate) return 0;
    // Searches backwards for the last page, starting 27 bytes from the end, the smallest page
    // header, so the granule bytes read below stay inside the buffer. Offset 0 is left out, so the
    // opening page is not taken for the last one.
    for (std::size_t i = b.size() >= 27 ? b.size() - 27 : 0; i > 0; --i) {
        if (std::memcmp(&b[i], "OggS", 4) != 0) continue;
        std::uint64_t granule = 0;
        // The granule position is little-endian from byte 6, so it is built from its highest byte
        // down. A value of 88200 at 44100 Hz gives 2 seconds.
        for (int k = 7; k >= 0; --k) granule = (granule << 8) | b[i + 6 + std::size_t(k)];
        if (frequency) *frequency = int(rate);
        if (channels) *channels = chans;
        return float(double(granule) / rate);
    }
    return 0;
}

}  // namespace

namespace audio {
// Null is accepted: sources then keep time without sound.
void SetOutput(std::unique_ptr<AudioOutput> output) {
    A().output = std::move(output);
}
AudioOutput* Output() {
    return A().output.get();
}
float ReadLength(const std::vector<unsigned char>& bytes, int* frequency, int* channels) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return OggLength(bytes, frequency, channels);
    return WavLength(bytes, frequency, channels);
}
}  // namespace audio

// A long WAV file's header, enough to know its length, with the size of the whole file; null for
// anything else, which is read whole.
static std::optional<std::vector<unsigned char>> StreamedWavHeader(const std::string& file, std::size_t& total) {
    std::error_code ec;
    total = std::size_t(std::filesystem::file_size(file, ec));
    // The error is tested before the size is trusted, because a failed query returns a huge value.
    if (ec || total <= AudioClip::kStreamAbove) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(64 * 1024);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    // Trims the buffer to what was actually read. The format and data chunk headers must lie
    // within these 64 KiB for the length to be found.
    head.resize(std::size_t(in.gcount()));
    if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0) return std::nullopt;
    return head;
}

// Long WAV files are measured from their header without loading the samples; other files are read
// whole. Failures are logged and give null, so a returned clip has a length above 0.
std::shared_ptr<AudioClip> AudioClip::LoadFromResource(const std::string& path) {
    auto file = Resources::FindFile(path, {".wav", ".ogg"});
    if (!file) {
        LogError("AudioClip: no sound at \"" + path + "\"");
        return nullptr;
    }
    std::size_t total = 0;
    if (auto head = StreamedWavHeader(*file, total)) {
        auto clip = std::make_shared<AudioClip>();
        clip->file = *file;
        clip->name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        clip->length = WavLength(*head, &clip->frequency, &clip->channels, total);
        clip->streamed = true;
        if (clip->length <= 0) {
            LogError("AudioClip: " + *file + " is not a readable WAV or Ogg Vorbis file");
            return nullptr;
        }
        return clip;
    }
    auto bytes = fs::ReadBytes(*file);
    if (!bytes) {
        LogError("AudioClip: cannot read " + *file);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->file = *file;
    clip->name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    clip->length = audio::ReadLength(*bytes, &clip->frequency, &clip->channels);
    if (clip->length <= 0) {
        LogError("AudioClip: " + *file + " is not a readable WAV or Ogg Vorbis file");
        return nullptr;
    }
    // A long Ogg file is read whole to find its last page, then its bytes are dropped and the clip
    // keeps only the file path. The size must be taken before the move below.
    clip->streamed = bytes->size() > kStreamAbove;
    if (!clip->streamed) clip->bytes = std::move(*bytes);
    return clip;
}

// Keeps the bytes in memory whatever their size and sets no file. Unreadable data gives null
// without a log entry.
std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& name, std::vector<unsigned char> bytes) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = audio::ReadLength(bytes, &clip->frequency, &clip->channels);
    if (clip->length <= 0) return nullptr;
    clip->bytes = std::move(bytes);
    return clip;
}

float AudioListener::volume() {
    return A().listenerVolume;
}

void AudioListener::SetVolume(float v) {
    A().listenerVolume = std::clamp(v, 0.0f, 1.0f);
    // Voices already sounding hold the old product of volumes, so each source must send its own
    // again.
    for (AudioSource* s : AudioSource::All()) s->Refresh();
}

// Drops entries whose source is gone, then returns a separate list, so callers can loop while the
// shared one changes. The pointers are for immediate use, not for keeping.
std::vector<AudioSource*> AudioSource::All() {
    auto& list = A().sources;
    std::erase_if(list, [](const Ref<AudioSource>& r) { return !r; });
    std::vector<AudioSource*> out;
    for (auto& r : list) out.push_back(r.get());
    return out;
}

void AudioSource::Awake() {
    A().sources.emplace_back(this);
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip) {
        LogWarning("AudioSource on " + gameObject()->Path() + ": Play without a clip");
        return;
    }
    // A replay ends the old voice first; otherwise its number would be lost and it could no longer
    // be stopped.
    if (voice_ >= 0 && A().output) A().output->Stop(voice_);
    voice_ = -1;
    playing_ = true;
    paused_ = false;
    heldByPitch_ = false;
    position_ = 0;
    // A muted source gets no voice but still counts as playing, so its position advances and it
    // ends on time.
    if (A().output && !mute) voice_ = A().output->Start(*clip, volume * AudioListener::volume(), loop);
    // Start is not told about pitch, so this call pauses the new voice at once if pitch is 0 or
    // less.
    SendState();
}

// Can be called repeatedly, as happens when a source is disabled and then destroyed.
void AudioSource::Stop() {
    if (voice_ >= 0 && A().output) A().output->Stop(voice_);
    voice_ = -1;
    playing_ = paused_ = heldByPitch_ = false;
    position_ = 0;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    SendState();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    SendState();
}

void AudioSource::Refresh() {
    SendState();
}

// A voice is held by either a pause or a pitch of 0 or less. The two are kept apart so that
// UnPause does not release a voice whose pitch still holds it.
void AudioSource::SendState() {
    if (voice_ < 0 || !A().output) return;
    heldByPitch_ = pitch <= 0.0f;
    A().output->SetPaused(voice_, paused_ || heldByPitch_);
    A().output->SetVolume(voice_, mute ? 0.0f : volume * AudioListener::volume());
}

void AudioSource::AdvanceAll(double dt) {
    for (AudioSource* s : All()) {
        if (!s->playing_ || s->paused_ || !s->clip) continue;
        // Pitch is a plain field with no setter, so a change across 0 is noticed here by comparing
        // it with what was last sent.
        if (s->voice_ >= 0 && (s->pitch <= 0.0f) != s->heldByPitch_) s->SendState();
        if (s->pitch <= 0.0f) continue;
        s->position_ += dt * s->pitch;
        if (s->position_ >= s->clip->length) {
            // A long step may pass the end several times, so whole lengths are subtracted: in a
            // 1.5 second clip, 1.4 plus 0.1 at pitch 2 gives 1.6, then 0.1. The length check keeps
            // that loop from running forever.
            if (s->loop && s->clip->length > 0) {
                while (s->position_ >= s->clip->length) s->position_ -= s->clip->length;
            } else {
                s->Stop();
            }
        }
    }
}

// Disabling discards the position, so a later Play starts from the beginning.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

NR_REGISTER_COMPONENT(AudioSource) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
