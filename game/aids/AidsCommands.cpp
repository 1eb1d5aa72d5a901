// Script commands for the aids: "expect-rings N" (the hotspot rings showing now number N) and
// "expect-rings same" (they stand exactly where the last "expect-rings N" found them).
#include <cmath>
#include <vector>

#include "engine/Automation.h"
#include "game/aids/HotspotRings.h"

using namespace engine;

namespace {
// Created at first use and empty until a count is taken, so "same" before any count passes only
// while no rings show.
std::vector<Vec2>& Remembered() {
    static std::vector<Vec2> spots;
    return spots;
}

// Rings that are not wanted count as none, whatever Spots would give.
std::vector<Vec2> Showing() {
    return HotspotRings::Wanted() ? HotspotRings::Spots() : std::vector<Vec2>{};
}

// Compared place by place, so the same spots in another order differ. Each axis may be off by 0.5:
// 100 matches 100.4 but not 100.6.
bool Same(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 0.5f || std::fabs(a[i].y - b[i].y) > 0.5f) return false;
    return true;
}

// The constant exists so that its initialiser registers the command at program start.
[[maybe_unused]] const bool kCommands = [] {
    Automation::AddCommand("expect-rings", 1, 1, [](const Automation::Context& ctx) -> Automation::Outcome {
        const std::vector<Vec2> now = Showing();
        if (ctx.args[0] == "same") {
            if (Same(now, Remembered())) return {Automation::Status::Passed, ""};
            return {Automation::Status::Failed, std::to_string(now.size()) + " rings, not where the last count found " +
                                                    std::to_string(Remembered().size())};
        }
        long want = 0;
        if (!Automation::ParseFrames(ctx.args[0], want))
            return {Automation::Status::Failed, "expect-rings takes a count or \"same\""};
        // Remembered before the count is judged, so even a failed count becomes the reference for
        // "same"; "same" itself leaves it untouched.
        Remembered() = now;
        if (long(now.size()) == want) return {Automation::Status::Passed, ""};
        return {Automation::Status::Failed, std::to_string(now.size()) + " rings show, expected " + ctx.args[0]};
    });
    return true;
}();
}  // namespace
