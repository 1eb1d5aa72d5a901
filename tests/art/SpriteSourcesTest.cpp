// Checks the sprite sources against the rules the engine and the screens rely on: every SVG has a
// whole-pixel native size, the build rasterised it to a PNG of exactly that size, and every
// language sheet holds the sprite names the screens fetch from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Size& s) {
    return out << s.width << "x" << s.height;
}

// 0: the generated assets, 1: the source assets.
fs::path AssetDir(int index) {
    return engine::Resources::DefaultRoots().at(std::size_t(index));
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::vector<fs::path> SvgSources() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(AssetDir(1)))
        if (entry.is_regular_file() && entry.path().extension() == ".svg") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// The root element's width, height and viewBox; none when any is missing or not whole pixels.
std::optional<Size> SvgNativeSize(const fs::path& file, std::string& problem) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    const auto open = svg.find("<svg");
    const auto close = svg.find('>', open);
    if (open == std::string::npos || close == std::string::npos) {
        problem = "no <svg> root element";
        return std::nullopt;
    }
    const std::string root = svg.substr(open, close - open);
    std::smatch w, h, box;
    if (!std::regex_search(root, w, std::regex(R"re(\swidth="(\d+)")re")) ||
        !std::regex_search(root, h, std::regex(R"re(\sheight="(\d+)")re"))) {
        problem = "width and height must be whole design pixels without units";
        return std::nullopt;
    }
    const Size size{std::stoi(w[1]), std::stoi(h[1])};
    const std::string expected = "0 0 " + std::to_string(size.width) + " " + std::to_string(size.height);
    if (!std::regex_search(root, box, std::regex(R"re(viewBox="([^"]*)")re")) || box[1] != expected) {
        problem = "viewBox must be \"" + expected + "\"";
        return std::nullopt;
    }
    return size;
}

std::optional<Size> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return std::nullopt;
    auto be32 = [&](int at) {
        return static_cast<int>(std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
                                std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]));
    };
    return Size{be32(16), be32(20)};
}

// Sprite names of a sheet folder, keyed by lower case (lookup ignores case) to the real names.
std::map<std::string, std::vector<std::string>> SheetNames(const fs::path& folder) {
    std::map<std::string, std::vector<std::string>> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".svg")
                names[Lower(entry.path().stem().string())].push_back(entry.path().stem().string());
    return names;
}

}  // namespace

TEST(SpriteSources, EverySvgHasAWholePixelSizeAndItsPngMatches) {
    const auto sources = SvgSources();
    ASSERT_FALSE(sources.empty()) << "no SVG under " << AssetDir(1);
    for (const auto& svg : sources) {
        const auto rel = fs::relative(svg, AssetDir(1));
        std::string problem;
        const auto native = SvgNativeSize(svg, problem);
        EXPECT_TRUE(native) << rel << ": " << problem;
        if (!native) continue;
        const auto png = AssetDir(0) / fs::path(rel).replace_extension(".png");
        const auto built = PngSize(png);
        EXPECT_TRUE(built) << png << " was not built or is not a PNG";
        if (built) {
            EXPECT_EQ(*built, *native) << rel;
        }
    }
}

