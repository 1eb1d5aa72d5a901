// A scene's pictures decoded, and its labels' faces opened, on worker threads while the main
// thread goes on with its frames (also run under ThreadSanitizer): the scene that loads meanwhile
// draws them and lays labels out, and once handed over the pictures are decoded.
#include "engine/ScenePreparation.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "tests/engine_presentation/PresentationTest.h"

using namespace prestest;

namespace {
class PreparationTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        ScenePreparation::SetEnabled(true);  // as in a run that draws
    }
    void TearDown() override {
        ScenePreparation::SetEnabled(false);
        PresentationTest::TearDown();
    }
};
}  // namespace

TEST_F(PreparationTest, PicturesDecodedOnWorkersWhileTheSceneLoadsAndDraws) {
    const char* pictures[] = {"Images/Fixture/Floor", "Images/Fixture/Red", "Images/Fixture/Coin",
                              "Images/Fixture/Button"};
    for (int round = 0; round < 3; ++round) {
        Resources::ClearCache();
        ScenePreparation::Prepare("BootScene");
        TextStyle style;
        style.text = "スタート";
        style.language = TextLanguage::Japanese;
        EXPECT_TRUE(text::Render(style, 0, 1).texture);
        ASSERT_TRUE(SceneManager::LoadSceneNow("BootScene"));
        Frames(2);
        ScenePreparation::Wait();
        Frames(1);
        for (const char* path : pictures) {
            auto sprite = Resources::Load<Sprite>(path);
            ASSERT_TRUE(sprite && sprite->texture) << path;
            EXPECT_TRUE(sprite->texture->decoded()) << path;
        }
    }
}
