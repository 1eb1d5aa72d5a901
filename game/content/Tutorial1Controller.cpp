/*
 * Shows two tutorial pictures in turn and records that the tutorial is done. Set-up scans the
 * popup's objects into the shared map; for languages other than Japanese it then loads a sheet and
 * replaces both pictures. A tap counter decides whether a tap turns the page or closes the popup.
 */
#include "game/content/Tutorial1Controller.h"

#include "engine/Registry.h"
#include "game/flow/Initializer.h"
#include "game/flow/UserData.h"

using namespace engine;

Routine Tutorial1Controller::OnActiveLayout() {
    ObjectController::GetAllGameObject(gameObject());
    if (!Initializer::IsJapanese()) {
        const std::string en = "Images/Overseas/Manga2_Texture_OverSeas";
        const std::string zh = "Images/Chinese/Manga2_Texture_OverSeas";
        atlasSprite = std::make_unique<AtlasSprite>(Initializer::IsEnglish() ? en : zh);
        SetImageOverseas();
    }
    co_await NextFrame();
}

void Tutorial1Controller::SetImageOverseas() {
    atlasSprite->Put(popupGO()["Tutorial1"], "Tutorial1", "Tutorial1Controller");
    atlasSprite->Put(popupGO()["Tutorial2"], "Tutorial2", "Tutorial1Controller");
}

void Tutorial1Controller::OnClickTutorial() {
    // The first tap takes 0 and turns the page, the second takes 1 and finishes; a third would
    // take 2 and do nothing.
    const int taken = clickCount++;
    if (taken == 0)
        Next();
    else if (taken == 1)
        Finish();
}

void Tutorial1Controller::Next() {
    // The qualifier is needed because this class's own Hide() hides the base overload that takes a
    // name.
    LayoutController::Hide("Tutorial1");
    Show("Tutorial2");
}

void Tutorial1Controller::Finish() {
    UserData::SetFlag("TutorialFinish", true);
    Hide();
}

void Tutorial1Controller::Hide() {
    Object::Destroy(gameObject());
}

NR_REGISTER_COMPONENT(Tutorial1Controller) {
    type.Base<LayoutController>().Method("OnClickTutorial", &Tutorial1Controller::OnClickTutorial);
}
