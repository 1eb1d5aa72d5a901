// The asset index written at build time finds exactly what walking the asset folders finds, and
// the spelling check remembers a lookup that finds a file or folder only because case is ignored.
#include <gtest/gtest.h>

#include "engine/FileSystem.h"
#include "engine/Resources.h"

using namespace engine;

namespace {

// The answers of one way of looking up assets, in a form that can be compared whole. Entries of
// files match those of all by position, and folders follows the order of the folders asked for.
struct Listing {
    std::vector<std::string> all;
    std::vector<std::string> files;
    std::vector<bool> folders;
};

// Asks the same questions whatever roots are set, so two calls differ only in how the lookup finds
// its answers. A resource without a file gives an empty string, which keeps the positions in step.
Listing List() {
    Listing l;
    l.all = Resources::ListAll("", {".png", ".json", ".wav", ".ogg", ".svg", ".txt"});
    for (auto& r : l.all)
        l.files.push_back(Resources::FindFile(r, {".png", ".json", ".wav", ".ogg", ".svg", ".txt"}).value_or(""));
    // Four folders that exist, one of them asked for in lower case, and one that does not, so a
    // lookup that says yes to everything fails too.
    for (const char* f :
         {"Images/Title", "images/overseas/title_texture_overseas", "Sounds/BGM", "Scenes", "NoSuchFolder"})
        l.folders.push_back(Resources::FolderExists(f));
    return l;
}

}  // namespace

// Both listings must be taken in turn, because the roots are shared by the whole process and
// decide whether the index or the folders are read.
TEST(ResourceIndex, TheBuildIndexFindsWhatAWalkFinds) {
    auto roots = Resources::DefaultRoots();
    ASSERT_EQ(roots.size(), 2u);
    ASSERT_TRUE(fs::ReadText(roots[0] + "/.asset-index")) << "the build writes the index";
    Resources::SetRoots({});  // the default roots, read from the index
    Listing indexed = List();
    Resources::SetRoots(roots);  // the same folders, walked
    Listing walked = List();
    Resources::SetRoots({});
    // Two empty listings would also be equal, so a fair number of assets is required first.
    EXPECT_GT(indexed.all.size(), 100u);
    EXPECT_EQ(indexed.all, walked.all);
    EXPECT_EQ(indexed.files, walked.files);
    EXPECT_EQ(indexed.folders, walked.folders);
    EXPECT_EQ(indexed.folders, (std::vector<bool>{true, true, true, true, false}));
}

TEST(ResourceIndex, TheSpellingCheckRemembersLookupsInAnotherCase) {
    Resources::SetRoots({std::string(NR_TEST_FIXTURES) + "/engine"});
    Resources::FindFile("prefabs/sub/leaf", {".json"});  // before the check: not remembered
    Resources::SetSpellingCheck(true);
    EXPECT_TRUE(Resources::FindFile("Prefabs/Sub/Leaf", {".json"}));
    // Slashes at either end are no difference in spelling.
    EXPECT_TRUE(Resources::FolderExists("/Prefabs/Sub/"));
    EXPECT_TRUE(Resources::LoadText("Scenes/First"));
    // The message is put together only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Resources::Misspellings().empty()) << Resources::Misspellings().front().asked;

    EXPECT_TRUE(Resources::FindFile("prefabs/Sub/Leaf", {".json"}));
    EXPECT_TRUE(Resources::LoadText("scenes/FIRST"));
    EXPECT_TRUE(Resources::FolderExists("Prefabs/sub"));
    // The folder is found in spite of its case, and the names come back as they are spelled on
    // disk, not as they were asked for.
    EXPECT_EQ(Resources::ListFolder("PREFABS/SUB", {".json"}),
              (std::vector<std::string>{"Prefabs/Sub/Leaf", "Prefabs/Sub/Widget"}));
    EXPECT_TRUE(Resources::FindFile("prefabs/Sub/Leaf", {".json"}));  // once only
    // A lookup that finds nothing has no stored spelling to compare with, so it is not remembered.
    EXPECT_FALSE(Resources::FindFile("prefabs/sub/nothing", {".json"}));
    std::vector<std::pair<std::string, std::string>> found;
    for (auto& m : Resources::Misspellings()) found.emplace_back(m.asked, m.stored);
    // In order of first lookup, without extensions. Files, texts, folder checks and folder
    // listings all add to the same list, and the repeated leaf is there once.
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{{"prefabs/Sub/Leaf", "Prefabs/Sub/Leaf"},
                                                                       {"scenes/FIRST", "Scenes/First"},
                                                                       {"Prefabs/sub", "Prefabs/Sub"},
                                                                       {"PREFABS/SUB", "Prefabs/Sub"}}));
    Resources::SetSpellingCheck(false);
    Resources::FindFile("scenes/second", {".json"});
    // Switching the check off keeps the four already found and adds none.
    EXPECT_EQ(Resources::Misspellings().size(), 4u) << "nothing is remembered with the check off";
    Resources::SetRoots({});
}
