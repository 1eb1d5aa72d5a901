/*
 * Keeps a list of voices that one thread starts, changes and stops while the audio callback sums
 * them. Start clears out finished voices, then opens the clip as a stream or, when that cannot be
 * done, decodes it whole, and takes the lock just to add the finished voice. Mix holds the same
 * lock while it adds each voice's samples, scaled, into 32-bit sums and clamps them to 16 bits. It
 * only marks a voice as ended; the next Start takes marked voices out and frees them.
 */
#include "engine/backends/sdl/Mixer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"

namespace engine::sdl {

// A clip decoded whole, in the output's format.
struct Mixer::Pcm {
    std::vector<std::int16_t> samples;  // interleaved
};

// A WAV file's data chunk read as it plays, converted to the output's format on the way.
struct Mixer::Stream {
    SDL_RWops* file = nullptr;
    SDL_AudioStream* convert = nullptr;
    Sint64 dataStart = 0;
    Sint64 dataBytes = 0;  // a whole number of frames
    Sint64 read = 0;       // bytes of the data chunk read since the last start of the loop
    // Bytes of one frame in the file's own format, not the output's.
    int frameBytes = 0;
    bool loop = false;
    bool ended = false;  // the file is read to its end and the converter flushed

    // Also cleans up after OpenStream gives up halfway, so either pointer may still be null.
    ~Stream() {
        if (convert) SDL_FreeAudioStream(convert);
        if (file) SDL_RWclose(file);
    }

    // Up to SAMPLES samples into DST; fewer only once a clip that does not loop has ended.
    int Read(std::int16_t* dst, int samples) {
        const int want = samples * int(sizeof(std::int16_t));
        unsigned char chunk[16384];
        // Available counts converted bytes, as WANT does, while read counts bytes of the file. The
        // converter is not flushed when a loop starts over, so resampling runs on across the seam.
        while (SDL_AudioStreamAvailable(convert) < want && !ended) {
            if (read >= dataBytes) {
                // Without the test for an empty data chunk, a looping clip with nothing to read
                // would go round here for ever.
                if (!loop || dataBytes == 0 || SDL_RWseek(file, dataStart, RW_SEEK_SET) < 0) {
                    SDL_AudioStreamFlush(convert);
                    ended = true;
                    break;
                }
                read = 0;
            }
            // Whole frames only: with 6-byte frames a chunk takes 16380 of its 16384 bytes.
            Sint64 n = std::min<Sint64>(Sint64(sizeof chunk) / frameBytes * frameBytes, dataBytes - read);
            std::size_t got = SDL_RWread(file, chunk, 1, std::size_t(n));
            got -= got % std::size_t(frameBytes);
            if (got == 0) {  // the file is shorter than its header said: end the data chunk here
                // Nothing came even from the start of the data, so a loop must not try again.
                // Otherwise the next pass takes this as the normal end and loops or flushes.
                if (read == 0) dataBytes = 0;
                read = dataBytes;
                continue;
            }
            read += Sint64(got);
            if (SDL_AudioStreamPut(convert, chunk, int(got)) != 0) {
                ended = true;
                break;
            }
        }
        // An error gives 0 samples, which Mix takes as the voice's end.
        int got = SDL_AudioStreamGet(convert, dst, want);
        return got > 0 ? got / int(sizeof(std::int16_t)) : 0;
    }
};

// Plays from either stream or pcm, never both. Once the voice is in the list, its fields are
// touched only under the mixer's lock.
struct Mixer::Voice {
    int id = 0;
    std::int32_t gain = 0;  // volume in 1/65536
    bool loop = false;
    bool paused = false;
    bool ended = false;  // set by the audio thread
    // Shared with the clip's deviceData and with other voices of the same clip; each voice keeps
    // its own position.
    std::shared_ptr<const Pcm> pcm;
    std::size_t position = 0;  // next sample of PCM
    std::unique_ptr<Stream> stream;
};

namespace {

// Rounds to the nearest step: 0.5 gives 32768, and 1.0 gives exactly 65536, which Mix adds without
// scaling.
std::int32_t Gain(float volume) {
    return std::int32_t(std::clamp(volume, 0.0f, 1.0f) * 65536.0f + 0.5f);
}

std::uint32_t U32(const unsigned char* p) {
    // Little-endian whatever the host: 44 AC 00 00 in hex is 44100. The top byte is widened first,
    // because shifting it as an int could reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

// The sample format of a WAV "fmt " chunk that can be read as it is, or 0.
SDL_AudioFormat PlainFormat(std::uint16_t tag, std::uint16_t bits) {
    // WAV keeps 8-bit samples unsigned and wider integers signed. Anything not listed, such as
    // 24-bit, makes OpenStream fail, and Start then decodes the clip whole.
    if (tag == 1 && bits == 8) return AUDIO_U8;
    if (tag == 1 && bits == 16) return AUDIO_S16LSB;
    if (tag == 1 && bits == 32) return AUDIO_S32LSB;
    if (tag == 3 && bits == 32) return AUDIO_F32LSB;
    return 0;
}

}  // namespace

Mixer::Mixer(int rate, int channels) : rate_(rate), channels_(channels) {
    voices_.reserve(kVoices);
}

// Defined here, where Voice and Stream are complete types, as their unique_ptrs need.
Mixer::~Mixer() = default;

std::shared_ptr<const Mixer::Pcm> Mixer::Decode(AudioClip& clip) {
    if (clip.deviceData) return std::static_pointer_cast<const Pcm>(clip.deviceData);
    SDL_RWops* rw = clip.bytes.empty() ? SDL_RWFromFile(clip.file.c_str(), "rb")
                                       : SDL_RWFromConstMem(clip.bytes.data(), int(clip.bytes.size()));
    SDL_AudioSpec clipFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 has SDL close rw on success and on failure alike, so it is not closed here.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &clipFormat, &data, &length)) {
        LogWarning("Audio: cannot decode " + clip.name + ": " + SDL_GetError());
        return nullptr;
    }
    auto pcm = std::make_shared<Pcm>();
    if (clipFormat.format == AUDIO_S16SYS && clipFormat.freq == rate_ &&
        (clipFormat.channels == channels_ || clipFormat.channels == 1)) {
        // The game's own clips: copied as they are, a mono one to every channel.
        std::size_t frames = length / (sizeof(std::int16_t) * clipFormat.channels);
        const auto* from = reinterpret_cast<const std::int16_t*>(data);
        pcm->samples.resize(frames * std::size_t(channels_));
        if (clipFormat.channels == channels_)
            std::memcpy(pcm->samples.data(), from, pcm->samples.size() * sizeof(std::int16_t));
        else
            for (std::size_t k = 0; k < frames; ++k)
                std::fill_n(pcm->samples.begin() + std::ptrdiff_t(k) * channels_, channels_, from[k]);
        SDL_FreeWAV(data);
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, clipFormat.format, clipFormat.channels, clipFormat.freq, AUDIO_S16SYS,
                              Uint8(channels_), rate_) < 0) {
            LogWarning("Audio: cannot decode " + clip.name + ": " + SDL_GetError());
            SDL_FreeWAV(data);
            return nullptr;
        }
        // SDL converts in place, so the buffer needs room for the largest intermediate size, not
        // just the input.
        std::vector<Uint8> buffer(std::size_t(length) * std::size_t(std::max(cvt.len_mult, 1)));
        std::memcpy(buffer.data(), data, length);
        SDL_FreeWAV(data);
        cvt.buf = buffer.data();
        cvt.len = int(length);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            LogWarning("Audio: cannot decode " + clip.name + ": " + SDL_GetError());
            return nullptr;
        }
        std::size_t samples = std::size_t(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(std::int16_t);
        // A stray sample would shift the channels each time a looping voice wraps round.
        samples -= samples % std::size_t(channels_);
        pcm->samples.resize(samples);
        std::memcpy(pcm->samples.data(), buffer.data(), samples * sizeof(std::int16_t));
    }
    // A clip held in memory keeps its decoded form for the next time it plays; a long one
    // decoded whole (its file could not be streamed) is not kept.
    if (!clip.streamed) clip.deviceData = pcm;
    return pcm;
}

