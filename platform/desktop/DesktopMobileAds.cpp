/*
 * Plays the part of an ad network for the engine: ads take loads and shows on the main thread, and
 * the outcomes come back as events from one Worker thread. A load queues a job that decides its
 * result from the current behaviour, marks the ad loaded and raises the event; a show gives
 * AdSurface callbacks that queue further events. Core holds what they share, and ads own a part of
 * it, so it can outlive the client. An ad's mutex guards its subscribers and state and is released
 * before handlers run. Initialize has to come before a load finishes, or that load fails.
 */
#include "platform/desktop/DesktopMobileAds.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/desktop/AdSurface.h"

namespace platform {
namespace {

using engine::AdEvents;
using engine::AdPosition;
using engine::AdRequest;
using engine::AdSize;

const char* SizeName(AdSize size) {
    switch (size) {
        case AdSize::Banner:
            return "banner";
        case AdSize::SmartBanner:
            return "smart banner";
        case AdSize::MediumRectangle:
            return "medium rectangle";
    }
    return "banner";
}

// Steady time, so a change of the system's date neither hastens nor delays a job in the free
// pacing.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The thread that raises the client's events. Jobs run in the order of their due times (equal
// times in the order they came). Paced by the engine's clock, a job runs once the main thread has
// reached its due time (RunDue); free, once the wall clock has.
class Worker {
public:
    explicit Worker(AdPacing pacing) : pacing_(pacing) {}
    ~Worker() { Stop(); }

    // Main thread: JOB runs DELAY seconds from now.
    void Submit(double delay, std::function<void()> job) {
        // Due times are absolute seconds on the clock of the pacing: with the engine's clock at
        // 10.0 a delay of 2 gives 12.0, and the job waits for a RunDue with a time of at least
        // 12.0.
        const double base = pacing_ == AdPacing::Free ? WallSeconds() : engine::Time::unscaledTime();
        std::lock_guard lock(mutex_);
        // After Stop a job is dropped without a word, so ads left over from a replaced client get
        // no more events.
        if (stopped_) return;
        // A multimap puts an equal key after those already there, which keeps an opening event
        // ahead of the closed event queued right after it.
        jobs_.emplace(base + delay, std::move(job));
        // The thread starts with the first job, so installing a client during static
        // initialization starts none.
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        wake_.notify_one();
    }

    // Main thread, paced: lets every job due by NOW run, and waits until they have.
    void RunDue(double now) {
        if (pacing_ != AdPacing::EngineClock) return;
        std::unique_lock lock(mutex_);
        now_ = now;
        if (!HasDue()) return;
        wake_.notify_one();
        // A job is taken out of jobs_ before it runs, so busy_ must be checked as well as the
        // queue. The main thread stands still here: a handler that waited for it would never
        // return, and jobs the handlers queue for no later than NOW are waited for too.
        idle_.wait(lock, [this] { return stopped_ || (!busy_ && !HasDue()); });
    }

    // Ends the thread; jobs not yet run never run.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
            jobs_.clear();
            wake_.notify_all();
            idle_.notify_all();
        }
        if (!thread_.joinable()) return;
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();
        else
            thread_.join();
    }

private:
    bool HasDue() const {
        if (jobs_.empty()) return false;
        return pacing_ == AdPacing::Free ? jobs_.begin()->first <= WallSeconds() : jobs_.begin()->first <= now_;
    }

    void Loop() {
        std::unique_lock lock(mutex_);
        while (!stopped_) {
            if (!HasDue()) {
                // Free with a job pending, the sleep ends by itself at that job's due time;
                // otherwise it lasts until a notification. Either way the loop tests again, since
                // a wake-up may be spurious or bring an earlier job.
                if (pacing_ == AdPacing::Free && !jobs_.empty()) {
                    const auto wait = std::chrono::duration<double>(jobs_.begin()->first - WallSeconds());
                    wake_.wait_for(lock, wait);
                } else {
                    wake_.wait(lock);
                }
                continue;
            }
            auto job = std::move(jobs_.begin()->second);
            jobs_.erase(jobs_.begin());
            busy_ = true;
            // The job runs without the lock, because a handler it calls may start a load that goes
            // back into Submit.
            lock.unlock();
            job();
            lock.lock();
            busy_ = false;
            if (!HasDue()) idle_.notify_all();
        }
    }

    const AdPacing pacing_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::multimap<double, std::function<void()>> jobs_;
    double now_ = 0;
    bool busy_ = false;
    bool stopped_ = false;
    std::thread thread_;
};

class FullScreenAd;

}  // namespace