TEST(SpriteSources, SheetsHoldEveryNameTheScreensFetch) {
    const std::vector<std::string> titleNames{
        "Logo", "ButtonStart", "ButtonContinue", "ClearButtonOtherApp", "PrivacyPolicy_en",
        "ClearFinishMark", "ClearButtonTop", "ClearButtonReview", "banner", "GameOverImage",
        "BowlAnimText"};
    const std::vector<std::string> reviewNames{"ReviewImage", "ButtonEvaluation", "ButtonLater",
                                               "ButtonNotShow"};
    const std::vector<std::string> manga1Names{"OpeningManga_1", "OpeningManga_2", "OpeningManga_3",
                                               "OpeningManga_4", "OpeningManga_5", "OpeningManga_6",
                                               "ButtonNext"};
    const std::vector<std::string> manga2Names{"EndingManga_1", "EndingManga_2", "ButtonReturn",
                                               "ButtonContinue", "MovieAdBeforeFukidashi",
                                               "MovieAdBeforeText"};
    const std::vector<std::string> titleSceneNames{"Background", "Logo", "ButtonStart",
                                                   "ButtonContinue", "ButtonOtherApp",
                                                   "PrivacyPolicy", "Banner", "SoundON", "SoundOFF"};
    // Both spellings of a sheet path must reach the same folder.
    const std::vector<std::pair<std::string, const std::vector<std::string>*>> sheets{
        {"Images/Title_Texture", &titleNames},
        {"Images/Overseas/Title_Texture_OverSeas", &titleNames},
        {"Images/Overseas/Title_Texture_Overseas", &titleNames},
        {"Images/Chinese/Title_Texture_Overseas", &titleNames},
        {"Images/GameUI_Texture", &reviewNames},
        {"Images/Overseas/Manga2_Texture_OverSeas", &reviewNames},
        {"Images/Overseas/Manga2_Texture_Overseas", &reviewNames},
        {"Images/Chinese/Manga2_Texture_OverSeas", &reviewNames},
        {"Images/Chinese/Manga2_Texture_Overseas", &reviewNames},
        {"Images/Title", &titleSceneNames},
        {"Images/Manga1_Texture", &manga1Names},
        {"Images/Manga2_Texture", &manga2Names},
        {"Images/Overseas/Manga1_Texture_OverSeas", &manga1Names},
        {"Images/Overseas/Manga2_Texture_OverSeas", &manga2Names},
        {"Images/Chinese/Manga1_Texture_OverSeas", &manga1Names},
        {"Images/Chinese/Manga2_Texture_OverSeas", &manga2Names},
    };
    for (const auto& [sheet, wanted] : sheets) {
        // Resolve the path folder by folder without regard to case, as the resource lookup does.
        fs::path folder = AssetDir(1);
        std::istringstream parts(sheet);
        for (std::string part; std::getline(parts, part, '/');) {
            fs::path match;
            if (fs::is_directory(folder))
                for (const auto& entry : fs::directory_iterator(folder))
                    if (entry.is_directory() && Lower(entry.path().filename().string()) == Lower(part))
                        match = entry.path();
            folder = match.empty() ? folder / part : match;
        }
        const auto names = SheetNames(folder);
        for (const auto& name : *wanted)
            EXPECT_TRUE(names.count(Lower(name))) << sheet << " lacks sprite \"" << name << "\"";
        for (const auto& [key, spellings] : names)
            EXPECT_EQ(spellings.size(), 1u) << sheet << " has names differing only in case: " << key;
    }
}

// A banner opens the store page its build setting names, so its picture must show that game and
// says which in its description: the title's own banner, and the clear screen's "banner" sprite
// of each language sheet.
TEST(SpriteSources, BannersShowTheGameTheirLinkOpens) {
    std::ifstream settingsFile(AssetDir(1) / "Config/BuildSettings.json");
    const auto settings = nlohmann::json::parse(settingsFile);
    const std::pair<const char*, const char*> banners[] = {
        {"Images/Title/Banner.svg", "titleBannerPackageName"},
        {"Images/Title_Texture/banner.svg", "clearBannerPackageName"},
        {"Images/Overseas/Title_Texture_OverSeas/banner.svg", "clearBannerPackageName"},
        {"Images/Chinese/Title_Texture_Overseas/banner.svg", "clearBannerPackageName"},
    };
    for (const auto& [banner, setting] : banners) {
        const std::string want = "<desc>store package: " + settings.at(setting).get<std::string>() + "</desc>";
        std::ifstream in(AssetDir(1) / banner);
        std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(svg.empty()) << banner;
        EXPECT_NE(svg.find(want), std::string::npos) << banner << " does not show " << want;
    }
}

// The game screen's pictures with words (the tutorial pages, room 8's balloon) are read at a
// glance on a phone: every line of text is at least 32 px (body lines of Latin script 36 px, whose
// capitals stand about 28 px high), and lines of one block sit at least 1.3 sizes apart so
// descenders never touch the next line's letters.
TEST(SpriteSources, GameScreenWordsAreLargeAndWellSpaced) {
    struct Page {
        const char* file;
        int bodySize;   // the font size of the body lines
        int bodyLines;  // at least this many
        int lines;      // lines of any size, at least
    };
    const Page pages[] = {
        {"Images/GameUI_Texture/Tutorial1.svg", 33, 4, 7},
        {"Images/GameUI_Texture/Tutorial2.svg", 33, 4, 7},
        {"Images/Overseas/Manga2_Texture_OverSeas/Tutorial1.svg", 36, 4, 7},
        {"Images/Overseas/Manga2_Texture_OverSeas/Tutorial2.svg", 36, 4, 7},
        {"Images/Chinese/Manga2_Texture_OverSeas/Tutorial1.svg", 33, 4, 7},
        {"Images/Chinese/Manga2_Texture_OverSeas/Tutorial2.svg", 33, 4, 7},
        {"Images/Room8/Fukidashi.svg", 33, 2, 2},
        {"Images/Overseas/Manga2_Texture_OverSeas/Room8_Fukidashi.svg", 36, 2, 2},
        {"Images/Chinese/Manga2_Texture_OverSeas/Room8_Fukidashi.svg", 33, 2, 2},
    };
    const std::regex line(R"re(<text x="([\d.]+)" y="([\d.]+)"[^>]*font-size="(\d+)")re");
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        std::ifstream in(AssetDir(1) / page.file);
        ASSERT_TRUE(in) << "missing";
        std::stringstream text;
        text << in.rdbuf();
        const std::string svg = text.str();
        std::vector<double> bodyBaselines;
        int lines = 0;
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator(); ++it) {
            const int size = std::stoi((*it)[3]);
            ++lines;
            EXPECT_GE(size, 32) << "a line at y " << (*it)[2];
            if (size == page.bodySize) bodyBaselines.push_back(std::stod((*it)[2]));
        }
        EXPECT_GE(lines, page.lines) << "the picture's lines were not found";
        ASSERT_GE(bodyBaselines.size(), std::size_t(page.bodyLines))
            << "the body lines are not set at " << page.bodySize << " px";
        std::sort(bodyBaselines.begin(), bodyBaselines.end());
        for (std::size_t i = 1; i < bodyBaselines.size(); ++i) {
            const double step = bodyBaselines[i] - bodyBaselines[i - 1];
            if (step < 3 * page.bodySize) {  // lines of one block, not the next block
                EXPECT_GE(step, 1.3 * page.bodySize)
                    << "lines at y " << bodyBaselines[i - 1] << " and " << bodyBaselines[i];
            }
        }
    }
}

