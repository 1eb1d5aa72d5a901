/*
 * Runs the hint screen: a paged list of entries and two hint panels, each hint behind a rewarded
 * video. A tap on a row either shows the first hint or opens the offer popup; accepting the offer
 * leads to RequestVideoFor, and a watched video to UnlockWatchedHint, which stores the unlock and
 * shows the hint. The stored flags decide what is open, while showHintNumber only says which entry
 * the panels show. OnActiveLayout must have filled the object map, the hint table and the page
 * count before the list is drawn.
 */
#include "game/flow/HintManager.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/core/AdController.h"
#include "game/core/Language.h"
#include "game/flow/ShowMovieController.h"
#include "game/core/UserData.h"
#include "game/presentation/Sound.h"
#include "sdk/ads/GameAdManager.h"

using namespace engine;

namespace {

// Keys use the entry's own number, not its row or page: entry 9 is HintOpen_9 although it is the
// second row of page 2 in a table numbered from 1. Renumbering entries would move players' unlocks
// to other hints.
std::string FirstKey(int n) {
    return "HintOpen_" + std::to_string(n);
}
std::string LastKey(int n) {
    return "LastHintOpen_" + std::to_string(n);
}

// A title longer than its label (which ends before the row's mark) is set smaller, so that it
// never runs into the mark.
void FitOnOneLine(Text& label) {
    constexpr float kSmallest = 20;
    // The size drops by one until the title fits or reaches the smallest size. A title still too
    // wide at that size stays too wide, and a label that starts at or below it is left alone.
    const float width = ui::LocalRect(label.transform()).w;
    while (label.fontSize > kSmallest && label.preferredSize().x > width) label.fontSize -= 1;
}

}  // namespace

Routine HintManager::OnActiveLayout() {
    if (GameObject* canvas = GameObject::Find("Canvas"))
        GO.Scan(canvas);
    else
        LogError("HintManager: no \"Canvas\"");
    atlasSprite = std::make_unique<AtlasSprite>("Images/GameUI_Texture");
    PutLanguageSprites(sprites, [this](const std::string& name) { return GO[name]; }, "HintManager");
    UserData::CountUp("showHintCount");
    if (GameObject* o = GameObject::Find("HintSetting")) hintSetting = Ref<HintSetting>(o->GetComponent<HintSetting>());
    if (!hintSetting) LogError("HintManager: no \"HintSetting\" object with the hint table");
    const int hintCount = int(HintSetting::ForLanguage().size());
    // Rounds up to whole pages of seven: 14 entries give 20 / 7 = 2 pages, 15 give 21 / 7 = 3. An
    // empty table gives 0, raised to 1 so that page 1 always exists.
    maxPage = std::max(1, (hintCount + maxList - 1) / maxList);
    setUp_ = true;
    // Comes last because drawing the list uses the object map, the sprites, the hint table and
    // maxPage.
    ShowList();
    co_await NextFrame();
}

const std::vector<LanguageSprite> HintManager::sprites = {
    {"ButtonBackHintList", "HintButtonList", Sheet::Manga2},
    {"ButtonBackList", "HintButtonList", Sheet::Manga2},
    {"ButtonBackFirst", "HintButtonBack", Sheet::Manga2},
    {"ButtonHintLast", "HintButtonMore", Sheet::Manga2},
};

void HintManager::RequestVideoFor(int hint) {
    if (videoRequested) {
        Log("ShowMovieController: a video is already asked for; this offer waits for its answer");
        return;
    }
    videoRequested = true;
    // The flag and the number are set before the call, so they are in place however soon the
    // answer comes. Each answer carries its own number: if request 1 has failed and request 2 is
    // running, a late answer to 1 no longer matches.
    const int request = ++videoRequest_;
    // The callbacks hold a Ref and test it, since the answer may come after the player has left
    // this screen. Reporting the video and restoring the banner happen either way.
    Ref<HintManager> self(this);
    // The answer goes to this screen and names the entry it was asked for: taps since (a page
    // arrow, another row) change the entry shown, not the one the player watched the video for.
    // The failure opens the no-video popup: the player gets that message and no alert besides.
    GameAdManager::Instance()->ShowVideo(
        [self, request, hint] {
            Log("播放视频广告成功");
            AdController::VideoWatched();
            GameAdManager::Instance()->ShowBanner();
            if (self && self->videoRequested && self->videoRequest_ == request)
                self->UnlockWatchedHint(hint);
            else
                Log("HintManager: a watched video with no hint asked for unlocks nothing");
        },
        [self, request] {
            Log("播放视频广告失败");
            // Only the latest request may clear the flag; an older failure would otherwise let a
            // second video be asked for while one is still awaited.
            if (self && self->videoRequest_ == request) self->videoRequested = false;
            ShowMovieController::OpenPopupNoMovie();
        },
        GameAdManager::NoVideoNotice::Caller);
}

