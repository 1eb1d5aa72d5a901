// The player aids' stores: the clue album's ring of pictures on disk and the aids' settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "game/aids/AidsBar.h"
#include "game/aids/AidSettings.h"
#include "game/aids/ClueAlbum.h"
#include "game/aids/PlayerAids.h"
#include "game/flow/Initializer.h"
#include "game/presentation/Sound.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RoomsFixture.h"

using namespace engine;

namespace {

// Checks the clue album and the aid settings against a real folder and the real preference store,
// and the camera button against the drawn game screen. Both fixtures point the application's data
// path at a temporary folder of their own and put the old path back afterwards. Album tests tell
// pictures apart by a number painted into one pixel, and the camera test compares the saved
// picture with captures taken with and without the interface.
class AidsTest : public testsupport::EngineTest {
protected:
    std::filesystem::path folder;
    // The data path and the language belong to the whole process, so they are saved here and put
    // back in TearDown for the tests that follow.
    std::string oldData, oldLanguage;
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's folders.
        // Clearing the folder first removes what an earlier process with the same id may have
        // left.
        folder = std::filesystem::temp_directory_path() / ("nr-aids-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        oldData = Application::persistentDataPath();
        oldLanguage = Application::systemLanguage();
        Application::SetPersistentDataPath(folder.string());
    }
    void TearDown() override {
        Application::SetPersistentDataPath(oldData);
        Application::SetSystemLanguage(oldLanguage);
        Initializer::SetLanguage(oldLanguage);
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }
    // A picture whose first pixel's red channel is its number, to tell pictures apart.
    static Texture Numbered(int n) {
        Texture t(4, 6);
        t.Fill({1, 1, 1, 1});
        // Dividing by 255 makes the number land on a whole step of an 8-bit channel, so it
        // survives saving and loading. It works for n from 0 to 255.
        t.SetPixel(0, 0, {float(n) / 255.0f, 0, 0, 1});
        return t;
    }
    static int NumberOf(const ClueAlbum::Picture& p) {
        auto t = ClueAlbum::Load(p);
        // Adding 0.5 rounds to the nearest number; plain truncation could turn 13.999 into 13
        // instead of 14. A picture that does not load gives -1, which no numbered picture can
        // give.
        return t ? int(t->GetPixel(0, 0).r * 255.0f + 0.5f) : -1;
    }
    static std::vector<int> Numbers() {
        std::vector<int> out;
        // Each picture is loaded again from its file, in list order, oldest first.
        for (const auto& p : ClueAlbum::Pictures()) out.push_back(NumberOf(p));
        return out;
    }
};

TEST_F(AidsTest, TheAlbumKeepsTheTwelveNewestAcrossARestartAndANewGameErasesIt) {
    // Fourteen pictures go into an album that holds twelve, so 1 and 2 are pushed out and 3 to 14
    // remain.
    for (int n = 1; n <= 14; ++n) ASSERT_TRUE(ClueAlbum::Add(Numbered(n)));
    // Nothing is held in memory: what a restarted game reads is what the folder holds.
    std::vector<int> expected;
    for (int n = 3; n <= 14; ++n) expected.push_back(n);
    EXPECT_EQ(Numbers(), expected);
    int files = 0;
    // Counts the picture files themselves: a picture pushed out of the list must lose its file
    // too, or there would be 14. Anything in the folder that is not a .png is left out of the
    // count.
    for (auto& e : std::filesystem::directory_iterator(folder / ClueAlbum::kFolder)) files += e.path().extension() == ".png";
    EXPECT_EQ(files, 12);

    ASSERT_TRUE(ClueAlbum::Remove(0));
    // After the removal eleven pictures are left at positions 0 to 10, so 11 is just past the end
    // and must be refused.
    EXPECT_FALSE(ClueAlbum::Remove(11));
    EXPECT_EQ(Numbers().front(), 4);
    ASSERT_TRUE(ClueAlbum::Add(Numbered(15)));
    EXPECT_EQ(Numbers().back(), 15);

    PlayerAids::StartOver(AidSettings::Read());
    EXPECT_TRUE(ClueAlbum::Pictures().empty());
    // The folder itself has to remain, since is_empty throws for a path that does not exist.
    EXPECT_TRUE(std::filesystem::is_empty(folder / ClueAlbum::kFolder));
}

TEST_F(AidsTest, ADamagedListIsSetAsideAndNoKeptPictureIsWrittenOver) {
    ASSERT_TRUE(ClueAlbum::Add(Numbered(1)));
    const auto index = folder / ClueAlbum::kFolder / ClueAlbum::kIndex;
    // Opening the stream empties the old list, and the unnamed stream closes at the end of this
    // statement, so the cut-off text is on disk before the album reads it.
    std::ofstream(index) << "{\"pictures\": [";
    EXPECT_TRUE(ClueAlbum::Pictures().empty());
    EXPECT_TRUE(std::filesystem::exists(index.string() + ".damaged"));
    EXPECT_TRUE(logging::Contains("is damaged"));
    // The picture the lost list named is still there, and a new one takes another name.
    ASSERT_TRUE(ClueAlbum::Add(Numbered(2)));
    EXPECT_EQ(Numbers(), std::vector<int>{2});
    EXPECT_TRUE(std::filesystem::exists(folder / ClueAlbum::kFolder / "clue-0.png"));
    // A listed file that is gone drops out of the list.
    std::filesystem::remove(folder / ClueAlbum::kFolder / ClueAlbum::Pictures()[0].file);
    // Reading the list checks it against the folder, so the entry goes without any call to Remove.
    EXPECT_TRUE(ClueAlbum::Pictures().empty());
}

TEST_F(AidsTest, APictureKeepsTheDesignAreaScaledToFit) {
    // A screen wider than the design, the design area in its middle.
    Texture screen(100, 80);
    screen.Fill({0, 0, 0, 1});
    // Paints columns 30 to 59 and rows 20 to 79 red, exactly the area passed to Framed below. Any
    // black in the result would mean it was cut in the wrong place.
    for (int y = 20; y < 80; ++y)
        for (int x = 30; x < 60; ++x) screen.SetPixel(x, y, {1, 0, 0, 1});
    // The 30 by 60 area must fit in 15 by 100: the scale is the smaller of 15/30 and 100/60, so
    // 0.5, which gives 15 by 30.
    auto framed = ClueAlbum::Framed(screen, {30, 20, 30, 60}, 15, 100);
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->width(), 15);
    EXPECT_EQ(framed->height(), 30);
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 15; x += 4) EXPECT_NEAR(framed->GetPixel(x, y).r, 1.0f, 0.01f) << x << "," << y;
    auto same = ClueAlbum::Framed(screen, {30, 20, 30, 60}, 640, 1136);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->width(), 30);  // never scaled up
    // This area begins at x 200 on a screen 100 wide, so there is nothing to cut out and the
    // result is null.
    EXPECT_EQ(ClueAlbum::Framed(screen, {200, 0, 10, 10}, 640, 1136), nullptr);
}

