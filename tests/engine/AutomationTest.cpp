// Reading automation scripts: frame counts are checked when the script is read, so a script
// never waits without end on a number it could not hold.
#include <gtest/gtest.h>

#include <string>

#include "engine/Automation.h"

using engine::Automation;

TEST(AutomationTest, FrameCountsOutOfRangeAreRefusedWhenTheScriptIsRead) {
    struct Case {
        const char* script;
        bool loads;
    };
    const Case cases[] = {
        {"wait 0\n", true},
        {"wait 10000000\n", true},
        {"wait-scene TitleScene 600\n", true},
        {"wait-active Popup 10000000\n", true},
        {"wait 10000001\n", false},
        {"wait 99999999999999999999999\n", false},
        {"wait -1\n", false},
        {"wait +5\n", false},
        {"wait 5x\n", false},
        {"wait-scene TitleScene 99999999999999999999\n", false},
        {"wait-active Popup -3\n", false},
        {"wait-active Popup 1e9\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Automation script;
        std::string error;
        EXPECT_EQ(script.LoadText(c.script, error), c.loads);
        if (!c.loads) {
            EXPECT_NE(error.find("line 1: "), std::string::npos) << error;
            EXPECT_NE(error.find("a number of frames from 0 to 10000000"), std::string::npos) << error;
        }
    }
}