void HintManager::UnlockWatchedHint(int watchedFor) {
    // Cleared before the checks, so that an answer that unlocks nothing still lets the next video
    // be asked for.
    videoRequested = false;
    // Only an entry that exists unlocks anything.
    if (!setUp_ || !hintSetting || watchedFor < 1 || watchedFor > int(HintSetting::ForLanguage().size())) {
        Log("HintManager: a watched video with no hint asked for unlocks nothing");
        return;
    }
    showHintNumber = watchedFor;
    // The stored flag tells which hint was paid for. For entry 4 the first video stores
    // HintOpen_4, and the next one finds it set and stores LastHintOpen_4.
    if (UserData::GetFlag(FirstKey(showHintNumber))) {
        // Must be stored before ShowLastHint, which checks this very flag and would otherwise
        // offer another video.
        UserData::SetFlag(LastKey(showHintNumber), true);
        ShowLastHint();
    } else {
        UserData::SetFlag(FirstKey(showHintNumber), true);
        ShowFirstHint();
    }
}

void HintManager::ShowPanel(const char* panel) {
    for (const char* name : {"HintList", "HintFirst", "HintLast"}) {
        // Compared as std::string because comparing two char pointers would compare addresses. A
        // name that is none of the three hides every panel.
        if (GameObject* o = GO[name])
            o->SetActive(std::string(name) == panel);
        else
            LogError(std::string("HintManager: no panel \"") + name + "\"");
    }
}

void HintManager::SetLabel(const std::string& objectName, const std::string& text) {
    GameObject* o = GO[objectName];
    Text* label = o ? o->GetComponent<Text>() : nullptr;
    if (label)
        label->SetText(text);
    else
        LogError("HintManager: no label \"" + objectName + "\"");
}

void HintManager::ShowList() {
    ShowPanel("HintList");
    SetLabel("PageName", SystemText("HintListTitle"));
    // Rebuilds the rows as well, so an entry unlocked since the last visit to the list gets its
    // changed background.
    RedrawArrows();
}

void HintManager::RedrawArrows() {
    GameObject* left = GO["ButtonLeft"];
    GameObject* right = GO["ButtonRight"];
    // With three pages, page 1 shows only the right arrow, page 2 both and page 3 only the left.
    if (left) left->SetActive(page != 1);
    if (right) right->SetActive(page == 1 || page != maxPage);
    RebuildList();
}

void HintManager::RebuildList() {
    GameObject* parent = GO["ListParent"];
    GameObject* rowTemplate = GO["ListBase"];
    if (!parent || !rowTemplate || !hintSetting) {
        LogError("HintManager: the list needs \"ListParent\", \"ListBase\" and the hint table");
        return;
    }
    // Removal is deferred to the end of the frame; hidden at once, old rows are never drawn.
    for (std::size_t c = 0; c < parent->transform()->childCount(); ++c) {
        // Deferred removal also keeps the child count steady, so the index skips no row. Every
        // direct child of the list parent goes, so the row template must not be one of them.
        GameObject* old = parent->transform()->GetChild(c)->gameObject();
        old->SetActive(false);
        Object::Destroy(old);
    }
    HintSetting::Table entries = hintSetting->GetHintDataList(page);
    rowTemplate->SetActive(false);
    // No entry is chosen while the list shows. A video already asked for is not affected, as its
    // request carries its own entry number.
    showHintNumber = 0;
    int i = 0;
    for (auto& [n, entry] : entries) {
        GameObject* row = Instantiate(rowTemplate, parent->transform());
        row->SetActive(true);
        Vec3 at = row->transform()->localPosition;
        // Placed by position on the page, not by entry number: row 0 is at 345, row 1 at 235 and
        // row 6 at 345 - 660 = -315.
        row->transform()->localPosition = {0, kFirstRowY - kRowStep * float(i), at.z};
        row->SetName("Hint_" + std::to_string(n));
        Transform* name = row->transform()->Find("ListName");
        if (Text* label = name ? name->gameObject()->GetComponent<Text>() : nullptr) {
            label->SetText(std::to_string(n) + ". " + entry.hintTitle);
            FitOnOneLine(*label);
        }
        if (UserData::GetFlag(FirstKey(n))) {
            Transform* base = row->transform()->Find("BaseImage");
            Image* image = base ? base->gameObject()->GetComponent<Image>() : nullptr;
            // Without the sprite the row keeps the template's background, and the entry still
            // opens.
            if (image && atlasSprite)
                if (auto sprite = atlasSprite->GetSprite("HintListBaseAfter")) image->sprite = sprite;
        }
        // The whole row is the tap target, its drawn play or check mark included.
        Button* button = row->GetComponent<Button>();
        if (!button) button = row->AddComponent<Button>();
        // Each row's handler keeps its own copy of the number; the table it comes from is gone
        // once this method returns.
        const int number = n;
        Ref<HintManager> self(this);
        button->onClick.AddListener([self, number] {
            if (self) self->OnClickList(number);
        });
        ++i;
    }
}

