// Sprites, sheets and images from resources.
#include <algorithm>
#include <atomic>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "tests/engine_presentation/PresentationTest.h"

namespace prestest {
namespace {

using SpriteTest = PresentationTest;

TEST_F(SpriteTest, ASheetIsItsFolderInNameOrderWithNamesWithoutExtension) {
    auto sheet = SpriteSheet::LoadFromResource("images/SHEET");  // letter case does not matter
    ASSERT_NE(sheet, nullptr);
    std::vector<std::string> names;
    for (auto& s : sheet->sprites()) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"a_First", "b_Second", "c_Third.v2"}));
    ASSERT_NE(sheet->Get("b_Second"), nullptr);
    EXPECT_EQ(sheet->Get("b_Second")->nativeSize(), (Vec2{8, 4}));
    EXPECT_TRUE(Near(sheet->Get("b_Second")->texture->GetPixel(0, 0), {0, 1, 0, 1}));
    EXPECT_EQ(sheet->Get("B_second"), nullptr);
    EXPECT_EQ(sheet->Get("Missing"), nullptr);

    EXPECT_EQ(SpriteSheet::LoadFromResource("Images/NoSuchSheet"), nullptr);
    EXPECT_TRUE(logging::Contains("Missing sprite sheet \"Images/NoSuchSheet\""));
}

TEST_F(SpriteTest, SpritesComeFromDataAndImagesTakeTheirNativeSize) {
    auto prefab = std::make_shared<Prefab>();
    prefab->root = std::make_shared<const Json>(Json::parse(R"({"name": "Item", "components": [
        {"type": "Image", "sprite": "Images/Fixture/Button", "color": "#ff000080"}]})"));
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* item = Instantiate(*prefab, canvas->transform());
    ASSERT_NE(item, nullptr);
    auto* image = item->GetComponent<Image>();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, "Button");
    EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-3f);
    image->SetNativeSize();
    EXPECT_EQ(item->transform()->sizeDelta, (Vec2{240, 80}));
    EXPECT_EQ(Resources::Load<Sprite>("images/fixture/button"), image->sprite);  // one copy
}

TEST_F(SpriteTest, APictureMadeOnFirstUseIsMadeOnceWhenItsPixelsAreFirstNeeded) {
    // Each picture counts how often it was made and fills itself with its own number.
    std::atomic<int> made{0};
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < 6; ++i)
        pictures.push_back(Texture::MadeOnFirstUse(3, 2, [&made, i](std::vector<std::uint8_t>& px) {
            EXPECT_EQ(px.size(), 3u * 2u * 4u);
            EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](std::uint8_t b) { return b == 0; }));
            for (std::size_t k = 0; k < px.size(); ++k) px[k] = std::uint8_t(i * 10 + int(k % 4));
            ++made;
        }));
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(pictures[0]->decoded());
    EXPECT_EQ(pictures[0]->width(), 3);
    EXPECT_EQ(pictures[0]->height(), 2);
    // Read once: made there, and never again.
    EXPECT_EQ(pictures[0]->GetPixel(2, 1), (Color{0, 1 / 255.0f, 2 / 255.0f, 3 / 255.0f}));
    EXPECT_TRUE(pictures[0]->decoded());
    pictures[0]->pixels();
    EXPECT_EQ(made, 1);
    // Readied for drawing with the rest, on several threads: each made once, with its own pixels.
    std::vector<const Texture*> all;
    for (auto& p : pictures) all.push_back(p.get());
    Texture::DecodeAll(all);
    Texture::DecodeAll(all);
    EXPECT_EQ(made, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(pictures[std::size_t(i)]->decoded());
        EXPECT_EQ(pictures[std::size_t(i)]->pixels()[4], std::uint8_t(i * 10));
    }
    // Nothing decoded elsewhere takes its place.
    auto other = Texture::MadeOnFirstUse(1, 1, [](std::vector<std::uint8_t>& px) { px = {9, 9, 9, 9}; });
    other->AdoptDecoded({1, 2, 3, 4});
    EXPECT_EQ(other->pixels(), (std::vector<std::uint8_t>{9, 9, 9, 9}));
}

