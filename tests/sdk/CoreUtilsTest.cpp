// The core utilities over the native bridge, against the desktop's native classes: what each
// call returns, which failures fall back and which reach the caller.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "platform/desktop/AlertDialog.h"
#include "platform/desktop/AlertDialogView.h"
#include "sdk/core/LSCoreUtils.h"
#include "tests/sdk/SdkFixture.h"

using com::vettle::larkspurs::LSCoreUtils;

namespace {

// Fixture that points the engine's resource roots at a small package written for the test, so that
// the file calls see known contents. The roots are shared by the whole process, hence the copy
// taken before they are replaced and put back in TearDown.
class CoreUtilsTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        savedRoots = engine::Resources::Roots();
        // A package of our own: Package/ holds the package's files, Package/assets its assets.
        packageRoot = Path("assets-root");
        // This also makes Package and assets on the way. It must come first, since opening an
        // output stream does not create directories.
        std::filesystem::create_directories(packageRoot + "/Package/assets/sub");
        std::ofstream(packageRoot + "/Package/assets/TapdbConf.json") << R"({"channel":"desktop"})";
        // The explicit length keeps the zero byte in the middle; without it the string would end
        // after the first byte.
        std::ofstream(packageRoot + "/Package/assets/sub/data.bin") << std::string("\x01\x00\x02", 3);
        std::ofstream(packageRoot + "/Package/AndroidManifest.xml") << "<manifest/>";
        // Lies beside assets-root, two levels above Package/, which is where "../../secret.txt"
        // leads when resolved from there.
        std::ofstream(Path("secret.txt")) << "outside the package";
        engine::Resources::SetRoots({packageRoot});
    }
    void TearDown() override {
        engine::Resources::SetRoots(savedRoots);
        SdkTest::TearDown();
    }
    std::vector<std::string> savedRoots;
    std::string packageRoot;
};

}  // namespace

TEST_F(CoreUtilsTest, ThePackagesFilesAreRead) {
    EXPECT_EQ(LSCoreUtils::ReadTextFileFromAssets("TapdbConf.json"), R"({"channel":"desktop"})");
    EXPECT_EQ(LSCoreUtils::GetDataFromAssets("sub/data.bin"), (std::vector<std::uint8_t>{1, 0, 2}));
    auto manifest = LSCoreUtils::GetDataFromAPK("AndroidManifest.xml");
    EXPECT_EQ(std::string(manifest.begin(), manifest.end()), "<manifest/>");
    // The same file as above, now named from the package's root and therefore with the assets/
    // prefix. Its text {"channel":"desktop"} is 21 characters long.
    EXPECT_EQ(LSCoreUtils::GetDataFromAPK("assets/TapdbConf.json").size(), 21u);
}

TEST_F(CoreUtilsTest, MissingFilesAndNamesLeavingThePackageFail) {
    EXPECT_EQ(LSCoreUtils::ReadTextFileFromAssets("missing.json"), "") << "this call falls back";
    // Names with .. parts, an absolute path, an empty name and an empty path part. Some lead to
    // real files: from assets/, "sub/../../AndroidManifest.xml" resolves to the manifest, so it
    // must be refused for its form and not because nothing is found.
    for (const char* name : {"../../secret.txt", "/etc/passwd", "sub/../../AndroidManifest.xml", "", "sub//data.bin"}) {
        EXPECT_EQ(LSCoreUtils::ReadTextFileFromAssets(name), "") << name;
        EXPECT_THROW(LSCoreUtils::GetDataFromAssets(name), engine::NativeError) << name;
        EXPECT_THROW(LSCoreUtils::GetDataFromAPK(name), engine::NativeError) << name;
    }
}

TEST_F(CoreUtilsTest, DeviceAndApplicationFacts) {
    std::string id = LSCoreUtils::GetDeviceCRC();
    // Exactly eight lowercase hex digits, so a small value has to be padded with leading zeros.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}"))) << id;
    EXPECT_EQ(LSCoreUtils::GetDeviceCRC(), id) << "stable for this machine and user";
    EXPECT_EQ(LSCoreUtils::GetAppName(), engine::Application::productName());
    EXPECT_EQ(LSCoreUtils::GetAppVersion(), engine::Application::version());
#ifdef NDEBUG
    // The expected answer follows the build of this test, so the test and the native class must
    // agree on NDEBUG.
    EXPECT_FALSE(LSCoreUtils::IsDebugVersion());
#else
    EXPECT_TRUE(LSCoreUtils::IsDebugVersion());
#endif
    EXPECT_TRUE(LSCoreUtils::IsAppOnDevice(engine::Application::identifier()));
    EXPECT_FALSE(LSCoreUtils::IsAppOnDevice("com.example.other"));
    // Each of the two characters takes three bytes in UTF-8, so the six bytes encode to eight
    // characters without padding.
    EXPECT_EQ(LSCoreUtils::EncodeBase64("日本"), "5pel5pys");
    EXPECT_EQ(LSCoreUtils::DecodeBase64("5pel5pys"), "日本");
    // Spaces and "!" are outside the Base64 alphabet. Such input gives an empty string and no
    // exception.
    EXPECT_EQ(LSCoreUtils::DecodeBase64("not base64!"), "");
}

