// The analytics file on a disk that stops taking writes: said once, and again when it recovers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "platform/desktop/AnalyticsClient.h"

using platform::AnalyticsClient;

TEST(AnalyticsClientTest, AFailingFileIsReportedOnceAndAgainWhenItIsWritten) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("nr-analytics-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / AnalyticsClient::kFileName);  // a folder where the file goes
    engine::logging::ClearCaptured();
    for (int i = 0; i < 5; ++i) {
        AnalyticsClient::Append(folder.string(), "{\"n\": " + std::to_string(i) + "}");
        AnalyticsClient::Flush();
    }
    int failures = 0;
    for (auto& line : engine::logging::Captured()) failures += line.text.find("[AnalyticsClient]cannot write") != std::string::npos;
    EXPECT_EQ(failures, 1);

    fs::remove_all(folder / AnalyticsClient::kFileName);
    AnalyticsClient::Append(folder.string(), "{\"n\": 5}");
    AnalyticsClient::Flush();
    EXPECT_TRUE(engine::logging::Contains("[AnalyticsClient]writing again after 5 failed writes"));
    std::ifstream in(folder / AnalyticsClient::kFileName);
    std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, "{\"n\": 5}\n");
    fs::remove_all(folder);
}