void HintManager::OnClickList(int listNumber) {
    Sound::PlaySE("pyoko", 1);
    // Set before the branch, because both the hint panel and the video offer read it.
    showHintNumber = listNumber;
    if (UserData::GetFlag(FirstKey(listNumber)))
        ShowFirstHint();
    else
        OpenPopupShowMovie();
}

// Does not check the unlock itself. A caller must know that the first hint is open, as OnClickList
// does by testing the flag and UnlockWatchedHint by setting it.
void HintManager::ShowFirstHint() {
    ShowPanel("HintFirst");
    SetLabel("PageName", SystemText("HintFirstTitle"));
    if (!hintSetting) return;
    hintData = hintSetting->GetHintData(showHintNumber);
    SetLabel("FirstName", hintData.hintTitle);
    SetLabel("FirstText", hintData.hintDetail);
}

void HintManager::ShowLastHint() {
    // Checked before the panel changes, so for a locked hint the current panel stays up under the
    // offer.
    if (!UserData::GetFlag(LastKey(showHintNumber))) {
        OpenPopupShowMovie();
        return;
    }
    ShowPanel("HintLast");
    SetLabel("PageName", SystemText("HintLastTitle"));
    if (!hintSetting) return;
    hintData = hintSetting->GetHintData(showHintNumber);
    SetLabel("LastName", hintData.hintTitle);
    SetLabel("LastText", hintData.hintMoreDetail);
}

void HintManager::OnClickHintList() {
    Sound::PlaySE("pyoko", 1);
    ShowList();
}

void HintManager::OnClickHintFirst() {
    Sound::PlaySE("pyoko", 1);
    ShowFirstHint();
}

void HintManager::OnClickHintLast() {
    Sound::PlaySE("pyoko", 1);
    ShowLastHint();
}

void HintManager::OnClickButtonLeft() {
    Sound::PlaySE("pyoko", 1);
    if (page > 1) --page;
    RedrawArrows();
}

void HintManager::OnClickButtonRight() {
    Sound::PlaySE("pyoko", 1);
    // The page stops at maxPage, and the list is redrawn even when the page did not change.
    if (page < maxPage) ++page;
    RedrawArrows();
}

void HintManager::OnClickButtonBack() {
    Sound::PlaySE("pyoko", 1);
    ChangeScene("GameScene");
}

GameObject* HintManager::OpenPopup(const char* resource) {
    // The popup parent is not assigned in this class, only registered as a field, so it may be
    // unset. Callers must be ready for a null result.
    if (!popup) {
        LogError("HintManager: no popup parent to open " + std::string(resource) + " under");
        return nullptr;
    }
    GameObject* opened = Instantiate(resource, popup->transform());
    if (!opened) LogError(std::string("HintManager: could not open ") + resource);
    return opened;
}

void HintManager::OpenPopupShowMovie() {
    GameObject* offer = OpenPopup(ShowMovieController::kResource);
    if (auto* controller = offer ? offer->GetComponent<ShowMovieController>() : nullptr) {
        Ref<HintManager> self(this);
        controller->hintNumber = showHintNumber;
        // The entry number is copied when the offer opens, so the video is asked for the entry
        // offered even if showHintNumber changes before the player accepts.
        controller->onShow = [self, hint = showHintNumber] {
            if (self) self->RequestVideoFor(hint);
        };
    }
}
void HintManager::OpenPopupNoMovie() {
    OpenPopup(ShowMovieController::kNoMovieResource);
}

NR_REGISTER_COMPONENT(HintManager) {
    type.Base<LayoutController>()
        .Field("popup", &HintManager::popup)
        .Method("OnClickHintList", &HintManager::OnClickHintList)
        .Method("OnClickHintFirst", &HintManager::OnClickHintFirst)
        .Method("OnClickHintLast", &HintManager::OnClickHintLast)
        .Method("OnClickButtonLeft", &HintManager::OnClickButtonLeft)
        .Method("OnClickButtonRight", &HintManager::OnClickButtonRight)
        .Method("OnClickButtonBack", &HintManager::OnClickButtonBack)
        .Method("OnClickList", &HintManager::OnClickList);
}