TEST_F(AidsTest, SettingsKeepToTheirOwnKeysAndSurviveANewGame) {
    EXPECT_FALSE(AidSettings::HotspotsOn());
    EXPECT_TRUE(AidSettings::CameraOn());
    EXPECT_EQ(AidSettings::MusicVolume(), 100);
    // Volumes are kept between 0 and 100: 130 is stored as 100, and -5 below as 0.
    AidSettings::SetMusicVolume(130);
    EXPECT_EQ(AidSettings::MusicVolume(), 100);
    AidSettings::SetMusicVolume(40);
    AidSettings::SetEffectsVolume(-5);
    // Sound works from 0 to 1, so a setting of 40 reaches it as 0.4.
    EXPECT_FLOAT_EQ(Sound::musicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(Sound::effectsVolume(), 0.0f);
    AidSettings::SetHotspotsOn(true);
    AidSettings::SetCameraOn(false);
    AidSettings::SetLanguageChoice("Japanese");
    PlayerPrefs::SetInt("GameStart", 1);

    // The settings live in the same store as the progress, so they must be read before DeleteAll
    // wipes it. StartOver then writes them back from this copy.
    const AidSettings::Values kept = AidSettings::Read();
    PlayerPrefs::DeleteAll();
    PlayerAids::StartOver(kept);
    EXPECT_FALSE(PlayerPrefs::HasKey("GameStart"));
    EXPECT_EQ(AidSettings::MusicVolume(), 40);
    EXPECT_EQ(AidSettings::EffectsVolume(), 0);
    EXPECT_TRUE(AidSettings::HotspotsOn());
    EXPECT_FALSE(AidSettings::CameraOn());
    EXPECT_EQ(AidSettings::LanguageChoice(), "Japanese");
    // Writing the settings back must not bring other keys into the emptied store.
    EXPECT_FALSE(PlayerPrefs::HasKey("Sound_enable"));
}

TEST_F(AidsTest, TheLanguageChoiceOverridesTheDeviceAndGoesBackToIt) {
    Application::SetSystemLanguage("English");
    AidSettings::ApplyAtStart();
    EXPECT_EQ(Initializer::language(), "English");
    AidSettings::SetLanguageChoice("ChineseSimplified");
    EXPECT_EQ(Initializer::language(), "ChineseSimplified");
    // The choice also replaces the system language the rest of the game reads. The device's own
    // language therefore has to be kept apart, or there would be nothing to go back to.
    EXPECT_EQ(Application::systemLanguage(), "ChineseSimplified");
    // A language the game does not know is ignored, and the earlier choice stays.
    AidSettings::SetLanguageChoice("Klingon");
    EXPECT_EQ(AidSettings::LanguageChoice(), "ChineseSimplified");
    AidSettings::SetLanguageChoice("");
    EXPECT_EQ(Initializer::language(), "English");
    EXPECT_EQ(AidSettings::DeviceLanguage(), "English");
    // A stored value the game does not know reads as the device's.
    PlayerPrefs::SetString(AidSettings::kLanguage, "Latin");
    EXPECT_EQ(AidSettings::LanguageChoice(), "");
}

// The picture the camera button takes on the game screen: the room as it stands, without the
// arrows, the item bar, the hint button or the aids' own buttons over it.
class CameraPictureTest : public testsupport::RoomsTest {
protected:
    std::filesystem::path folder;
    std::string oldData;
    void SetUp() override {
        RoomsTest::SetUp();
        // At this size one design unit is one pixel, which lets At use design positions directly
        // as pixel positions.
        Screen::SetSize(640, 1136);
        folder = std::filesystem::temp_directory_path() / ("nr-camera-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        oldData = Application::persistentDataPath();
        Application::SetPersistentDataPath(folder.string());
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        Frames(25);
    }
    void TearDown() override {
        Application::SetPersistentDataPath(oldData);
        std::filesystem::remove_all(folder);
        RoomsTest::TearDown();
    }
    static Color At(const Texture& t, Vec2 design) { return t.GetPixel(int(design.x), int(design.y)); }
    static bool Same(Color a, Color b) {
        // A difference of 0.02 is about five steps of 255, enough to let small rounding
        // differences pass.
        return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
    }
};

TEST_F(CameraPictureTest, ThePictureShowsTheRoomWithoutTheInterface) {
    ASSERT_TRUE(Tap("CameraButton", 2));
    auto pictures = ClueAlbum::Pictures();
    ASSERT_EQ(pictures.size(), 1u);
    auto picture = ClueAlbum::Load(pictures[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 640);
    EXPECT_EQ(picture->height(), 1136);
    EXPECT_TRUE(Playing("shutter"));
    Frames(15);  // the flash is over

    auto screen = Screenshot::Capture();
    GameObject* ui = GameObject::Find("CanvasUI");
    ASSERT_NE(ui, nullptr);
    // The same frame is captured again with the interface canvas off, to learn what lies under it.
    // The canvas is switched back on before the captures are checked.
    ui->SetActive(false);
    auto room = Screenshot::Capture();
    ui->SetActive(true);
    ASSERT_TRUE(screen && room);
    // Where the interface lies, the picture shows what is under it; elsewhere, the screen.
    const Vec2 interface[] = {{60, 60}, {170, 60}, {470, 60}, {580, 60}, {50, 568}, {590, 568}, {100, 1050}, {320, 1050}};
    for (Vec2 p : interface) {
        // Proves that the interface really covers this point. Without it, matching the bare room
        // on the next line could be true of a point where no button lies.
        EXPECT_FALSE(Same(At(*picture, p), At(*screen, p))) << p.x << "," << p.y;
        EXPECT_TRUE(Same(At(*picture, p), At(*room, p))) << p.x << "," << p.y;
    }
    // A point no interface covers, where picture and screen have to agree.
    EXPECT_TRUE(Same(At(*picture, {320, 400}), At(*screen, {320, 400})));
}

}  // namespace
