// The room prefabs put every picture and tap area where the art's placement table says: a
// changed table without regenerated prefabs (tools/rooms/prefabs.py) fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

const std::filesystem::path sourceRoot = std::filesystem::path(NR_TEST_FIXTURES).parent_path().parent_path();

json Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    return in ? json::parse(in, nullptr, false) : json();
}

struct Placed {
    double x, y, w, h;  // centre and size in design px, y down
    std::string sprite;
    const json* node;
};

// Every named object of a prefab with its centre in design px.
void Walk(const json& node, double px, double py, std::map<std::string, Placed>& out) {
    if (!node.contains("children")) return;
    for (const json& child : node["children"]) {
        json pos = child.value("position", json::array({0, 0}));
        double x = px + pos[0].get<double>(), y = py - pos[1].get<double>();
        json size = child.value("size", json::array({0, 0}));
        std::string sprite;
        for (const json& c : child.value("components", json::array()))
            if (c.value("type", "") == "Image") sprite = c.value("sprite", "");
        if (child.contains("name"))
            out[child["name"]] = {x, y, size[0].get<double>(), size[1].get<double>(), sprite, &child};
        Walk(child, x, y, out);
    }
}

}  // namespace

TEST(RoomLayout, PrefabsPlaceEveryObjectOfThePlacementTable) {
    json layout = Load(sourceRoot / "tools/art/rooms-layout.json");
    ASSERT_TRUE(layout.is_object());
    int views = 0;
    for (auto& [view, entry] : layout.items()) {
        if (view.front() == '_') continue;
        ++views;
        std::filesystem::path prefab;
        for (int room = 1; room <= 5; ++room) {
            auto p = sourceRoot / "assets/Prefabs" / ("Room" + std::to_string(room)) / (view + ".json");
            if (std::filesystem::exists(p)) prefab = p;
        }
        ASSERT_FALSE(prefab.empty()) << "no prefab for " << view;
        std::map<std::string, Placed> placed;
        const json tree = Load(prefab);
        Walk(tree, 320, 568, placed);
        ASSERT_TRUE(placed.count("Background")) << view;
        EXPECT_EQ(placed["Background"].sprite, entry["background"]) << view;
        for (const json& o : entry["objects"]) {
            const std::string name = o["name"];
            SCOPED_TRACE(view + "/" + name);
            ASSERT_TRUE(placed.count(name));
            const Placed& p = placed[name];
            const json& hit = o["hit"];
            const bool pictured = !o["sprite"].is_null();
            const bool ownRect =
                hit.is_null() || (hit["x"] == o["x"] && hit["y"] == o["y"] && hit["w"] == o["w"] && hit["h"] == o["h"]);
            const json& rect = pictured && ownRect ? o : (hit.is_null() ? o : hit);
            EXPECT_NEAR(p.x, rect["x"].get<double>(), 0.01);
            EXPECT_NEAR(p.y, rect["y"].get<double>(), 0.01);
            EXPECT_NEAR(p.w, rect["w"].get<double>(), 0.01);
            EXPECT_NEAR(p.h, rect["h"].get<double>(), 0.01);
            if (!pictured) continue;
            if (ownRect) {
                EXPECT_EQ(p.sprite, o["sprite"]);
            } else {
                std::map<std::string, Placed> inner;
                Walk(*p.node, p.x, p.y, inner);
                ASSERT_TRUE(inner.count("Picture")) << "the picture hangs under its tap area";
                EXPECT_EQ(inner["Picture"].sprite, o["sprite"]);
                EXPECT_NEAR(inner["Picture"].x, o["x"].get<double>(), 0.01);
                EXPECT_NEAR(inner["Picture"].y, o["y"].get<double>(), 0.01);
            }
        }
    }
    EXPECT_EQ(views, 17);
}
