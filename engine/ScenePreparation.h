#pragma once
// Getting a scene's pictures ready before it loads. A scene change fades out over frames before
// the new scene is loaded; the pictures that scene's files name (its own, those of the prefabs it
// nests, and those of the prefabs its set-up will build, which a hint names) are read at once and
// decoded on worker threads meanwhile, so the scene's first frames find them decoded. Pictures
// already decoded, and ones that are gone before their decoding ends, are left as they are.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Texture;
struct TextJob;

class ScenePreparation {
public:
    // Only a run that draws needs its pictures early: off (the default, and headless runs),
    // Prepare does nothing.
    static void SetEnabled(bool enabled);
    // Starts getting scene NAME's pictures ready (a missing scene does nothing).
    static void Prepare(const std::string& name);
    // HINT names the prefabs that scene NAME's set-up will build, for Prepare to include.
    static void SetHint(const std::string& name, std::function<std::vector<std::string>()> hint);
    // LABELS names labels shown over whatever scene comes next (a platform's own views, such as an
    // ad banner, shown by the next screen's first frame), for Prepare to lay them out ahead.
    static void SetLabelSource(std::function<std::vector<TextJob>()> labels);
    // MAPPER gives, for a picture a scene's file names, the picture its screen will show in its
    // place (a language's own), or the same path.
    static void SetPictureMapper(std::function<std::string(const std::string&)> mapper);
    // Waits for the workers (tests, shutdown); their results are handed over in the next frame's
    // Messages phase.
    static void Wait();
    // When the workers are decoding one of TEXTURES, waits for them and hands their results over
    // now: drawing calls it before decoding pictures itself, since finishing a decoding already
    // under way is quicker than starting another.
    static void FinishFor(const std::vector<const Texture*>& textures);
    // Waits for the workers and hands their results over now (a scene about to load takes the
    // pictures read for it, rather than reading them again).
    static void Finish();
};

}  // namespace engine
