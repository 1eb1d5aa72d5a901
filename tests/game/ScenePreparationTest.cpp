// A scene's pictures are decoded on worker threads before it loads: those its file names (in a
// language's own sheet where the screen shows that), and those of the room the game screen's
// set-up will build.
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/ScenePreparation.h"
#include "engine/Sprite.h"
#include "game/flow/Initializer.h"
#include "game/core/UserData.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class ScenePreparationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::ClearCache();
        ScenePreparation::SetEnabled(true);
    }
    void TearDown() override {
        ScenePreparation::SetEnabled(false);
        EngineTest::TearDown();
    }
    static bool Decoded(const std::string& path) {
        auto sprite = Resources::Load<Sprite>(path);
        return sprite && sprite->texture && sprite->texture->decoded();
    }
};

}  // namespace

TEST_F(ScenePreparationTest, TheScenesAndTheFirstRoomsPicturesAreDecodedBeforeTheSceneLoads) {
    struct Case {
        const char* language;
        const char* scene;
        const char* visited;  // progress that decides the game screen's first room
        std::vector<const char*> ready, notReady;
    };
    const std::vector<Case> cases = {
        {"Japanese", "MangaScene", nullptr,
         {"Images/Manga1_Texture/OpeningManga_1", "Images/Manga1_Texture/OpeningManga_3"}, {}},
        {"English", "MangaScene", nullptr, {"Images/Overseas/Manga1_Texture_OverSeas/OpeningManga_1"},
         {"Images/Manga1_Texture/OpeningManga_1"}},
        {"Japanese", "GameScene", "VisitRoom6", {"Images/Room6/Background"},
         {"Images/Room2/Background", "Images/Room9/Background"}},
        {"English", "GameScene", nullptr, {"Images/Room2/Background"}, {"Images/Room6/Background"}},
    };
    for (const Case& c : cases) {
        Initializer::SetLanguage(c.language);
        Resources::ClearCache();
        PlayerPrefs::DeleteAll();
        if (c.visited) UserData::SetFlag(c.visited, true);
        ScenePreparation::Prepare(c.scene);
        ScenePreparation::Wait();
        Frames(1);  // the decoded pictures are handed over on the main thread
        for (const char* path : c.ready) EXPECT_TRUE(Decoded(path)) << c.language << " " << c.scene << ": " << path;
        for (const char* path : c.notReady)
            EXPECT_FALSE(Decoded(path)) << c.language << " " << c.scene << ": " << path;
    }
}
