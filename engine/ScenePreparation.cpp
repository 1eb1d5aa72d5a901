#include "engine/ScenePreparation.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <memory>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <set>
#include <system_error>
#include <thread>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Threads.h"

namespace engine {
namespace {

// One picture to decode: one loaded already, whose bytes wait to be decoded (TEXTURE), or one
// not loaded yet, whose FILE the worker reads (handed over as resource PATH's sprite).
struct Job {
    std::weak_ptr<Texture> texture;
    std::vector<std::uint8_t> encoded;
    int width = 0, height = 0;
    std::string path, file;
    std::vector<std::uint8_t> pixels;
    bool ok = false;
};

// Reads and decodes FILE on a worker: no logging, no engine state.
bool ReadAndDecode(Job& job) {
    std::ifstream in(job.file, std::ios::binary);
    if (!in) return false;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0, n = 0;
    if (bytes.empty() || bytes.size() > std::size_t(INT32_MAX) ||
        !stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n) || w <= 0 || h <= 0 || w > 8192 ||
        h > 8192)
        return false;
    job.width = w;
    job.height = h;
    return Texture::DecodeBytes(bytes, w, h, job.pixels);
}

// Decodes the jobs not taken yet, one at a time, on the calling thread.
void DecodeRest(std::vector<Job>& jobs, std::atomic<std::size_t>& next) {
    for (std::size_t i; (i = next++) < jobs.size();) {
        Job& job = jobs[i];
        job.ok = job.file.empty() ? Texture::DecodeBytes(job.encoded, job.width, job.height, job.pixels)
                                  : ReadAndDecode(job);
        job.encoded.clear();
    }
}

struct State {
    std::map<std::string, std::function<std::vector<std::string>()>> hints;
    std::function<std::string(const std::string&)> mapper;
    std::function<std::vector<TextJob>()> labels;
    std::thread worker;
    std::shared_ptr<std::vector<Job>> jobs;  // the last ones started
    std::shared_ptr<std::atomic<std::size_t>> next;  // the first of them no thread has taken
    bool enabled = false;
    ~State() {
        if (worker.joinable()) worker.join();
    }
};

State& S() {
    static State state;
    return state;
}

// The pictures FILE's active objects draw (their "sprite" entries), and those of the prefabs it
// nests ("prefab" entries, each once); LABELS is set when one of them has a label. Other
// pictures and prefabs it names (a component's table of item pictures, popups and close-ups made
// later) are not shown when the scene first is.
void CollectPictures(const std::string& file, std::set<std::string>& prefabs, std::set<std::string>& pictures,
                     bool& labels) {
    auto text = Resources::LoadText(file);
    if (!text) return;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return;  // the loader reports it when the file is used
    std::vector<const nlohmann::json*> todo{&doc};
    while (!todo.empty()) {
        const nlohmann::json* j = todo.back();
        todo.pop_back();
        if (j->is_object()) {
            // An object made inactive shows nothing when the scene first does (its pictures may
            // never show: decoded only when drawn, they cost no memory till then).
            if (auto active = j->find("active"); active != j->end() && active->is_boolean() && !active->get<bool>())
                continue;
            for (auto it = j->begin(); it != j->end(); ++it) {
                if (it.key() == "prefab" && it->is_string()) {
                    const std::string& nested = it->get_ref<const std::string&>();
                    if (prefabs.insert(Resources::Fold(nested)).second) CollectPictures(nested, prefabs, pictures, labels);
                } else if (it.key() == "sprite" && it->is_string()) {
                    pictures.insert(it->get<std::string>());
                } else if (it.key() == "type" && *it == "Text") {
                    labels = true;
                } else if (it->is_structured()) {
                    todo.push_back(&*it);
                }
            }
        } else if (j->is_array()) {
            for (const auto& child : *j) todo.push_back(&child);
        }
    }
}

// A picture that failed is loaded or decoded (and reported) where it is used.
void HandOver(std::vector<Job>& jobs) {
    for (Job& job : jobs) {
        if (!job.ok || job.pixels.empty()) continue;
        if (!job.file.empty() && !Resources::IsLoaded<Sprite>(job.path)) {
            if (auto texture = Texture::FromPixels(job.width, job.height, std::move(job.pixels)))
                Resources::Keep<Sprite>(job.path, Sprite::CreateForFile(std::move(texture), job.file));
            continue;
        }
        std::shared_ptr<Texture> texture = job.texture.lock();
        if (!texture && !job.file.empty())
            if (auto sprite = Resources::Load<Sprite>(job.path)) texture = sprite->texture;
        if (texture) texture->AdoptDecoded(std::move(job.pixels));
        job.pixels.clear();
    }
    // The workers' decoding buffers were freed into their threads' own heaps; give that back
    // (glibc's heaps; other C libraries have no such call).
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

void ScenePreparation::SetHint(const std::string& name, std::function<std::vector<std::string>()> hint) {
    S().hints[name] = std::move(hint);
}

void ScenePreparation::SetPictureMapper(std::function<std::string(const std::string&)> mapper) {
    S().mapper = std::move(mapper);
}

void ScenePreparation::SetLabelSource(std::function<std::vector<TextJob>()> labels) {
    S().labels = std::move(labels);
}

void ScenePreparation::SetEnabled(bool enabled) { S().enabled = enabled; }

void ScenePreparation::Prepare(const std::string& name) {
    auto& s = S();
    if (!s.enabled) return;
    std::set<std::string> prefabs, pictures;
    bool labels = false;
    CollectPictures("Scenes/" + name, prefabs, pictures, labels);
    if (auto hint = s.hints.find(name); hint != s.hints.end())
        for (const std::string& prefab : hint->second())
            if (prefabs.insert(Resources::Fold(prefab)).second) CollectPictures(prefab, prefabs, pictures, labels);
    auto jobs = std::make_shared<std::vector<Job>>();
    for (const std::string& named : pictures) {
        const std::string path = s.mapper ? s.mapper(named) : named;
        auto file = Resources::FindFile(path, {".png"});
        if (!file) continue;  // a sheet's folder, or a name that is not a picture
        Job job;
        if (!Resources::IsLoaded<Sprite>(path)) {
            job.path = path;
            job.file = *file;
        } else {
            auto sprite = Resources::Load<Sprite>(path);
            if (!sprite || !sprite->texture || sprite->texture->decoded()) continue;
            job.texture = sprite->texture;
            job.encoded = sprite->texture->encoded();
            job.width = sprite->texture->width();
            job.height = sprite->texture->height();
        }
        jobs->push_back(std::move(job));
    }
    auto ahead = std::make_shared<std::vector<TextJob>>();
    if (s.labels) *ahead = s.labels();
    if (jobs->empty() && !labels && ahead->empty()) return;
    Wait();
    s.jobs = jobs;
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    s.next = next;
    // The scene's labels are set in the faces of the game's language; opening them (the large
    // CJK face too, English's fallback) is work the scene's first frame would do otherwise.
    const std::optional<TextLanguage> faces =
        labels ? std::optional<TextLanguage>(LanguageForApplication()) : std::nullopt;
    auto decode = [jobs, next, faces, ahead] {
        auto work = [&] { DecodeRest(*jobs, *next); };
        const std::size_t helpers =
            jobs->empty() ? 0
                          : std::min<std::size_t>(
                                {jobs->size() - 1, std::size_t(std::max(1, threads::UsableCores() / 2)), 3});
        std::vector<std::thread> started;
        try {
            for (std::size_t i = 0; i < helpers; ++i)
                started.emplace_back([&] {
                    threads::LowerPriority();
                    work();
                });
        } catch (const std::system_error&) {
            // No more threads: the ones started and this one share the rest.
        }
        if (faces) text::Warm(*faces);
        for (const TextJob& label : *ahead) text::RenderAhead(label);
        work();
        for (auto& t : started) t.join();
        Engine::PostToMainThread([jobs] { HandOver(*jobs); });
    };
    try {
        s.worker = std::thread([decode] {
            threads::LowerPriority();
            decode();
        });
    } catch (const std::system_error&) {
        decode();  // a platform without threads (a browser page) decodes them now
    }
}

void ScenePreparation::Wait() {
    auto& s = S();
    if (s.worker.joinable()) s.worker.join();
}

void ScenePreparation::FinishFor(const std::vector<const Texture*>& textures) {
    auto& s = S();
    if (!s.jobs) return;
    bool wanted = false;
    for (const Job& job : *s.jobs) {
        auto texture = job.texture.lock();
        if (!texture && !job.file.empty() && Resources::IsLoaded<Sprite>(job.path))
            if (auto sprite = Resources::Load<Sprite>(job.path)) texture = sprite->texture;
        if (texture && std::find(textures.begin(), textures.end(), texture.get()) != textures.end()) wanted = true;
    }
    if (!wanted) return;
    Finish();
}

void ScenePreparation::Finish() {
    auto& s = S();
    if (!s.jobs) return;
    // Waiting, this thread decodes what the workers have not taken yet.
    if (s.next) DecodeRest(*s.jobs, *s.next);
    Wait();
    HandOver(*s.jobs);
    s.jobs.reset();
    s.next.reset();
}

}  // namespace engine
