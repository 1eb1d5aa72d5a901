// The aggregation ad SDK wrappers and the cross-promotion and ad-tracking interfaces: their fixed
// results, their receivers made once, and every result message, good or malformed, sent by name
// to its receiver as the native side sends it.
#include <gtest/gtest.h>

#include <set>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "sdk/ads/AdTrackInvoker.h"
#include "sdk/ads/AggregationBannerAd.h"
#include "sdk/ads/AggregationInterstitialAd.h"
#include "sdk/ads/AggregationMessage.h"
#include "sdk/ads/AggregationNativeAd.h"
#include "sdk/ads/AggregationVideoAd.h"
#include "sdk/ads/CrossPromoteAd.h"
#include "tests/support/EngineFixture.h"

using namespace AggregationAdsSDK;

namespace {

int ObjectsNamed(const char* name) {
    std::set<engine::Scene*> scenes;
    for (auto* scene : engine::SceneManager::LoadedScenes()) scenes.insert(scene);
    scenes.insert(engine::SceneManager::PersistentScene());
    int n = 0;
    for (auto* scene : scenes)
        if (scene)
            for (auto& o : scene->roots())
                if (o->name() == name && !o->IsDestroyed()) ++n;
    return n;
}

class AdWrappersTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ListenToAll();
    }
    void TearDown() override {
        AggregationBannerAd::bannerAdLoadSuccessListener = nullptr;
        AggregationBannerAd::bannerAdLoadFailListener = nullptr;
        AggregationBannerAd::bannerAdDidPresentListener = nullptr;
        AggregationBannerAd::bannerAdDidClickedListener = nullptr;
        AggregationBannerAd::bannerAdDidDismissListener = nullptr;
        AggregationInterstitialAd::AdInterstitialListener = nullptr;
        AggregationInterstitialAd::InterstitialAdLoadFailListener = nullptr;
        AggregationInterstitialAd::InterstitialAdShowFailListener = nullptr;
        AggregationInterstitialAd::InterstitialAdDidPresentListener = nullptr;
        AggregationInterstitialAd::InterstitialAdDidDismissListener = nullptr;
        AggregationVideoAd::videoAdListener = nullptr;
        AggregationVideoAd::videoAdErrorMsgListener = nullptr;
        EngineTest::TearDown();
    }
    // Every listener writes "listener(field|field...)".
    void ListenToAll() {
        auto two = [this](const char* name) {
            return [this, name](const std::string& a, const std::string& b) { heard.push_back(Join(name, {a, b})); };
        };
        auto three = [this](const char* name) {
            return [this, name](const std::string& a, const std::string& b, const std::string& c) {
                heard.push_back(Join(name, {a, b, c}));
            };
        };
        AggregationBannerAd::SetBannerAdLoadSuccessListener(two("loaded"));
        AggregationBannerAd::SetBannerAdLoadFailListener(three("loadFail"));
        AggregationBannerAd::SetBannerAdDidPresentListener(two("present"));
        AggregationBannerAd::SetBannerAdDidClickedListener(two("clicked"));
        AggregationBannerAd::SetBannerAdDidDismissListener(two("dismiss"));
        AggregationInterstitialAd::SetInterstitialListener(two("inst"));
        AggregationInterstitialAd::InitReceiver();
        AggregationInterstitialAd::InterstitialAdLoadFailListener = three("instLoadFail");
        AggregationInterstitialAd::InterstitialAdShowFailListener = three("instShowFail");
        AggregationInterstitialAd::InterstitialAdDidPresentListener = two("instPresent");
        AggregationInterstitialAd::InterstitialAdDidDismissListener = two("instDismiss");
        AggregationVideoAd::SetVideoAdListener(two("video"));
        AggregationVideoAd::SetVideoAdErrorMsgListener(
            [this](const std::string& msg) { heard.push_back(Join("videoError", {msg})); });
    }
    static std::string Join(const char* name, std::initializer_list<std::string> fields) {
        std::string s = std::string(name) + "(";
        bool first = true;
        for (auto& f : fields) s += (first ? "" : "|") + f, first = false;
        return s + ")";
    }
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(AdWrappersTest, ResultMessagesReachTheirListenersAndMalformedOnesAreLoggedAndDropped) {
    struct Case {
        const char* object;
        const char* method;
        std::string message;
        const char* heard;  // "" for dropped
    } cases[] = {
        {"AggregationBannerAd", "SetBannerAdLoadSuccessCallback", "b1<&&>plat", "loaded(b1|plat)"},
        {"AggregationBannerAd", "SetBannerAdLoadSuccessCallback", "b1<&&>plat<&&>more", "loaded(b1|plat)"},
        {"AggregationBannerAd", "SetBannerAdLoadSuccessCallback", "<&&>", "loaded(|)"},
        {"AggregationBannerAd", "SetBannerAdLoadSuccessCallback", "b1", ""},
        {"AggregationBannerAd", "SetBannerAdLoadSuccessCallback", "", ""},
        {"AggregationBannerAd", "SetBannerAdLoadFailCallback", "b1<&&>plat<&&>timeout", "loadFail(b1|plat|timeout)"},
        {"AggregationBannerAd", "SetBannerAdLoadFailCallback", "b1<&&>plat", ""},
        {"AggregationBannerAd", "SetBannerAdDidPresentCallback", "b2<&&>p", "present(b2|p)"},
        {"AggregationBannerAd", "SetBannerAdDidClickedCallback", "b2<&&>p", "clicked(b2|p)"},
        {"AggregationBannerAd", "SetBannerAdDidDismissCallback", "b2<&&>p", "dismiss(b2|p)"},
        {"AggregationBannerAd", "SetBannerAdDidDismissCallback", "b2,p", ""},
        {"AggregationInterstitialAd", "SetCallback", "AggregationInterstitialPresentScreen,b3",
         "inst(AggregationInterstitialPresentScreen|b3)"},
        {"AggregationInterstitialAd", "SetCallback", "AggregationInterstitialDismissScreen", ""},
        {"AggregationInterstitialAd", "SetCallback", "x<&&>b3", ""},
        {"AggregationInterstitialAd", "SetLoadFailCallback", "b3<&&>p<&&>no fill", "instLoadFail(b3|p|no fill)"},
        {"AggregationInterstitialAd", "SetLoadFailCallback", "b3<&&>p", ""},
        {"AggregationInterstitialAd", "SetShowFailCallback", "b3<&&>p<&&>e", "instShowFail(b3|p|e)"},
        {"AggregationInterstitialAd", "SetDidPresentCallback", "b3<&&>p", "instPresent(b3|p)"},
        {"AggregationInterstitialAd", "SetDidDismissCallback", "b3<&&>p", "instDismiss(b3|p)"},
        {"AggregationInterstitialAd", "SetDidDismissCallback", "b3", ""},
        {"AggregationVideoAd", "SetCallback", "AggregationVideoAdCanSendReward,b4",
         "video(AggregationVideoAdCanSendReward|b4)"},
        {"AggregationVideoAd", "SetCallback", "PlayVideoAdError,b4,extra", "video(PlayVideoAdError|b4)"},
        {"AggregationVideoAd", "SetCallback", "AggregationVideoAdCannotSendReward", ""},
        {"AggregationVideoAd", "SetErrorMsgCallback", "a,b<&&>c", "videoError(a,b<&&>c)"},
        {"AggregationVideoAd", "SetErrorMsgCallback", "", "videoError()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " \"" + c.message + "\"");
        heard.clear();
        engine::logging::ClearCaptured();
        engine::Engine::SendNativeMessage(c.object, c.method, c.message);
        Frames(1);
        if (*c.heard) {
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0], c.heard);
            EXPECT_FALSE(engine::logging::Contains("dropped"));
        } else {
            EXPECT_TRUE(heard.empty());
            EXPECT_TRUE(engine::logging::Contains(std::string("[") + c.object + "]" + c.method + " dropped"));
        }
        EXPECT_FALSE(engine::logging::Contains("SendMessage:")) << "the receiver and its method exist";
    }
}