// Walks the file's chunks to the data, leaving the file positioned at its first byte. A null
// result is not final: Start falls back to Decode.
std::unique_ptr<Mixer::Stream> Mixer::OpenStream(AudioClip& clip, bool loop) {
    auto fail = [&](const std::string& why) {
        LogWarning("Audio: cannot stream " + clip.name + ": " + why);
        return nullptr;
    };
    auto s = std::make_unique<Stream>();
    s->file = SDL_RWFromFile(clip.file.c_str(), "rb");
    if (!s->file) return fail(SDL_GetError());
    unsigned char riff[12];
    if (SDL_RWread(s->file, riff, 1, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");
    Sint64 fileSize = SDL_RWsize(s->file);
    SDL_AudioFormat format = 0;
    int channels = 0, rate = 0;
    for (;;) {
        unsigned char head[8];
        if (SDL_RWread(s->file, head, 1, 8) != 8) return fail("no data chunk");
        Sint64 size = U32(head + 4), body = SDL_RWtell(s->file);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || SDL_RWread(s->file, fmt, 1, 16) != 16) return fail("a short format chunk");
            format = PlainFormat(U16(fmt), U16(fmt + 14));
            channels = U16(fmt + 2);
            rate = int(U32(fmt + 4));
            // A rate too large for an int has turned negative by now and is refused too.
            if (!format || channels < 1 || channels > 8 || rate <= 0) return fail("a sample format read only whole");
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!format) return fail("no format before the data");
            s->frameBytes = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
            s->dataStart = body;
            // A header may promise more than the file holds: with size 1000, a body at 44 and a
            // file of 602 bytes, 558 are left, cut to 556 for 4-byte frames.
            s->dataBytes = std::min(size, std::max<Sint64>(fileSize - body, 0));
            s->dataBytes -= s->dataBytes % s->frameBytes;
            break;
        }
        // Chunks are padded to an even length: a body at 100 of size 5 puts the next header at
        // 106. Seeking from body works however much of the chunk was read.
        if (SDL_RWseek(s->file, body + size + (size & 1), RW_SEEK_SET) < 0) return fail("no data chunk");
    }
    s->convert = SDL_NewAudioStream(format, Uint8(channels), rate, AUDIO_S16SYS, Uint8(channels_), rate_);
    if (!s->convert) return fail(SDL_GetError());
    s->loop = loop;
    return s;
}