TEST_F(CoreUtilsTest, WithoutTheNativeSideEachCallFallsBackOrFails) {
    // With the native classes gone the calls fall into two groups: those with a neutral answer
    // return "", "unknown" or false, or do nothing, while the rest let NativeError reach the
    // caller.
    engine::NativeBridge::UnregisterClass(LSCoreUtils::JAVA_CLASS);
    engine::NativeBridge::UnregisterClass("com.vettle.lsjniutils.lscoreutils.apk.LSApkUtils");
    EXPECT_EQ(LSCoreUtils::ReadTextFileFromAssets("TapdbConf.json"), "");
    EXPECT_EQ(LSCoreUtils::EncodeBase64("x"), "");
    // "eA==" is valid Base64 for "x", so the empty result comes from the missing class and not
    // from bad input.
    EXPECT_EQ(LSCoreUtils::DecodeBase64("eA=="), "");
    EXPECT_EQ(LSCoreUtils::GetDeviceCRC(), "unknown");
    EXPECT_EQ(LSCoreUtils::GetAppName(), "unknown");
    EXPECT_EQ(LSCoreUtils::GetAppVersion(), "unknown");
    EXPECT_FALSE(LSCoreUtils::IsDebugVersion());
    EXPECT_NO_THROW(LSCoreUtils::ShowAlertDialog("t", "d"));
    EXPECT_THROW(LSCoreUtils::GetDataFromAssets("TapdbConf.json"), engine::NativeError);
    EXPECT_THROW(LSCoreUtils::GetDataFromAPK("AndroidManifest.xml"), engine::NativeError);
    EXPECT_THROW(LSCoreUtils::IsAppOnDevice("x"), engine::NativeError);
    EXPECT_THROW(LSCoreUtils::SocialShare("", "d", "u", ""), engine::NativeError);
    EXPECT_THROW(LSCoreUtils::ExecApplicationQuit(), engine::NativeError);

    // No activity: the calls that need one fail the same way.
    com::vettle::lsjniutils::lscoreutils::LSCoreUtils::Register();
    LSCoreUtils::ResetHandles();
    // A default-constructed object stands for having no activity. GetDeviceCRC below then shows
    // that the class itself is reachable again, so GetAppName's "unknown" is due to the activity
    // alone.
    engine::NativeBridge::SetCurrentActivity(engine::NativeObject());
    EXPECT_EQ(LSCoreUtils::GetAppName(), "unknown");
    EXPECT_NE(LSCoreUtils::GetDeviceCRC(), "unknown") << "it needs no activity";
}

