/*
 * Shows one of two comic strips, chosen by the GameClear flag, and turns pages by sliding the
 * whole strip. The shared state is clickCount, the zero-based page: the buttons change it, and the
 * strip's position and the return button's visibility are derived from it. OnActiveLayout has to
 * scan the canvas into GO first, because the later lookups by name go through that map. Pressing
 * next on the last page changes the scene instead of moving the strip.
 */
#include "game/flow/MangaSceneManager.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "game/core/Flags.h"
#include "game/core/AdController.h"
#include "game/core/Language.h"
#include "game/core/UserData.h"
#include "game/presentation/ClickEvent.h"
#include "game/presentation/Sound.h"

using namespace engine;

Routine MangaSceneManager::OnActiveLayout() {
    if (GameObject* canvas = GameObject::Find("CanvasManga"))
        GO.Scan(canvas);
    else
        LogError("MangaSceneManager: no \"CanvasManga\"");

    Sound::PlayBGM("manga", 1);

    PutLanguageSprites(sprites, [this](const std::string& name) { return GO[name]; }, "MangaSceneManager");

    ClickEvent::SetOnClickEvent(
        GO["ButtonNext"], [this] { OnClickButtonNext(); }, true, 0);
    ClickEvent::SetOnClickEvent(
        GO["ButtonReturn"], [this] { OnClickButtonReturn(); }, true, 0);

    // Decided once on entry; the next button compares this same string to know which page limit
    // and which following scene apply.
    status = UserData::GetFlag(flag::GameClear) ? "Ending" : "Opening";
    GameObject* opening = GO["Opening"];
    GameObject* ending = GO["Ending"];
    if (opening) opening->SetActive(status == "Opening");
    if (ending) ending->SetActive(status == "Ending");
    GameObject* strip = status == "Opening" ? opening : ending;
    // Without a strip moveTF is not set here. The buttons still count pages and still reach the
    // next scene, but nothing slides.
    if (strip) {
        moveTF = Ref<GameObject>(strip);
        // The strip starts at x = 0, the position that MoveStrip computes for page 0.
        strip->transform()->localPosition = {0, 0, 0};
    } else {
        LogError("MangaSceneManager: no \"" + status + "\" page strip");
    }
    clickCount = 0;
    SetButtonReturn();

    AdController::HideAdXBottomBanner();
    co_await NextFrame();
}

// The page rows are generated from the page constants, so changing a constant changes both the
// rows and the point where the story ends. For i = 1 the first loop gives "OpeningManga_1" as both
// names.
const std::vector<LanguageSprite> MangaSceneManager::sprites = [] {
    std::vector<LanguageSprite> rows;
    for (int i = 1; i <= openingPages; ++i) {
        std::string name = "OpeningManga_" + std::to_string(i);
        rows.push_back({name, name, Sheet::Manga1});
    }
    for (int i = 1; i <= endingPages; ++i) {
        std::string name = "EndingManga_" + std::to_string(i);
        rows.push_back({name, name, Sheet::Manga2});
    }
    rows.push_back({"ButtonNext", "ButtonNext", Sheet::Manga1});
    rows.push_back({"ButtonReturn", "ButtonReturn", Sheet::Manga2});
    return rows;
}();

void MangaSceneManager::SetButtonReturn() {
    if (GameObject* button = GO["ButtonReturn"]) button->SetActive(clickCount != 0);
}

void MangaSceneManager::OnClickButtonNext() {
    Sound::PlaySE("pyoko", 1);
    // With six opening pages the limit is 4: at clickCount 4 the tap moves on to page 5, the last,
    // and at 5 it leaves. The ending has two pages and a limit of 0, so the tap at clickCount 1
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
    // The button is hidden on the first page, but the handler checks as well, since a negative
    // count would slide the strip past its start.
    if (clickCount == 0) return;
    --clickCount;
    MoveStrip();
    SetButtonReturn();
}

// A tap while the strip still slides starts a new slide from where it is.
void MangaSceneManager::MoveStrip() {
    // The target is computed from the page number, not from where the strip is now, so quick taps
    // cannot add up to an offset. With the default distance, page 3 is at -1000 * 3 = -3000.
    movePosition = moveDistance * float(clickCount);
    if (moveTF) Tweens::MoveLocal(moveTF->transform(), {movePosition, 0, 0}, 0.5f);
}

NR_REGISTER_COMPONENT(MangaSceneManager) {
    type.Base<LayoutController>()
        .Field("moveDistance", &MangaSceneManager::moveDistance)
        .Method("OnClickButtonNext", &MangaSceneManager::OnClickButtonNext)
        .Method("OnClickButtonReturn", &MangaSceneManager::OnClickButtonReturn);
}