namespace {

// How much smaller than its own size each sprite the scenes and prefabs name is drawn: the
// smallest of its rectangles' width and height over the picture's. Sprites placed from code (the
// language sheets) are drawn at their own size.
std::map<std::string, double> DrawnScales() {
    std::map<std::string, double> scales;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_array()) {
            for (const auto& child : node) walk(child);
            return;
        }
        if (!node.is_object()) return;
        const auto size = node.find("size");
        const auto components = node.find("components");
        if (size != node.end() && size->is_array() && size->size() == 2 && components != node.end() &&
            components->is_array()) {
            for (const auto& c : *components) {
                if (!c.is_object() || c.value("type", "") != "Image" || !c.contains("sprite") || !c["sprite"].is_string())
                    continue;
                const fs::path svg = AssetDir(1) / (c["sprite"].get<std::string>() + ".svg");
                std::string problem;
                const auto native = fs::exists(svg) ? SvgNativeSize(svg, problem) : std::nullopt;
                if (!native || !(*size)[0].is_number() || !(*size)[1].is_number()) continue;
                const double w = (*size)[0].get<double>(), h = (*size)[1].get<double>();
                if (w <= 0 || h <= 0) continue;  // stretched with its parent
                const double scale = std::min(w / native->width, h / native->height);
                auto [it, added] = scales.try_emplace(Lower(c["sprite"].get<std::string>()), scale);
                if (!added) it->second = std::min(it->second, scale);
            }
        }
        for (const auto& [key, value] : node.items())
            if (value.is_object() || value.is_array()) walk(value);
    };
    for (const char* folder : {"Scenes", "Prefabs"})
        for (const auto& entry : fs::recursive_directory_iterator(AssetDir(1) / folder))
            if (entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                walk(nlohmann::json::parse(in, nullptr, false));
            }
    return scales;
}

}  // namespace

// Lettering a player reads (buttons, comics, banners, the tutorial) is at least 24 design px on
// screen, counting sprites the screens draw smaller than their own size.
TEST(SpriteSources, LetteringIsAtLeast24DesignPixelsOnScreen) {
    const auto scales = DrawnScales();
    const std::regex lettering(R"re(<text [^>]*font-size="([\d.]+)"[^>]*>([^<]*)<)re");
    int checked = 0;
    for (const fs::path& file : SvgSources()) {
        std::ifstream in(file);
        std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool letteringTool = svg.find("Written by tools/art/sprites.py") != std::string::npos ||
                                   svg.find("Written by tools/art/manga.py") != std::string::npos ||
                                   svg.find("Written by tools/art/gamescreen.py") != std::string::npos;
        std::string rel = fs::relative(file, AssetDir(1)).string();
        if (!letteringTool || rel.rfind("Images/", 0) != 0) continue;  // the palette swatches are for artists
        rel = rel.substr(0, rel.size() - 4);
        const auto found = scales.find(Lower(rel));
        const double scale = found == scales.end() ? 1.0 : found->second;
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), lettering); it != std::sregex_iterator(); ++it) {
            ++checked;
            EXPECT_GE(std::stod((*it)[1]) * scale, 23.99) << rel << ": \"" << (*it)[2] << "\" at " << (*it)[1]
                                                         << " px, drawn at " << scale;
        }
    }
    EXPECT_GT(checked, 300) << "the lettering was not found";
    EXPECT_NEAR(scales.at("images/title/banner"), 460.0 / 600, 0.01) << "the title's banner is drawn smaller";
}
