// nrmonkey: writes a random-input automation script for the game from a seed.
//
//   nrmonkey SEED TAPS > run.nrs
//
// The script taps objects the current screen offers (tap-any), taps anywhere (tap-at, also
// outside the design area), presses on one object and releases on another, waits, resizes the
// window now and then, switches the test ad network's behaviour, buys the ad removal once in a
// while, and sends the game to the background and back. The same seed gives the same script; which object
// a tap-any reaches depends on the screen at that moment, so new screens are covered without a list of names. The
// script ends with report-scenes.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

class Dice {
public:
    explicit Dice(unsigned long seed) : engine_(static_cast<std::mt19937::result_type>(seed)) {}
    // Uniform in [0, n); raw engine output keeps scripts the same on every standard library.
    unsigned Below(unsigned n) { return unsigned(engine_() % n); }
    unsigned Any() { return unsigned(engine_()); }
    bool Percent(unsigned p) { return Below(100) < p; }

private:
    std::mt19937 engine_;
};

// Mostly short waits, now and then long enough for a fade or an animation to finish.
unsigned WaitFrames(Dice& d) {
    unsigned r = d.Below(100);
    if (r < 50) return d.Below(3);
    if (r < 90) return 3 + d.Below(20);
    if (r < 98) return 23 + d.Below(60);
    return 83 + d.Below(300);
}

// One step of the run; returns the number of taps it made.
int Step(Dice& d, std::string& out) {
    unsigned r = d.Below(100);
    char line[96];
    if (r < 55) {
        std::snprintf(line, sizeof line, "tap-any %u\n", d.Any());
        out += line;
        return 1;
    }
    if (r < 70) {
        // Design coordinates, a margin past every edge.
        std::snprintf(line, sizeof line, "tap-at %d %d\n", int(d.Below(760)) - 60, int(d.Below(1256)) - 60);
        out += line;
        return 1;
    }
    if (r < 82) {
        unsigned at = d.Any();
        std::snprintf(line, sizeof line, "press-any %u\nwait %u\nrelease-any %u\n", at, d.Below(30),
                      d.Percent(60) ? at : d.Any());
        out += line;
        return 1;
    }
    if (r < 96) {
        std::snprintf(line, sizeof line, "wait %u\n", WaitFrames(d));
        out += line;
        return 0;
    }
    if (r < 97) {
        // The window turned or dragged to another shape in the middle of play: phones, a tall
        // phone, a tablet, landscape.
        static const char* const kShapes[] = {"450x800", "1024x600", "800x800", "360x740",
                                              "1136x640", "375x812", "768x1024", "1024x768"};
        std::snprintf(line, sizeof line, "resize %s\n", kShapes[d.Below(8)]);
        out += line;
        return 0;
    }
    if (r < 98) {
        // The ad network changes its mind, and now and then the player buys the ad removal.
        static const char* const kModes[] = {"succeed", "fail", "nofill", "slow"};
        if (d.Percent(10))
            out += "remove-ads\n";
        else {
            std::snprintf(line, sizeof line, "ads %s\n", kModes[d.Below(4)]);
            out += line;
        }
        return 0;
    }
    std::snprintf(line, sizeof line, "background\nwait %u\nforeground\n", d.Below(40));
    out += line;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: nrmonkey SEED TAPS\n");
        return 2;
    }
    char* end = nullptr;
    unsigned long seed = std::strtoul(argv[1], &end, 10);
    if (*end) {
        std::fprintf(stderr, "nrmonkey: SEED is a number\n");
        return 2;
    }
    long taps = std::strtol(argv[2], &end, 10);
    if (*end || taps < 0) {
        std::fprintf(stderr, "nrmonkey: TAPS is a number\n");
        return 2;
    }
    Dice dice(seed);
    std::string script = "# nrmonkey " + std::to_string(seed) + " " + std::to_string(taps) + "\n";
    for (long made = 0; made < taps;) {
        made += Step(dice, script);
        if (script.size() > 1 << 16) {
            std::fputs(script.c_str(), stdout);
            script.clear();
        }
    }
    script += "wait 5\nreport-scenes\n";
    std::fputs(script.c_str(), stdout);
    return 0;
}