// What the client and its ads share.
struct DesktopMobileAds::Core {
    explicit Core(AdPacing pacing) : worker(pacing) {}
    Worker worker;
    std::atomic<AdBehaviour> behaviour{AdSurface::Behaviour()};
    std::atomic<bool> initialized{false};
    std::atomic<int> loads{0};
    std::string appId;                      // main thread
    std::weak_ptr<const void> shownBanner;  // main thread
    std::mutex adsMutex;
    std::vector<std::weak_ptr<FullScreenAd>> fullScreenAds;

    // The outcome of a load finishing now, decided on the worker: none when it is filled.
    std::optional<std::string> LoadError() const {
        // Checked when the load finishes, not when it is asked for: an Initialize that comes in
        // between still lets it fill.
        if (!initialized) return "the client is not initialized";
        switch (behaviour.load()) {
            case AdBehaviour::Fail:
                return "network error";
            case AdBehaviour::NoFill:
                return "no fill";
            case AdBehaviour::Succeed:
            case AdBehaviour::Slow:
                break;
        }
        return std::nullopt;
    }
    // Read when the load starts, while LoadError reads the behaviour at its end: a slow load begun
    // before a switch to Fail takes its full delay and then fails.
    double LoadDelay() const { return behaviour.load() == AdBehaviour::Slow ? AdSurface::kSlowLoadSeconds : 0; }
};

namespace {

using Core = DesktopMobileAds::Core;

// One ad object: its subscribers and its state, shared by the main thread and the worker.
class DesktopAd {
public:
    DesktopAd(std::shared_ptr<Core> core, std::string kind, std::string unitId)
        : core_(std::move(core)), kind_(std::move(kind)), unitId_(std::move(unitId)) {}
    virtual ~DesktopAd() = default;

    void AddSubscriber(AdEvents events) {
        std::lock_guard lock(mutex_);
        subscribers_.push_back(std::move(events));
    }

protected:
    // Worker: runs the handlers of EVENT, unless the ad has been destroyed.
    template <class... A>
    void Raise(std::function<void(A...)> AdEvents::*event, const A&... args) {
        // Handlers are called from a copy and without mutex_, so one of them may subscribe or load
        // again on the same ad; a subscriber added meanwhile misses this event.
        std::vector<AdEvents> subscribers;
        {
            std::lock_guard lock(mutex_);
            if (destroyed_) return;
            subscribers = subscribers_;
        }
        for (const AdEvents& s : subscribers)
            if (s.*event) (s.*event)(args...);
    }

    // Main: starts a load that finishes on the worker; a newer load or a destroy cancels it.
    void StartLoad(const std::string& unitId, std::function<void()> filled) {
        int generation = 0;
        {
            std::lock_guard lock(mutex_);
            if (destroyed_) return;
            // Each load takes a new number, and its job compares it on finishing. Two quick loads
            // get 1 and 2: the first job finds 2 in generation_ and returns without an event, the
            // second reports.
            generation = ++generation_;
            loaded_ = false;
        }
        // Counts cancelled and failed loads too, but not one asked of a destroyed ad.
        ++core_->loads;
        engine::Log("[MobileAds]load " + kind_ + " " + unitId);
        core_->worker.Submit(core_->LoadDelay(), [this, keep = Keep(), generation, unitId, filled] {
            {
                std::lock_guard lock(mutex_);
                if (destroyed_ || generation != generation_) return;
            }
            if (auto error = core_->LoadError()) {
                engine::Log("[MobileAds]" + kind_ + " " + unitId + " failed to load: " + *error);
                Raise<const std::string&>(&AdEvents::failedToLoad, *error);
                return;
            }
            {
                std::lock_guard lock(mutex_);
                // Set before the event is raised, so that a loaded handler can show the ad at
                // once.
                loaded_ = true;
            }
            if (filled) filled();
            Raise(&AdEvents::loaded);
        });
    }

    void RaiseLater(std::function<void()> AdEvents::*event) {
        core_->worker.Submit(0, [this, keep = Keep(), event] { Raise(event); });
    }

    // Final: nothing sets destroyed_ back. From then on loads are refused, pending ones end
    // silently and Raise calls nobody.
    void MarkDestroyed() {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
        loaded_ = false;
    }

    // Keeps the object alive while a job of it waits on the worker.
    virtual std::shared_ptr<const void> Keep() = 0;

