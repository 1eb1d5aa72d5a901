#pragma once
// The local house-ad service over a folder of its own, for tests: started on a free port of
// 127.0.0.1 when made, stopped when it goes. Also frames driven until something happened, since a
// transfer takes real time.
#include <stb_image_write.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "tools/houseads/HouseAdService.h"

namespace testsupport {

class HouseAdServer {
public:
    explicit HouseAdServer(houseads::Options options = {}) {
        static int counter = 0;
        folder_ = (std::filesystem::temp_directory_path() /
                   ("nr-houseads-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
                      .string();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ + "/images");
        options.folder = folder_;
        service_ = std::make_unique<houseads::HouseAdService>(options);
        std::string error;
        started_ = service_->Start(error);
    }
    ~HouseAdServer() {
        service_->Stop();
        std::filesystem::remove_all(folder_);
    }
    bool started() const { return started_; }
    houseads::HouseAdService& service() { return *service_; }
    std::string base() const { return service_->base(); }
    std::string ListUrl() const { return base() + "/ads/?p=android&b=com.vettle.ninerooms&f=json&v=2&c=ostrel_pc"; }

    // ads.json; "{base}" stands for the service's address.
    void WriteList(const std::string& json) const { std::ofstream(folder_ + "/ads.json") << json; }
    // images/NAME: a WIDTH x HEIGHT PNG of one colour.
    void WriteImage(const std::string& name, int width, int height) const {
        std::vector<unsigned char> pixels(std::size_t(width) * height * 4, 200);
        stbi_write_png((folder_ + "/images/" + name).c_str(), width, height, 4, pixels.data(), width * 4);
    }

private:
    std::string folder_;
    std::unique_ptr<houseads::HouseAdService> service_;
    bool started_ = false;
};

// Runs frames of 1/60 s, with a short sleep between them, until DONE holds or SECONDS of real
// time have passed. True when DONE held.
inline bool FramesUntil(const std::function<bool()>& done, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine::Engine::Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Frames for SECONDS of real time.
inline void FramesFor(double seconds) {
    FramesUntil([] { return false; }, seconds);
}

}  // namespace testsupport
