/*
 * Static access to stored progress and to the game screen's transient values. Progress goes
 * through GetInt and SetInt to PlayerPrefs, with numbered entries keyed by a prefix and a number.
 * The transient values go to PlayState, which is made on first use, so even a getter here may
 * create it.
 */
#include "game/core/UserData.h"

#include <limits>

#include "engine/PlayerPrefs.h"
#include "game/core/Flags.h"
#include "game/core/PlayState.h"
#include "game/core/TapFeedback.h"

using engine::PlayerPrefs;

int UserData::nowRoomNumber() { return PlayState::Current().nowRoomNumber; }
void UserData::SetNowRoomNumber(int room) { PlayState::Current().nowRoomNumber = room; }
int UserData::selectedItem() { return PlayState::Current().selectedItem; }
void UserData::SetSelectedItem(int item) { PlayState::Current().selectedItem = item; }
bool UserData::isDetail() { return PlayState::Current().isDetail; }

bool UserData::GetFlag(const std::string& progress) { return PlayerPrefs::GetInt(progress, 0) == 1; }
void UserData::SetFlag(const std::string& progress, bool flag) { SetInt(progress, flag ? 1 : 0); }
int UserData::GetInt(const std::string& name) { return PlayerPrefs::GetInt(name, 0); }
void UserData::SetInt(const std::string& name, int number) {
    // Compared before the store below, or the old value would be lost. A missing key counts as a
    // change too: a first write of 0 is an answered tap, a second write of 0 is not.
    if (!PlayerPrefs::HasKey(name) || PlayerPrefs::GetInt(name, 0) != number) TapFeedback::Answered();
    PlayerPrefs::SetInt(name, number);
}

bool UserData::GetBool(const std::string& key, bool defalutValue) {
    // The default covers only a missing key; a stored 2 reads as false even when the default is
    // true.
    return PlayerPrefs::GetInt(key, defalutValue ? 1 : 0) == 1;
}
// Writes directly, so unlike SetFlag it never counts as an answer to a tap.
void UserData::SetBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

int UserData::GetItemNumber(int itemBagNumber) { return GetInt("Item" + std::to_string(itemBagNumber)); }
void UserData::SetItemNumber(int itemBagNumber, int itemNumber) { SetInt("Item" + std::to_string(itemBagNumber), itemNumber); }
int UserData::GetPlayCount() { return GetInt("PlayCount"); }
// A count read from an edited or damaged store may already be at the top: it stays there.
void UserData::SetPlayCount() { CountUp("PlayCount"); }
void UserData::CountUp(const std::string& key) {
    int count = GetInt(key);
    // The test comes before the addition because int overflow is undefined. At the top nothing is
    // written, so no tap is counted as answered.
    if (count < std::numeric_limits<int>::max()) SetInt(key, count + 1);
}
bool UserData::IsGetNoReviewPopup() { return GetInt(flag::GetNoReviewPopup) == 1; }
void UserData::SetGetNoReviewPopup(bool flag) { SetFlag(flag::GetNoReviewPopup, flag); }
int UserData::GetBomQuestAnswer(int number) { return GetInt("BomQuestNumber" + std::to_string(number)); }
void UserData::SetBomQuestAnswer(int number, int count) { SetInt("BomQuestNumber" + std::to_string(number), count); }
int UserData::GetBoxPos() { return GetInt("BoxPos"); }
void UserData::SetBoxPos(int count) { SetInt("BoxPos", count); }
