// The asset index written at build time finds exactly what walking the asset folders finds.
#include <gtest/gtest.h>

#include "engine/FileSystem.h"
#include "engine/Resources.h"

using namespace engine;

namespace {

struct Listing {
    std::vector<std::string> all;
    std::vector<std::string> files;
    std::vector<bool> folders;
};

Listing List() {
    Listing l;
    l.all = Resources::ListAll("", {".png", ".json", ".wav", ".ogg", ".svg", ".txt"});
    for (auto& r : l.all)
        l.files.push_back(Resources::FindFile(r, {".png", ".json", ".wav", ".ogg", ".svg", ".txt"}).value_or(""));
    for (const char* f :
         {"Images/Title", "images/overseas/title_texture_overseas", "Sounds/BGM", "Scenes", "NoSuchFolder"})
        l.folders.push_back(Resources::FolderExists(f));
    return l;
}

}  // namespace

TEST(ResourceIndex, TheBuildIndexFindsWhatAWalkFinds) {
    auto roots = Resources::DefaultRoots();
    ASSERT_EQ(roots.size(), 2u);
    ASSERT_TRUE(fs::ReadText(roots[0] + "/.asset-index")) << "the build writes the index";
    Resources::SetRoots({});  // the default roots, read from the index
    Listing indexed = List();
    Resources::SetRoots(roots);  // the same folders, walked
    Listing walked = List();
    Resources::SetRoots({});
    EXPECT_GT(indexed.all.size(), 100u);
    EXPECT_EQ(indexed.all, walked.all);
    EXPECT_EQ(indexed.files, walked.files);
    EXPECT_EQ(indexed.folders, walked.folders);
    EXPECT_EQ(indexed.folders, (std::vector<bool>{true, true, true, true, false}));
}
