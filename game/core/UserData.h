#pragma once
// The player's progress: integer entries of the preference store under plain string keys, and
// the way to the three transient values of the game screen's play state, which are never stored.
// A flag is true only when its entry is exactly 1.
#include <string>

class UserData {
public:
    // The way to the play state (PlayState); 0 / false in every fresh engine.
    static int nowRoomNumber();
    static void SetNowRoomNumber(int room);
    static int selectedItem();
    static void SetSelectedItem(int item);
    static bool isDetail();

    static bool GetFlag(const std::string& progress);
    static void SetFlag(const std::string& progress, bool flag);
    static int GetInt(const std::string& name);
    static void SetInt(const std::string& name, int number);
    static bool GetBool(const std::string& key, bool defalutValue);
    static void SetBool(const std::string& key, bool value);

    static int GetItemNumber(int itemBagNumber);
    static void SetItemNumber(int itemBagNumber, int itemNumber);
    static int GetPlayCount();
    static void SetPlayCount();
    // Adds one to the counter KEY; a counter already at the largest int stays there.
    static void CountUp(const std::string& key);  // adds one, up to the largest int
    static bool IsGetNoReviewPopup();
    static void SetGetNoReviewPopup(bool flag);
    static int GetBomQuestAnswer(int number);
    static void SetBomQuestAnswer(int number, int count);
    static int GetBoxPos();
    static void SetBoxPos(int count);
};
