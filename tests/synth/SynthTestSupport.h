#pragma once
// Helpers shared by the sound pipeline tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/synth/Recipe.h"
#include "tools/synth/Render.h"

namespace synth::testing {

inline Audio RenderJson(const std::string& json, RenderStats* stats = nullptr) {
    return Render(ParseRecipe(json), stats);
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// RMS of one channel over [from, to) seconds.
inline double RmsBetween(const Audio& a, double from, double to, int channel = 0) {
    size_t first = static_cast<size_t>(from * a.sampleRate);
    size_t last = std::min(a.Frames(), static_cast<size_t>(to * a.sampleRate));
    double sum = 0;
    for (size_t i = first; i < last; ++i)
        sum += a.samples[i * a.channels + channel] * a.samples[i * a.channels + channel];
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

// Sample-to-sample steps next to the loop point (the last and first 5 ms) and across it.
struct Steps {
    double nearby = 0, seam = 0;
};
inline Steps StepSizes(const Audio& a, int channel) {
    Steps s;
    const size_t n = a.Frames(), span = static_cast<size_t>(0.005 * a.sampleRate);
    auto at = [&](size_t i) { return static_cast<double>(a.samples[i * a.channels + channel]); };
    for (size_t i = 1; i < span; ++i) {
        s.nearby = std::max({s.nearby, std::fabs(at(i) - at(i - 1)), std::fabs(at(n - i) - at(n - i - 1))});
    }
    s.seam = std::fabs(at(0) - at(n - 1));
    return s;
}

// A fresh, empty folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("nrsynth-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterized tests carry slashes in their names
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace synth::testing
