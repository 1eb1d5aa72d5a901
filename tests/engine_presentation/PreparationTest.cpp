// A scene's pictures decoded on worker threads while the main thread goes on with its frames
// (also run under ThreadSanitizer): the scene that loads meanwhile draws them, and once handed
// over they are decoded.
#include "engine/ScenePreparation.h"
#include "engine/Sprite.h"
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
