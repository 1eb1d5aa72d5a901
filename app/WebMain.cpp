// ninerooms in a browser page: the browser's platform and backend, the data folder /data kept in
// IndexedDB, the packed assets, and one frame per display refresh (60 a second) until the run ends.
// The page passes its own options (a language, the test ads' behaviour) as arguments.
#include <string>
#include <vector>

#include "app/Runner.h"
#include "engine/backends/web/Browser.h"
#include "platform/web/WebPlatform.h"

namespace {

// Where the page's packed assets are: the generated ones first, then the source tree's.
constexpr const char* kWebAssets = "/assets:/source-assets";

app::Runner& TheRunner() {
    static app::Runner* runner = [] {
        app::Host host;
        host.platform = platform::MakeWebPlatform();
        host.makeWindowBackend = engine::MakeWindowBackend;
        host.installLinkOpener = [](const std::string&) { platform::InstallWebLinkOpener(); };
        return new app::Runner(std::move(host));  // lives as long as the page
    }();
    return *runner;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args = {argc > 0 ? argv[0] : "ninerooms", "--data-dir", platform::kWebDataFolder,
                                     "--assets", kWebAssets};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    std::vector<char*> pointers;
    for (auto& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);

    app::Runner& runner = TheRunner();
    if (!runner.Start(int(args.size()), pointers.data())) {
        int code = runner.Finish();
        engine::web::Stopped(code);
        return code;
    }
    engine::web::RunFrames(
        [&runner] {
            engine::web::TickProbes();
            return runner.Step();
        },
        [&runner] { engine::web::Stopped(runner.Finish()); });
    return 0;
}