    std::shared_ptr<Core> core_;
    const std::string kind_;
    const std::string unitId_;
    mutable std::mutex mutex_;
    std::vector<AdEvents> subscribers_;
    int generation_ = 0;
    bool loaded_ = false;
    bool destroyed_ = false;
};

// An interstitial or the rewarded video: loaded ahead, shown full-window once.
class FullScreenAd : public DesktopAd, public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::shared_ptr<Core> core, AdKind kind, std::string unitId)
        : DesktopAd(std::move(core), kind == AdKind::Video ? "rewarded video" : "interstitial", std::move(unitId)),
          surfaceKind_(kind) {}

    void Load(const std::string& unitId) { StartLoad(unitId, nullptr); }

    bool IsLoadedNow() const {
        std::lock_guard lock(mutex_);
        return loaded_ && !destroyed_;
    }

    void ShowNow() {
        {
            std::lock_guard lock(mutex_);
            if (!loaded_ || destroyed_) {
                engine::LogWarning("[MobileAds]show " + kind_ + " with none loaded");
                return;
            }
            // The loaded ad is spent before Open is tried, since one load allows one show; a
            // refusal by Open puts it back below.
            loaded_ = false;
        }
        AdSurface::Callbacks events;
        events.presented = [this, keep = Keep()] { RaiseLater(&AdEvents::opening); };
        events.closed = [this, keep = Keep()] { RaiseLater(&AdEvents::closed); };
        if (!AdSurface::Open(surfaceKind_, DesktopMobileAds::kNetworkName, 0, std::move(events))) {
            engine::LogWarning("[MobileAds]another ad is on screen; the " + kind_ + " stays loaded");
            std::lock_guard lock(mutex_);
            loaded_ = true;
        }
    }

    // The network has lost what it had loaded.
    void Expire() {
        std::lock_guard lock(mutex_);
        loaded_ = false;
    }

    void DestroyNow() { MarkDestroyed(); }

protected:
    std::shared_ptr<const void> Keep() override { return shared_from_this(); }

private:
    const AdKind surfaceKind_;
};

// The game's handle to an interstitial. It is apart from FullScreenAd because queued jobs share
// that object: dropping the handle destroys the ad at once, while the jobs still have an object to
// look at and find it destroyed.
class DesktopInterstitial : public engine::InterstitialAd {
public:
    explicit DesktopInterstitial(std::shared_ptr<FullScreenAd> ad, std::string unitId)
        : ad_(std::move(ad)), unitId_(std::move(unitId)) {}
    void Subscribe(AdEvents events) override { ad_->AddSubscriber(std::move(events)); }
    void Load(const AdRequest&) override { ad_->Load(unitId_); }
    bool IsLoaded() const override { return ad_->IsLoadedNow(); }
    void Show() override { ad_->ShowNow(); }
    void Destroy() override { ad_->DestroyNow(); }
    ~DesktopInterstitial() override { ad_->DestroyNow(); }

private:
    std::shared_ptr<FullScreenAd> ad_;
    std::string unitId_;
};

class DesktopRewardedVideo : public engine::RewardedVideoAd {
public:
    explicit DesktopRewardedVideo(std::shared_ptr<FullScreenAd> ad) : ad_(std::move(ad)) {}
    void Subscribe(AdEvents events) override { ad_->AddSubscriber(std::move(events)); }
    void Load(const AdRequest&, const std::string& unitId) override { ad_->Load(unitId); }
    bool IsLoaded() const override { return ad_->IsLoadedNow(); }
    void Show() override { ad_->ShowNow(); }

private:
    std::shared_ptr<FullScreenAd> ad_;
};

class DesktopBanner : public DesktopAd, public engine::BannerView, public std::enable_shared_from_this<DesktopBanner> {
public:
    DesktopBanner(std::shared_ptr<Core> core, std::string unitId, AdSize size, AdPosition position)
        : DesktopAd(std::move(core), std::string(SizeName(size)), std::move(unitId)), position_(position) {
        AdSurface::ExpectBanner(DesktopMobileAds::kNetworkName);
    }

    void Subscribe(AdEvents events) override { AddSubscriber(std::move(events)); }

    // A filled banner is put on screen by the main thread before its loaded event is raised.
    void Load(const AdRequest&) override {
        StartLoad(unitId_, [this, keep = Keep()] {
            // The filled function runs on the worker, but shownBanner belongs to the main thread,
            // so the display is posted there.
            engine::Engine::PostToMainThread([self = shared_from_this()] { self->Display(); });
        });
    }

    void Destroy() override {
        MarkDestroyed();
        // Another banner may have taken the strip since; only the one shown last may hide it.
        if (core_->shownBanner.lock().get() == Keep().get()) {
            AdSurface::HideBanner();
            core_->shownBanner.reset();
        }
    }

protected:
    std::shared_ptr<const void> Keep() override { return shared_from_this(); }

private:
    void Display() {
        {
            std::lock_guard lock(mutex_);
            // Between the post and this call the banner may have been destroyed, or a newer load
            // may have cleared loaded_.
            if (destroyed_ || !loaded_) return;
        }
        AdSurface::SetBannerTop(position_ == AdPosition::Top);
        // A tap opens the ad's page and comes back from it.
        AdSurface::ShowBanner(DesktopMobileAds::kNetworkName, [weak = weak_from_this()] {
            if (auto self = weak.lock()) {
                self->RaiseLater(&AdEvents::opening);
                self->RaiseLater(&AdEvents::closed);
            }
        });
        core_->shownBanner = Keep();
    }

