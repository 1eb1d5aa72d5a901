#include "engine/ScenePreparation.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace engine {
namespace {

struct Job {
    std::weak_ptr<Texture> texture;
    std::vector<std::uint8_t> encoded;
    int width, height;
    std::vector<std::uint8_t> pixels;
    bool ok = false;
};

struct State {
    std::map<std::string, std::function<std::vector<std::string>()>> hints;
    std::function<std::string(const std::string&)> mapper;
    std::thread worker;
    std::shared_ptr<std::vector<Job>> jobs;  // the last ones started
    ~State() {
        if (worker.joinable()) worker.join();
    }
};

State& S() {
    static State state;
    return state;
}

// Every picture path FILE's JSON names, and those of the prefabs it nests, each prefab once.
void CollectPictures(const std::string& file, std::set<std::string>& prefabs, std::set<std::string>& pictures) {
    auto text = Resources::LoadText(file);
    if (!text) return;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return;  // the loader reports it when the file is used
    std::vector<const nlohmann::json*> todo{&doc};
    while (!todo.empty()) {
        const nlohmann::json* j = todo.back();
        todo.pop_back();
        if (j->is_string()) {
            const std::string& v = j->get_ref<const std::string&>();
            if (v.rfind("Images/", 0) == 0) pictures.insert(v);
            if (v.rfind("Prefabs/", 0) == 0 && prefabs.insert(Resources::Fold(v)).second)
                CollectPictures(v, prefabs, pictures);
        } else if (j->is_structured()) {
            for (const auto& child : *j) todo.push_back(&child);
        }
    }
}

// A picture that failed is decoded (and reported) where it is used.
void HandOver(std::vector<Job>& jobs) {
    for (Job& job : jobs)
        if (auto texture = job.texture.lock(); texture && job.ok && !job.pixels.empty())
            texture->AdoptDecoded(std::move(job.pixels));
}

}  // namespace

void ScenePreparation::SetHint(const std::string& name, std::function<std::vector<std::string>()> hint) {
    S().hints[name] = std::move(hint);
}

void ScenePreparation::SetPictureMapper(std::function<std::string(const std::string&)> mapper) {
    S().mapper = std::move(mapper);
}

void ScenePreparation::Prepare(const std::string& name) {
    auto& s = S();
    std::set<std::string> prefabs, pictures;
    CollectPictures("Scenes/" + name, prefabs, pictures);
    if (auto hint = s.hints.find(name); hint != s.hints.end())
        for (const std::string& prefab : hint->second())
            if (prefabs.insert(Resources::Fold(prefab)).second) CollectPictures(prefab, prefabs, pictures);
    auto jobs = std::make_shared<std::vector<Job>>();
    for (const std::string& named : pictures) {
        const std::string path = s.mapper ? s.mapper(named) : named;
        if (!Resources::FindFile(path, {".png"})) continue;  // a sheet's folder, or a name that is not a picture
        auto sprite = Resources::Load<Sprite>(path);
        if (!sprite || !sprite->texture || sprite->texture->decoded()) continue;
        const Texture& t = *sprite->texture;
        jobs->push_back({sprite->texture, t.encoded(), t.width(), t.height(), {}, false});
    }
    if (jobs->empty()) return;
    Wait();
    s.jobs = jobs;
    s.worker = std::thread([jobs] {
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next++) < jobs->size();) {
                Job& job = (*jobs)[i];
                job.ok = Texture::DecodeBytes(job.encoded, job.width, job.height, job.pixels);
                job.encoded.clear();
            }
        };
        const std::size_t helpers =
            std::min<std::size_t>({jobs->size() - 1, std::max(1u, std::thread::hardware_concurrency() / 2), 3});
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
        work();
        for (auto& t : threads) t.join();
        Engine::PostToMainThread([jobs] { HandOver(*jobs); });
    });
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
        if (texture && std::find(textures.begin(), textures.end(), texture.get()) != textures.end()) wanted = true;
    }
    if (!wanted) return;
    Wait();
    HandOver(*s.jobs);
    s.jobs.reset();
}

}  // namespace engine