int Mixer::Start(AudioClip& clip, float volume, bool loop) {
    // Declared before the lock is taken below, so it is destroyed after the lock is released, and
    // closing files does not hold up the audio thread.
    std::vector<std::unique_ptr<Voice>> ended;
    Sweep(ended);
    // Paused voices count towards the limit. Sweep and Playing each take the lock themselves, so
    // they must be called before it is held here.
    if (Playing() >= kVoices) {
        LogWarning("Audio: no free channel for " + clip.name);
        return -1;
    }
    auto v = std::make_unique<Voice>();
    if (clip.streamed) v->stream = OpenStream(clip, loop);
    if (!v->stream) {
        v->pcm = Decode(clip);
        if (!v->pcm) return -1;
    }
    v->gain = Gain(volume);
    v->loop = loop;
    std::lock_guard hold(lock_);
    v->id = nextVoice_++;
    voices_.push_back(std::move(v));
    return voices_.back()->id;
}

void Mixer::Stop(int voice) {
    // Outlives the inner block, so the voice is freed after the lock is released.
    std::unique_ptr<Voice> gone;
    {
        std::lock_guard hold(lock_);
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](auto& v) { return v->id == voice; });
        // The usual case for a voice that ended and was already swept out.
        if (it == voices_.end()) return;
        gone = std::move(*it);
        voices_.erase(it);
    }
}

void Mixer::SetPaused(int voice, bool paused) {
    std::lock_guard hold(lock_);
    for (auto& v : voices_)
        if (v->id == voice) v->paused = paused;
}

void Mixer::SetVolume(int voice, float volume) {
    std::lock_guard hold(lock_);
    for (auto& v : voices_)
        if (v->id == voice) v->gain = Gain(volume);
}

void Mixer::Sweep(std::vector<std::unique_ptr<Voice>>& out) {
    std::lock_guard hold(lock_);
    for (auto& v : voices_)
        if (v->ended) out.push_back(std::move(v));
    // The moves above left null pointers behind; only those are erased.
    std::erase(voices_, nullptr);
}

int Mixer::Playing() const {
    std::lock_guard hold(lock_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](auto& v) { return !v->ended; }));
}

int Mixer::Streaming() const {
    std::lock_guard hold(lock_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](auto& v) { return !v->ended && v->stream; }));
}

void Mixer::Mix(std::int16_t* out, int frames) {
    const std::size_t n = std::size_t(frames) * std::size_t(channels_);
    std::lock_guard hold(lock_);
    // The buffers only grow, so later calls of the same size or less do not allocate.
    if (sum_.size() < n) sum_.resize(n), block_.resize(n);
    std::fill_n(sum_.begin(), n, 0);
    auto add = [&](const std::int16_t* from, std::size_t count, std::size_t at, std::int32_t gain) {
        std::int32_t* to = sum_.data() + at;
        if (gain == 65536) {
            for (std::size_t i = 0; i < count; ++i) to[i] += from[i];
        } else {
            // A gain of 32768 turns a sample of 1000 into 500.
            for (std::size_t i = 0; i < count; ++i) to[i] += (std::int32_t(from[i]) * gain) >> 16;
        }
    };
    for (auto& v : voices_) {
        if (v->paused || v->ended) continue;
        if (v->stream) {
            std::size_t got = std::size_t(v->stream->Read(block_.data(), int(n)));
            add(block_.data(), got, 0, v->gain);
            // Read falls short only at the end or on an error, so a short block finishes the
            // voice.
            if (got < n) v->ended = true;
            continue;
        }
        const auto& samples = v->pcm->samples;
        std::size_t filled = 0;
        // One call may wrap several times: for 2048 samples from a looping clip of 1500 at
        // position 1000, it takes 500, 1500 and 48.
        while (filled < n) {
            if (v->position >= samples.size()) {
                if (!v->loop || samples.empty()) {
                    v->ended = true;
                    break;
                }
                v->position = 0;
            }
            std::size_t take = std::min(n - filled, samples.size() - v->position);
            add(samples.data() + v->position, take, filled, v->gain);
            v->position += take;
            filled += take;
        }
        // A clip that ends exactly with this block is marked now, so its place is free without
        // waiting for another call.
        if (!v->loop && v->position >= samples.size()) v->ended = true;
    }
    // Loud sums flatten instead of wrapping: 40000 becomes 32767, where a plain cast would give
    // -25536.
    for (std::size_t i = 0; i < n; ++i) out[i] = std::int16_t(std::clamp(sum_[i], -32768, 32767));
}

}  // namespace engine::sdl