TEST_F(AdWrappersTest, WithoutAListenerAMessageIsDroppedSilently) {
    AggregationBannerAd::SetBannerAdLoadFailListener(nullptr);
    AggregationVideoAd::SetVideoAdListener(nullptr);
    for (const char* message : {"b<&&>p<&&>e", "b"})
        engine::Engine::SendNativeMessage("AggregationBannerAd", "SetBannerAdLoadFailCallback", message);
    engine::Engine::SendNativeMessage("AggregationVideoAd", "SetCallback", "x");
    Frames(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(engine::logging::Contains("dropped"));
}

TEST_F(AdWrappersTest, OperationsWriteTheirLinesAndAnswerNeutrally) {
    engine::logging::ClearCaptured();
    AggregationBannerAd::InitSDK("key", {"a", "b"});
    AggregationBannerAd::LoadAndShow("a");
    EXPECT_EQ(AggregationBannerAd::GetCurrentSDKVersion(), "");
    AggregationBannerAd::ValidateIntergration();
    AggregationBannerAd::SetLogLevel(AggregationBannerAdLogLevel::LOG_DEBUG);
    AggregationInterstitialAd::InitSDK("key");
    AggregationInterstitialAd::ValidateIntergration();
    EXPECT_FALSE(AggregationInterstitialAd::IsAvailable("a"));
    AggregationInterstitialAd::SetLogLevel("LOG_INFO");
    AggregationInterstitialAd::SetGameVersion("1.0");
    AggregationVideoAd::InitSDK("key", {});
    AggregationVideoAd::SetDebug(true);
    AggregationVideoAd::SetWriteLogFile(false);
    AggregationVideoAd::Show("v");
    EXPECT_FALSE(AggregationVideoAd::IsAvailable("v"));
    AggregationVideoAd::ValidateIntergration();
    AggregationNativeAd::ValidateIntergration();
    EXPECT_EQ(AggregationNativeAd::GetCurrentSDKVersion(), "");
    AggregationNativeAd::SetLogLevel("LOG_ERROR");
    EXPECT_FALSE(AggregationNativeAd::ReportNativeAdClose("n"));
    EXPECT_FALSE(AggregationNativeAd::ReportNativeAdShow("n", {"0", "0"}, NativeAdDetailsInfo{true}));
    const std::vector<std::string> expected{
        "AggregationBannerAd:InitSDK",
        "AggregationBannerAd:LoadAndShow",
        "AggregationBannerAd:GetCurrentSDKVersion",
        "AggregationBannerAd:ValidateIntergration",
        "AggregationBannerAd:SetLogLevel",
        "Version of the runtime: " + engine::Application::version(),
        "AggregationInterstitialAd:ValidateIntergration",
        "AggregationInterstitialAd:IsAvailable",
        "AggregationInterstitialAd:SetLogLevel",
        "AggregationInterstitialAd:SetGameVersion",
        "AggregationVideoAd:InitSDK",
        "AggregationVideoAd:SetDebug:True",
        "AggregationVideoAd:SetWriteLogFile:False",
        "AggregationVideoAd:Show",
        "AggregationVideoAd:IsAvailable",
        "AggregationVideoAd:ValidateIntergration",
        "AggregationNativeAd:ValidateIntergration",
        "AggregationNativeAd:GetCurrentSDKVersion",
        "AggregationNativeAd:SetLogLevel",
    };
    std::vector<std::string> lines;
    for (auto& line : engine::logging::Captured()) lines.push_back(line.text);
    EXPECT_EQ(lines, expected);

    auto demo = AggregationNativeAd::GetNativeAdData("whatever");
    EXPECT_EQ(demo.blockid, "demo_blockid");
    EXPECT_EQ(demo.adName, "demo_adName");
    EXPECT_EQ(demo.title, "demo_title");
    EXPECT_EQ(demo.iconLocalURL, "");
    EXPECT_EQ(demo.mainfigureLocalImgUrls, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(demo.descriptionText, "demo_descriptionText");
    EXPECT_EQ(demo.rating, 5);
    EXPECT_EQ(demo.actionLanguageText, "立即安装");
}

TEST_F(AdWrappersTest, EachReceiverIsMadeOnceAndOutlivesSceneLoads) {
    AggregationBannerAd::ValidateIntergration();
    AggregationBannerAd::SetDebug(true);
    AggregationNativeAd::SetIsCanClick("n", true);
    AggregationNativeAd::ReportNativeAdClick("n");
    Ads::CrossPromoteAd::InitReceiver();
    Ads::CrossPromoteAd::InitReceiver();
    Ads::AdTrackInvoker::InitReceiver();
    Ads::AdTrackInvoker::InitReceiver();
    engine::SceneManager::ResetToEmpty("Another");
    Frames(1);
    for (const char* name : {"AggregationBannerAd", "AggregationInterstitialAd", "AggregationVideoAd",
                             "AggregationNativeAd", "CrossPromoteAd", "AdTrackManager"})
        EXPECT_EQ(ObjectsNamed(name), 1) << name;
    EXPECT_NE(Ads::CrossPromoteAd::Receiver(), nullptr);
    EXPECT_NE(Ads::AdTrackInvoker::Receiver(), nullptr);
}

TEST_F(AdWrappersTest, CrossPromotionAnswersReadyWithDemonstrationData) {
    using Ads::CrossPromoteAd;
    engine::logging::ClearCaptured();
    for (const char* blockid : {"", "list-1"}) {
        EXPECT_TRUE(CrossPromoteAd::IsCustomAdReady(blockid));
        auto data = CrossPromoteAd::GetCustomAdData(blockid);
        EXPECT_EQ(data.title, "demo title");
        EXPECT_EQ(data.descriptionText, "demo desc");
        EXPECT_EQ(data.iconURL, "");
        EXPECT_EQ(data.iconLocalURL, "");
        EXPECT_EQ(data.blockid, blockid);
    }
    EXPECT_TRUE(CrossPromoteAd::IsWindowAdReady());
    for (const char* t :
         {Ads::CrossPromoteAdBannerTemplate::Template1, Ads::CrossPromoteAdBannerTemplate::Template4, "unknown"}) {
        auto size = CrossPromoteAd::GetSizeForTemplate(t);
        EXPECT_EQ(size.x, 0);
        EXPECT_EQ(size.y, 0);
    }
    CrossPromoteAd::ShowCustomAd("b", Ads::CrossPromoteAdBannerTemplate::Template2,
                                 Ads::TemplateAdPosition::BOTTOM_RIGHT, {{"k", "v"}});
    CrossPromoteAd::ShowCustomAd("b", "TEMPLATE3", {1, 2}, {3, 4}, {});
    Ads::AdTrackInvoker::ReportOpenTrack("key");
    Ads::AdTrackInvoker::ReportLoginTrack("key");
    EXPECT_EQ(ObjectsNamed("CrossPromoteAd"), 0) << "only InitReceiver makes the receiver";
    EXPECT_EQ(ObjectsNamed("AdTrackManager"), 0);
    const int grid[] = {Ads::TemplateAdPosition::TOP_LEFT,      Ads::TemplateAdPosition::TOP_CENTER,
                        Ads::TemplateAdPosition::TOP_RIGHT,     Ads::TemplateAdPosition::MIDDLE_LEFT,
                        Ads::TemplateAdPosition::MIDDLE_CENTER, Ads::TemplateAdPosition::MIDDLE_RIGHT,
                        Ads::TemplateAdPosition::BOTTOM_LEFT,   Ads::TemplateAdPosition::BOTTOM_CENTER,
                        Ads::TemplateAdPosition::BOTTOM_RIGHT};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(grid[i], i + 1);
}
