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

// Compares the room prefabs with the placement table by working out where each object ends up on
// the design screen. Load reads the JSON, Walk turns nested positions relative to a parent into
// absolute centres, and the first test matches those against the table view by view. The second
// test works on plain boxes instead, checking the close buttons of the detail views against the
// item popup. Paths start at the source root, two levels above the test fixtures folder.
const std::filesystem::path sourceRoot = std::filesystem::path(NR_TEST_FIXTURES).parent_path().parent_path();

// Never throws on bad input: a missing file gives null and broken JSON gives a discarded value.
// Neither is an object, so the is_object check in the test catches both.
json Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    return in ? json::parse(in, nullptr, false) : json();
}

struct Placed {
    double x, y, w, h;  // centre and size in design px, y down
    std::string sprite;
    // Points into the parsed tree and does not own it, so the tree must outlive the map that Walk
    // fills.
    const json* node;
};

// Every named object of a prefab with its centre in design px.
void Walk(const json& node, double px, double py, std::map<std::string, Placed>& out) {
    if (!node.contains("children")) return;
    for (const json& child : node["children"]) {
        json pos = child.value("position", json::array({0, 0}));
        // A prefab position is an offset from the parent with y up, while the table has y down,
        // hence the minus. Under a parent at (320, 568), an offset of (100, 50) lands at (420,
        // 518).
        double x = px + pos[0].get<double>(), y = py - pos[1].get<double>();
        json size = child.value("size", json::array({0, 0}));
        std::string sprite;
        for (const json& c : child.value("components", json::array()))
            if (c.value("type", "") == "Image") sprite = c.value("sprite", "");
        // A name met twice keeps the last object visited. The child is entered before its own
        // children, so a descendant of the same name would replace it.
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
        // Keys that begin with an underscore are not views, so they need no prefab and are left
        // out of the count.
        if (view.front() == '_') continue;
        ++views;
        std::filesystem::path prefab;
        for (int room = 1; room <= 9; ++room) {
            auto p = sourceRoot / "assets/Prefabs" / ("Room" + std::to_string(room)) / (view + ".json");
            if (std::filesystem::exists(p)) prefab = p;
        }
        ASSERT_FALSE(prefab.empty()) << "no prefab for " << view;
        std::map<std::string, Placed> placed;
        const json tree = Load(prefab);
        // The root's centre is the middle of the 640 by 1136 design screen.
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
            // True when the object has no tap area of its own or one identical to its picture, so
            // a single rectangle describes both.
            const bool ownRect =
                hit.is_null() || (hit["x"] == o["x"] && hit["y"] == o["y"] && hit["w"] == o["w"] && hit["h"] == o["h"]);
            // The prefab node carries the picture's rectangle when both coincide. When the tap
            // area differs, or there is no picture, the node carries the tap area; an entry with
            // neither falls back to its own numbers.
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
                // Starts from the tap area's centre, so the nested picture comes out in absolute
                // design px and can be compared with the table directly.
                Walk(*p.node, p.x, p.y, inner);
                ASSERT_TRUE(inner.count("Picture")) << "the picture hangs under its tap area";
                EXPECT_EQ(inner["Picture"].sprite, o["sprite"]);
                EXPECT_NEAR(inner["Picture"].x, o["x"].get<double>(), 0.01);
                EXPECT_NEAR(inner["Picture"].y, o["y"].get<double>(), 0.01);
            }
        }
    }
    // Fails if a view drops out of the table, which the loop alone would not notice.
    EXPECT_EQ(views, 27);
}

// The item popup opens over a close-up too. Its panel hides the close-up's own close button
// entirely (or keeps clear of it), so no second red button peeks out from behind the popup's
// own, and every close control stays a thumb-sized target.
TEST(RoomLayout, TheItemPopupHidesTheCloseUpsCloseButton) {
    // Edges of a rectangle. Inside accepts shared edges, while Meets needs a real overlap, so
    // boxes that merely touch count as clear of each other.
    struct Box {
        double x0, y0, x1, y1;
        bool Inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
        bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    auto box = [](const json& node, const json& size) {
        const double x = node["position"][0].get<double>(), y = node["position"][1].get<double>();
        const double w = size[0].get<double>(), h = size[1].get<double>();
        return Box{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    };
    const json popup = Load(sourceRoot / "assets/Prefabs/Popup/Popup_GetItem.json");
    std::map<std::string, Box> parts;
    for (const json& child : popup["children"])
        if (child.contains("position")) parts[child["name"]] = box(child, child["size"]);
    ASSERT_TRUE(parts.count("Frame") && parts.count("ButtonClose"));
    const Box frame = parts["Frame"], close = parts["ButtonClose"];
    EXPECT_GE(close.x1 - close.x0, 80);
    EXPECT_GE(close.y1 - close.y0, 80);

    // Detail prefabs give only a position for their close button; the size comes from this shared
    // prefab.
    const json batsuSize = Load(sourceRoot / "assets/Prefabs/Common/ButtonBatsu.json")["size"];
    EXPECT_GE(batsuSize[0].get<double>(), 80);
    EXPECT_GE(batsuSize[1].get<double>(), 80);
    int details = 0;
    for (int room = 1; room <= 9; ++room) {
        const auto folder = sourceRoot / "assets/Prefabs" / ("Room" + std::to_string(room));
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // rfind from position 0 can match only at the start, so this keeps just the files
            // whose names begin with Detail_.
            if (entry.path().filename().string().rfind("Detail_", 0) != 0) continue;
            SCOPED_TRACE(entry.path().filename().string());
            ++details;
            int found = 0;
            for (const json& child : Load(entry.path()).value("children", json::array())) {
                if (child.value("prefab", "") != "Prefabs/Common/ButtonBatsu") continue;
                ++found;
                const Box batsu = box(child, batsuSize);
                // A button partly under the frame fails both halves: it is not inside, and it does
                // meet the frame.
                EXPECT_TRUE(batsu.Inside(frame) || (!batsu.Meets(frame) && !batsu.Meets(close)))
                    << "the close-up's close button at " << child["position"] << " peeks out from under the popup";
            }
            EXPECT_EQ(found, 1);
        }
    }
    // Without a lower bound, missing folders would let the loops pass with nothing checked.
    EXPECT_GE(details, 18);
}
