#pragma once
// The aids' buttons on a screen's interface: the clue camera and its album (game screen) and the
// settings (game screen and title). Popups open under the screen's "Popup" beside the buttons;
// nothing of the screen changes unless the player uses a button here.
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Sprite;
}

class AidsBar : public engine::Component {
public:
    static constexpr const char* kSettingsPopup = "Prefabs/Aids/Popup_Settings";
    static constexpr const char* kAlbumPopup = "Prefabs/Aids/Popup_Album";
    static constexpr const char* kShutter = "shutter";

    engine::Ref<engine::GameObject> popup;  // where the screen opens its popups

    void OnClickCamera();
    void OnClickAlbum();
    void OnClickSettings();

    // Shows the camera's buttons when the camera is switched on, with the album's count, and the
    // title's sound switch as the sound stands.
    void Refresh();
    // Takes the picture: the current room or close-up, without the interface canvas over it and
    // without the aids' own layers. False when it was refused or could not be saved.
    bool TakePicture();
    // Redraws the screen in the language now chosen (the settings popup calls it).
    void RefreshLanguage();

    // The bar of the screen shown now (null when it has none).
    static AidsBar* Current();

protected:
    void Awake() override;
    void Start() override;

private:
    // The title's own pictures as its scene had them, put back before another language's.
    struct ScenePicture {
        engine::Ref<engine::GameObject> object;
        std::shared_ptr<engine::Sprite> sprite;
    };
    std::vector<ScenePicture> scenePictures_;
    bool Busy() const;
    void OpenPopup(const char* path);
    engine::Routine Flash();
};
