/*
 * Makes an activity object and file objects available to code that calls native classes by name.
 * Two builders each fill a class definition with lambdas, and the installer registers both before
 * making a new activity current. A file object is only a path string: getFilesDir hands out a new
 * one per call, and the file class's methods read that path back from the instance they are called
 * on. The installer runs once while the program's globals are being initialised and may be called
 * again.
 */
#include "platform/desktop/DesktopActivity.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/FileSystem.h"

namespace platform {
namespace {

class NativeFile : public engine::NativeInstance {
public:
    explicit NativeFile(std::string path) : NativeInstance(DesktopActivity::kFileClassName), path(std::move(path)) {}
    std::string path;
};

// The bridge passes instances by their base type, so the cast checks the real one; another kind of
// instance ends in a NativeError instead of a read through the wrong type.
NativeFile& AsFile(engine::NativeInstance& self) {
    auto* file = dynamic_cast<NativeFile*>(&self);
    if (!file) throw engine::NativeError("not a file object");
    return *file;
}

engine::NativeClassDef ActivityClass() {
    engine::NativeClassDef def;
    def.name = DesktopActivity::kClassName;
    def.methods["getPackageName"] = [](engine::NativeInstance&, const engine::NativeArgs&) {
        return engine::NativeValue(engine::Application::identifier());
    };
    def.methods["getFilesDir"] = [](engine::NativeInstance&, const engine::NativeArgs&) {
        return engine::NativeValue(
            std::shared_ptr<engine::NativeInstance>(std::make_shared<NativeFile>(DesktopActivity::FilesDirectory())));
    };
    return def;
}

engine::NativeClassDef FileClass() {
    engine::NativeClassDef def;
    def.name = DesktopActivity::kFileClassName;
    def.construct = [](const engine::NativeArgs& args) -> std::shared_ptr<engine::NativeInstance> {
        return std::make_shared<NativeFile>(engine::ArgString(args, 0));
    };
    def.methods["getPath"] = [](engine::NativeInstance& self, const engine::NativeArgs&) {
        return engine::NativeValue(AsFile(self).path);
    };
    def.methods["getCanonicalPath"] = [](engine::NativeInstance& self, const engine::NativeArgs&) {
        std::error_code ec;
        // weakly_canonical resolves the part of the path that exists and keeps the rest, so a
        // folder that has not been made yet still gets an answer.
        auto canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(AsFile(self).path, ec), ec);
        if (ec) throw engine::NativeError("cannot resolve " + AsFile(self).path + ": " + ec.message());
        return engine::NativeValue(canonical.string());
    };
    return def;
}

// Declared for its side effect: initialising the constant runs the installation, and the comma
// expression then yields true.
[[maybe_unused]] const bool kInstalled = (InstallDesktopActivity(), true);

}  // namespace

std::string DesktopActivity::FilesDirectory() {
    // Read on each call, so a missing data folder raises the error when a path is asked for and
    // not at registration.
    const std::string& data = engine::Application::persistentDataPath();
    if (data.empty()) throw engine::NativeError("the application has no data folder");
    return engine::fs::Join(data, "files");
}

void InstallDesktopActivity() {
    engine::NativeBridge::RegisterClass(ActivityClass());
    engine::NativeBridge::RegisterClass(FileClass());
    engine::NativeBridge::SetCurrentActivity(engine::NativeObject(std::make_shared<DesktopActivity>()));
}

}  // namespace platform