    const AdPosition position_;
};

// A local static is made on first use, so Install can run during static initialization whatever
// the order.
std::shared_ptr<DesktopMobileAds>& InstalledClient() {
    static std::shared_ptr<DesktopMobileAds> client;
    return client;
}

}  // namespace

DesktopMobileAds::DesktopMobileAds(AdPacing pacing) : core_(std::make_shared<Core>(pacing)) {}

DesktopMobileAds::~DesktopMobileAds() {
    core_->worker.Stop();
}

std::shared_ptr<DesktopMobileAds> DesktopMobileAds::Install(AdPacing pacing) {
    // The frame hook and the behaviour listener are added once per process and look up the
    // installed client on each call, so a later Install has them serve the new client without
    // adding a second pair.
    static const bool once = [] {
        engine::Engine::AddSystem(engine::FramePhase::Messages, [] {
            if (auto& client = InstalledClient()) client->core_->worker.RunDue(engine::Time::unscaledTime());
        });
        AdSurface::AddBehaviourListener([](AdBehaviour behaviour) {
            auto& client = InstalledClient();
            if (!client) return;
            client->core_->behaviour = behaviour;
            if (behaviour != AdBehaviour::Fail && behaviour != AdBehaviour::NoFill) return;
            std::lock_guard lock(client->core_->adsMutex);
            for (auto& weak : client->core_->fullScreenAds)
                if (auto ad = weak.lock()) ad->Expire();
        });
        return true;
    }();
    (void)once;
    auto& installed = InstalledClient();
    if (installed) {
        // The old client can live on through pointers held elsewhere, so its worker is stopped
        // here and not left to the destructor.
        installed->core_->worker.Stop();
        if (installed->core_->shownBanner.lock()) AdSurface::HideBanner();
    }
    auto client = std::make_shared<DesktopMobileAds>(pacing);
    installed = client;
    engine::MobileAds::SetClient(client);
    return client;
}

DesktopMobileAds* DesktopMobileAds::Installed() {
    return InstalledClient().get();
}

void DesktopMobileAds::Initialize(const std::string& appId) {
    if (appId.empty()) {
        engine::LogError("[MobileAds]initialize without an app id");
        return;
    }
    if (core_->initialized && core_->appId == appId) return;
    core_->appId = appId;
    core_->initialized = true;
    engine::Log("[MobileAds]initialized with app id " + appId + ", ads " + AdSurface::BehaviourName(core_->behaviour));
}

std::shared_ptr<engine::BannerView> DesktopMobileAds::CreateBannerView(const std::string& unitId, AdSize size,
                                                                       AdPosition position) {
    return std::make_shared<DesktopBanner>(core_, unitId, size, position);
}

std::shared_ptr<engine::InterstitialAd> DesktopMobileAds::CreateInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<FullScreenAd>(core_, AdKind::Interstitial, unitId);
    {
        std::lock_guard lock(core_->adsMutex);
        // Interstitials come and go, so dead entries are cleared on each creation; otherwise the
        // list would only grow.
        std::erase_if(core_->fullScreenAds, [](auto& weak) { return weak.expired(); });
        core_->fullScreenAds.push_back(ad);
    }
    return std::make_shared<DesktopInterstitial>(ad, unitId);
}

std::shared_ptr<engine::RewardedVideoAd> DesktopMobileAds::RewardedVideo() {
    // Made on first use and then the same object for every caller, so its subscribers add up and a
    // new load cancels the one before, whatever its unit.
    if (!rewardedVideo_) {
        auto ad = std::make_shared<FullScreenAd>(core_, AdKind::Video, "");
        {
            std::lock_guard lock(core_->adsMutex);
            core_->fullScreenAds.push_back(ad);
        }
        rewardedVideo_ = std::make_shared<DesktopRewardedVideo>(ad);
    }
    return rewardedVideo_;
}

bool DesktopMobileAds::IsInitialized() const {
    return core_->initialized;
}
const std::string& DesktopMobileAds::appId() const {
    return core_->appId;
}
int DesktopMobileAds::LoadCount() const {
    return core_->loads;
}

namespace {
[[maybe_unused]] const bool kInstalled = (DesktopMobileAds::Install(), true);
}  // namespace

}  // namespace platform