TEST_F(CoreUtilsTest, SharingWritesTheTextAndPictureUnderShared) {
    EXPECT_EQ(LSCoreUtils::ShareText("", "Text", "u"), "Text u");
    // A non-empty title gets its own line in 【】 brackets; an empty one leaves out the line
    // altogether. Text and link are joined by one space.
    EXPECT_EQ(LSCoreUtils::ShareText("T", "Text", "u"), "【T】\nText u");
    std::ofstream(Path("shot.jpg")) << "jpeg bytes";
    LSCoreUtils::SocialShare("T", "Escaped!", "https://example.com/app", Path("shot.jpg"));
    std::ifstream text(Path("shared/share.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), "【T】\nEscaped! https://example.com/app");
    std::ifstream picture(Path("shared/shot.jpg"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(picture), {}), "jpeg bytes");
    // The text file is opened before the picture, and the picture keeps its own file name under
    // shared/.
    EXPECT_EQ(opened, (std::vector<std::string>{Path("shared/share.txt"), Path("shared/shot.jpg")}));

    opened.clear();
    LSCoreUtils::SocialShare("", "Only text", "u", Path("missing.jpg"));
    EXPECT_EQ(opened, (std::vector<std::string>{Path("shared/share.txt")})) << "a missing picture: the text alone";
}

TEST_F(CoreUtilsTest, AlertsQueueAndAreDismissedOneByOne) {
    LSCoreUtils::ShowAlertDialog("网络错误", "暂时无法显示广告，请稍后重试");
    LSCoreUtils::ShowAlertDialog("Second", "message");
    // An assertion, not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(platform::AlertDialogs::Current(), nullptr);
    EXPECT_EQ(platform::AlertDialogs::Current()->title, "网络错误");
    // The count includes the alert being shown, not just those waiting.
    EXPECT_EQ(platform::AlertDialogs::Count(), 2u);
    EXPECT_TRUE(engine::logging::Contains("[AlertDialog]网络错误: 暂时无法显示广告，请稍后重试"));
    EXPECT_FALSE(engine::logging::Contains("[AlertDialog]Second")) << "the second waits for the first";
    EXPECT_TRUE(platform::AlertDialogs::Dismiss());
    EXPECT_EQ(platform::AlertDialogs::Current()->title, "Second");
    // An alert is logged when it becomes the current one, so this line appears only after the
    // first has been dismissed.
    EXPECT_TRUE(engine::logging::Contains("[AlertDialog]Second: message"));
    EXPECT_TRUE(platform::AlertDialogs::Dismiss());
    // With nothing left, Dismiss reports false and the current alert stays null.
    EXPECT_FALSE(platform::AlertDialogs::Dismiss());
    EXPECT_EQ(platform::AlertDialogs::Current(), nullptr);
}

TEST_F(CoreUtilsTest, TheAlertIsAModalOverTheGame) {
    // A game button covering the screen, under its own canvas.
    auto* gameCanvas = engine::GameObject::Create("GameCanvas");
    gameCanvas->AddComponent<engine::Canvas>();
    auto* gameButton = engine::GameObject::Create("GameButton", gameCanvas->transform());
    // The button covers the point {20, 20} used below, so a tap there would count if nothing lay
    // above it.
    gameButton->transform()->sizeDelta = {640, 1136};
    gameButton->AddComponent<engine::Image>();
    int gameTaps = 0;
    gameButton->AddComponent<engine::Button>()->onClick.AddListener([&] { ++gameTaps; });
    Frames(1);

    LSCoreUtils::ShowAlertDialog("Title", "Message");
    LSCoreUtils::ShowAlertDialog("Next", "Second message");
    Frames(1);
    engine::Vec2 centre;
    // Finds the button as something a tap can hit, and stores in centre the point to tap.
    engine::GameObject* button = engine::Input::FindHittable(platform::CanvasAlertView::kButtonName, &centre);
    ASSERT_NE(button, nullptr) << "the dismiss button is on screen";
    EXPECT_EQ(engine::GameObject::Find("AlertTitle")->GetComponent<engine::Text>()->text, "Title");

    engine::Input::InjectTap({20, 20});  // the shade, away from the panel
    // Injected input is handled while frames run, so the counters are read only after them.
    Frames(2);
    EXPECT_EQ(gameTaps, 0) << "taps do not reach the game under the alert";
    // Tapping the shade is swallowed and does not dismiss the alert either; only the button does.
    EXPECT_EQ(platform::AlertDialogs::Count(), 2u);

    engine::Input::InjectTap(centre);
    Frames(2);
    EXPECT_EQ(platform::AlertDialogs::Count(), 1u);
    EXPECT_EQ(engine::GameObject::Find("AlertMessage")->GetComponent<engine::Text>()->text, "Second message");
    // The same point is used again, so the next alert must have its dismiss button in the same
    // place.
    engine::Input::InjectTap(centre);
    Frames(2);
    EXPECT_EQ(platform::AlertDialogs::Count(), 0u);
    EXPECT_EQ(engine::GameObject::Find(platform::CanvasAlertView::kRootName), nullptr) << "the modal is hidden";

    // The same point that was blocked before. Its reaching the button now shows that the alert,
    // and not the tap's position, kept the earlier count at 0.
    engine::Input::InjectTap({20, 20});
    Frames(2);
    EXPECT_EQ(gameTaps, 1) << "the game takes taps again";
}

TEST_F(CoreUtilsTest, QuitEndsTheApplication) {
    // Checked first, so that the flag seen below is known to come from the call.
    EXPECT_FALSE(engine::Application::isQuitting());
    LSCoreUtils::ExecApplicationQuit();
    EXPECT_TRUE(engine::Application::isQuitting());
}
