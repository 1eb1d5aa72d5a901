/*
 * Runs the aids' buttons: it takes clue pictures, opens the album and settings popups, and redraws
 * the screen after a change of language. Awake finds where popups open, and Start notes the
 * title's pictures before they are swapped. Each click first asks Busy, so nothing opens during a
 * fade, a scene change or a room animation. A picture goes from the screen capture through
 * ClueAlbum::Framed to ClueAlbum::Add, and Refresh then brings the buttons and the count in line
 * with the store. The same component serves game and title, telling them apart by whether a
 * GameManager or a TitleManager is found.
 */
#include "game/aids/AidsBar.h"

#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/Screen.h"
#include "engine/Screenshot.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/aids/AidSettings.h"
#include "game/aids/ClueAlbum.h"
#include "game/aids/HotspotRings.h"
#include "game/content/GameManager.h"
#include "game/flow/TitleManager.h"
#include "game/core/UserData.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"

using namespace engine;

namespace {
constexpr int kFlashFrames = 12;
constexpr const char* kTitlePictures[] = {"Logo", "ButtonStart", "ButtonContinue", "ButtonOtherApp", "PrivacyPolicy"};

// Climbs to the topmost object, so that hiding it in TakePicture hides the whole interface around
// the bar as well.
GameObject* Root(GameObject* o) {
    Transform* t = o->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

// The first object named NAME at or below T, inactive ones included.
Transform* FindUnder(Transform* t, const std::string& name) {
    // Depth first: T itself, then each child's whole subtree in order, so a match deep in the
    // first child wins over the second child.
    if (t->gameObject()->name() == name) return t;
    for (std::size_t i = 0; i < t->childCount(); ++i)
        if (Transform* found = FindUnder(t->GetChild(i), name)) return found;
    return nullptr;
}

TitleManager* Title() {
    GameObject* o = GameObject::Find("TitleManager");
    return o ? o->GetComponent<TitleManager>() : nullptr;
}

// Gives the address of the component's own sprite field, so a caller can replace the picture as
// well as read it. An Image is preferred to a SpriteRenderer; null means the object has neither.
std::shared_ptr<Sprite>* PictureOf(GameObject* o) {
    if (auto* image = o->GetComponent<Image>()) return &image->sprite;
    if (auto* renderer = o->GetComponent<SpriteRenderer>()) return &renderer->sprite;
    return nullptr;
}
}  // namespace

AidsBar* AidsBar::Current() {
    GameObject* o = GameObject::Find("Aids");
    return o ? o->GetComponent<AidsBar>() : nullptr;
}

void AidsBar::Awake() {
    // The screen's popups open under its "Popup", a sibling of the bar.
    Transform* parent = transform()->parent();
    // Without a "Popup" the reference stays empty, and OpenPopup logs it when a button is used.
    if (Transform* p = parent ? parent->Find("Popup") : nullptr) popup = Ref<GameObject>(p->gameObject());
}

void AidsBar::OpenPopup(const char* path) {
    if (!popup) {
        LogError("AidsBar: no \"Popup\" beside the aids' buttons for " + std::string(path));
        return;
    }
    Instantiate(path, popup->transform());
}

// Names the scene lacks, and objects without a picture, are passed over. The stored shared_ptr
// keeps each sprite alive after the title has swapped it out.
void AidsBar::Start() {
    // The title swaps its pictures for the language's one frame after it starts; these are the
    // scene's own, for a later change of language to start from.
    if (Title())
        for (const char* name : kTitlePictures)
            if (GameObject* o = GameObject::Find(name))
                if (auto* picture = PictureOf(o)) scenePictures_.push_back({Ref<GameObject>(o), *picture});
    Refresh();
}

// Can be called at any time: it works out everything from the settings and the album and adds
// nothing up.
void AidsBar::Refresh() {
    if (TitleManager* title = Title()) title->SoundSwitchImageChange();
    const bool camera = AidSettings::CameraOn();
    for (const char* name : {"CameraButton", "AlbumButton"})
        if (Transform* t = transform()->Find(name)) t->gameObject()->SetActive(camera);
    if (Transform* t = transform()->Find("AlbumButton/AlbumCount"))
        if (auto* label = t->gameObject()->GetComponent<Text>()) {
            // This reads the album's index from disk and checks its files, so Refresh belongs
            // after changes and not in every frame.
            const std::size_t n = ClueAlbum::Pictures().size();
            label->SetText(n ? std::to_string(n) : "");
            t->parent()->Find("AlbumBadge")->gameObject()->SetActive(n > 0);
        }
}

bool AidsBar::Busy() const {
    if (BlackOutController::isBlackOuting() || LayoutController::IsChangingScene()) return true;
    GameManager* game = GameManager::Current();
    // On a screen without a GameManager, such as the title, only the checks above count.
    return game && game->RoomAnimationPlaying();
}

void AidsBar::OnClickCamera() {
    if (Busy()) return;
    TakePicture();
}

bool AidsBar::TakePicture() {
    // Asked here too, since TakePicture is public and can be called without going through
    // OnClickCamera.
    if (!AidSettings::CameraOn() || Busy()) return false;
    // The interface canvas, the rings and a close-up's own close button stay out of the picture.
    std::vector<const GameObject*> hidden{Root(gameObject())};
    if (GameObject* rings = GameObject::Find(HotspotRings::kCanvas)) hidden.push_back(rings);
    if (GameManager* game = GameManager::Current(); game && game->detail)
        for (const char* close : {"ButtonBatsu", "ButtonClose"})
            if (Transform* t = FindUnder(game->detail->transform(), close)) hidden.push_back(t->gameObject());
    auto screen = Screenshot::CaptureWithout(hidden);
    if (!screen) {
        LogError("AidsBar: the picture could not be drawn");
        return false;
    }
    // The design's 640 x 1136, wherever the screen's fitting put it.
    const Vec2 topLeft = Input::DesignToScreen({0, 0}), bottomRight = Input::DesignToScreen({640, 1136});
    // Screen points have y going up, while the area counts down from the picture's top, so y is
    // flipped. On a screen 1280 high with topLeft.y 1208 and bottomRight.y 72, the area starts at
    // 1280 - 1208 = 72 and is 1208 - 72 = 1136 high.
    const Rect area{topLeft.x, float(Screen::height()) - topLeft.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
    auto picture = ClueAlbum::Framed(*screen, area, 640, 1136);
    // The shutter sound, the flash and the new count follow only once the picture is saved, so the
    // player is not told of one that was lost.
    if (!picture || !ClueAlbum::Add(*picture)) return false;
    Sound::PlaySE(kShutter, 1);
    StartCoroutine(Flash());
    Refresh();
    return true;
}

// Runs across frames, one alpha step in each. A bar without a "CameraFlash" image ends at once,
// and the picture already taken still counts.
Routine AidsBar::Flash() {
    Transform* t = transform()->Find("CameraFlash");
    Image* flash = t ? t->gameObject()->GetComponent<Image>() : nullptr;
    if (!flash) co_return;
    t->gameObject()->SetActive(true);
    for (int frame = 0; frame < kFlashFrames; ++frame) {
        // Fades in even steps: 0.7 at frame 0, 0.35 at frame 6, about 0.06 at frame 11. The object
        // is then switched off.
        flash->SetAlpha(0.7f * float(kFlashFrames - frame) / kFlashFrames);
        co_await NextFrame();
    }
    t->gameObject()->SetActive(false);
}

void AidsBar::OnClickAlbum() {
    if (Busy()) return;
    Sound::PlaySE("pyoko", 1);
    OpenPopup(kAlbumPopup);
}

void AidsBar::OnClickSettings() {
    if (Busy()) return;
    Sound::PlaySE("pyoko", 1);
    OpenPopup(kSettingsPopup);
}

void AidsBar::RefreshLanguage() {
    if (GameManager* game = GameManager::Current()) {
        // The view is built again behind the fade, with its pictures and texts in the new language.
        std::string detailName;
        // The open close-up is known only by the name of the first child under "detail"; with none
        // open the name stays empty and the room is rebuilt instead.
        if (UserData::isDetail() && game->detail && game->detail->transform()->childCount() > 0)
            detailName = game->detail->transform()->GetChild(0)->gameObject()->name();
        const std::string prefix = "Detail_";
        // True only when the name begins with the prefix: "Detail_Desk" shows the close-up "Desk",
        // and any other name leads to ChangeRoom.
        if (detailName.rfind(prefix, 0) == 0)
            game->ShowDetail(detailName.substr(prefix.size()));
        else
            game->ChangeRoom(UserData::nowRoomNumber());
    }
    if (TitleManager* title = Title()) {
        // Put back before SetLanguageImages, so that a picture it leaves alone shows the scene's
        // own and not the previous language's.
        for (ScenePicture& p : scenePictures_)
            if (p.object)
                if (auto* picture = PictureOf(p.object.get())) *picture = p.sprite;
        if (GameObject* banner = title->frontGO["Banner"]) banner->SetActive(true);
        title->SetLanguageImages();
    }
    Refresh();
}

NR_REGISTER_COMPONENT(AidsBar) {
    // The quoted names are separate from the C++ ones: renaming a method does not change the name
    // it is registered under.
    type.Method("OnClickCamera", &AidsBar::OnClickCamera)
        .Method("OnClickAlbum", &AidsBar::OnClickAlbum)
        .Method("OnClickSettings", &AidsBar::OnClickSettings);
}