TEST_F(SpriteTest, DamagedImagesAreRefusedWithALogLine) {
    EXPECT_EQ(Texture::LoadFromMemory({0x89, 'P', 'N', 'G', 1, 2, 3}), nullptr);
    EXPECT_EQ(Texture::LoadFromMemory({}), nullptr);
    EXPECT_EQ(Sprite::LoadFromResource("Images/Fixture/Nothing"), nullptr);
    EXPECT_TRUE(logging::Contains("Missing sprite resource \"Images/Fixture/Nothing\""));
}

TEST_F(SpriteTest, ADamagedImageIsDecodedOnceNotAtEveryLoad) {
    // Its header reads, so it loads as a picture of its size; its data does not, so it shows
    // transparent. Every later load (as at each scene load) is the picture already made.
    std::shared_ptr<Sprite> first;
    for (int load = 0; load < 5; ++load) {
        auto sprite = Resources::Load<Sprite>("Images/Damaged/Torn");
        ASSERT_NE(sprite, nullptr);
        if (!first) first = sprite;
        EXPECT_EQ(sprite, first);
        EXPECT_EQ(sprite->texture->GetPixel(0, 0).a, 0.0f);
    }
    long tries = 0;
    for (auto& line : logging::Captured()) tries += line.text.find("Cannot decode the image") != std::string::npos;
    EXPECT_EQ(tries, 1);
}

// Pictures are decoded on first use; a file whose header reads but whose data is damaged gives a
// transparent picture of its size and one logged line, never a crash or a read past the data.
TEST_F(SpriteTest, DamagedImageDataShowsTransparentAndIsLoggedOnFirstUse) {
    auto file = engine::Resources::FindFile("Images/Fixture/Coin", {".png"});
    ASSERT_TRUE(file);
    auto bytes = engine::fs::ReadBytes(*file);
    ASSERT_TRUE(bytes && bytes->size() > 60);
    auto good = engine::Texture::LoadFromFile(*file);
    ASSERT_TRUE(good);
    std::fill(bytes->begin() + 50, bytes->end(), std::uint8_t(0x5a));
    const std::string damaged = ::testing::TempDir() + "damaged-" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(engine::fs::WriteAtomic(damaged, bytes->data(), bytes->size()));

    auto tex = engine::Texture::LoadFromFile(damaged);
    ASSERT_TRUE(tex) << "the header is whole, so the size is known at load";
    EXPECT_EQ(tex->width(), good->width());
    EXPECT_EQ(tex->height(), good->height());
    EXPECT_FALSE(engine::logging::Contains("Cannot decode the image " + damaged)) << "not decoded before use";
    EXPECT_EQ(tex->GetPixel(tex->width() / 2, tex->height() / 2).a, 0.0f);
    EXPECT_TRUE(engine::logging::Contains("Cannot decode the image " + damaged));
    EXPECT_EQ(tex->pixels().size(), std::size_t(tex->width()) * tex->height() * 4);
    EXPECT_GT(good->GetPixel(good->width() / 2, good->height() / 2).a, 0.0f);

    // Decoded together on several threads: the same pictures and the same one line per bad file.
    engine::logging::ClearCaptured();
    auto again = engine::Texture::LoadFromFile(*file), badAgain = engine::Texture::LoadFromFile(damaged);
    auto third = engine::Texture::LoadFromFile(*file);
    engine::Texture::DecodeAll({again.get(), badAgain.get(), third.get(), again.get()});
    EXPECT_TRUE(engine::logging::Contains("Cannot decode the image " + damaged));
    EXPECT_EQ(again->pixels(), good->pixels());
    EXPECT_EQ(third->pixels(), good->pixels());
    EXPECT_EQ(badAgain->pixels(), tex->pixels());
}

}  // namespace
}  // namespace prestest
