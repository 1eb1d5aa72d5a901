/*
 * Shows one of two page strips and tracks the position in clickCount, the zero-based index of the
 * current page. Set-up fills the name map, places the language's artwork, binds the two buttons,
 * and picks the strip from the saved "GameClear" flag. Each button then changes the count, slides
 * the strip to the matching offset and refreshes the return button. A next tap on the last page
 * changes the scene instead of sliding.
 */
#include "game/flow/MangaSceneManager.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "game/flow/AdController.h"
#include "game/flow/Initializer.h"
#include "game/flow/UserData.h"
#include "game/presentation/ClickEvent.h"
#include "game/presentation/Sound.h"

using namespace engine;

Routine MangaSceneManager::OnActiveLayout() {
    if (GameObject* canvas = GameObject::Find("CanvasManga"))
        ObjectController::GetAllGameObject(canvas);
    else
        LogError("MangaSceneManager: no \"CanvasManga\"");

    Sound::PlayBGM("manga", 1);

    // For Japanese neither branch runs, so no sheet is loaded and the scene's own pages stay.
    if (Initializer::IsEnglish()) {
        atlasSprite1 = std::make_unique<AtlasSprite>("Images/Overseas/Manga1_Texture_OverSeas");
        atlasSprite2 = std::make_unique<AtlasSprite>("Images/Overseas/Manga2_Texture_OverSeas");
        SetImageOverseas();
    } else if (!Initializer::IsJapanese()) {
        atlasSprite1 = std::make_unique<AtlasSprite>("Images/Chinese/Manga1_Texture_OverSeas");
        atlasSprite2 = std::make_unique<AtlasSprite>("Images/Chinese/Manga2_Texture_OverSeas");
        SetImageOverseas();
    }

    ClickEvent::SetOnClickEvent(
        GO["ButtonNext"], [this] { OnClickButtonNext(); }, true, 0);
    ClickEvent::SetOnClickEvent(
        GO["ButtonReturn"], [this] { OnClickButtonReturn(); }, true, 0);

    status = UserData::GetFlag("GameClear") ? "Ending" : "Opening";
    GameObject* opening = GO["Opening"];
    GameObject* ending = GO["Ending"];
    if (opening) opening->SetActive(status == "Opening");
    if (ending) ending->SetActive(status == "Ending");
    GameObject* strip = status == "Opening" ? opening : ending;
    if (strip) {
        moveTF = Ref<GameObject>(strip);
        // The strip starts at offset zero to agree with the clickCount of 0 set below.
        strip->transform()->localPosition = {0, 0, 0};
    } else {
        LogError("MangaSceneManager: no \"" + status + "\" page strip");
    }
    clickCount = 0;
    SetButtonReturn();

    AdController::HideAdXBottomBanner();
    co_await NextFrame();
}

// Object and sprite share one name, numbered from 1, which is why the loops start there. Both
// strips are filled whichever will be shown; opening pages come from the first sheet, ending pages
// from the second.
void MangaSceneManager::SetImageOverseas() {
    for (int i = 1; i <= openingPages; ++i) {
        std::string name = "OpeningManga_" + std::to_string(i);
        atlasSprite1->Put(GO[name], name, "MangaSceneManager");
    }
    for (int i = 1; i <= endingPages; ++i) {
        std::string name = "EndingManga_" + std::to_string(i);
        atlasSprite2->Put(GO[name], name, "MangaSceneManager");
    }
    atlasSprite1->Put(GO["ButtonNext"], "ButtonNext", "MangaSceneManager");
    atlasSprite2->Put(GO["ButtonReturn"], "ButtonReturn", "MangaSceneManager");
}

void MangaSceneManager::SetButtonReturn() {
    // On the first page there is nothing to go back to, so the button is hidden while the count is
    // 0.
    if (GameObject* button = GO["ButtonReturn"]) button->SetActive(clickCount != 0);
}

void MangaSceneManager::OnClickButtonNext() {
    Sound::PlaySE("pyoko", 1);
    // With six opening pages the limit is 4: a tap at count 4 still slides to the sixth page, and
    // a tap at count 5 leaves. For the two ending pages the limit is 0, so the tap at count 1
    // leaves.
    if (status == "Opening" && clickCount > openingPages - 2) {
        ChangeScene("GameScene");
        return;
    }
    if (status == "Ending" && clickCount > endingPages - 2) {
        ChangeScene("ClearScene");
        return;
    }
    ++clickCount;
    MoveStrip();
    SetButtonReturn();
}

void MangaSceneManager::OnClickButtonReturn() {
    Sound::PlaySE("pyoko", 1);
    // Without this test the count would become -1 and the strip would slide one page width the
    // wrong way.
    if (clickCount == 0) return;
    --clickCount;
    MoveStrip();
    SetButtonReturn();
}

// A tap while the strip still slides starts a new slide from where it is.
void MangaSceneManager::MoveStrip() {
    // The target is computed from the count, not added to the present position, so interrupted
    // slides cannot build up an offset. With the default distance, count 3 gives -1000 * 3 =
    // -3000.
    movePosition = moveDistance * float(clickCount);
    if (moveTF) Tweens::MoveLocal(moveTF->transform(), {movePosition, 0, 0}, 0.5f);
}

NR_REGISTER_COMPONENT(MangaSceneManager) {
    type.Base<LayoutController>()
        .Field("moveDistance", &MangaSceneManager::moveDistance)
        .Method("OnClickButtonNext", &MangaSceneManager::OnClickButtonNext)
        .Method("OnClickButtonReturn", &MangaSceneManager::OnClickButtonReturn);
}
