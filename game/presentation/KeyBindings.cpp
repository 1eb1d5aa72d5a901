// The keys a desktop player expects, each standing for the buttons it would tap. The engine taps
// the topmost uncovered one (engine/Input.h), so a popup's buttons win over the screen's under
// it, and a key meets the same guards (fades, lockouts) as the tap it stands for.
#include "engine/Input.h"

namespace {

using engine::Input;
using engine::Key;

// Back: a popup's close or "no", then the close-up's back button, then the hint screen's way back.
// The title has none of these, so there Escape does nothing.
const std::vector<std::string> kBack = {
    "Popup_GetItem/ButtonClose",  "Popup_NoMovie/ButtonClose",    "Popup_ItemMax/ButtonClose",
    "Popup_Continue/ButtonNo",    "Popup_ShowMovie/ButtonNo",     "Popup_Review/ButtonLater",
    "Popup_Tutorial1/ButtonTutorial", "ArrowButton/DownButton",   "HintList/ButtonBack",
    "HintFirst/ButtonBackList",   "HintLast/ButtonBackHintList",
};

// A popup's default button is the one that loses nothing: the continue popup's "no" keeps the
// stored game, the review popup's "later" opens no link.
const std::vector<std::string> kDefault = {
    "ButtonNext",                "Popup_GetItem/ButtonClose",       "Popup_NoMovie/ButtonClose",
    "Popup_ItemMax/ButtonClose", "Popup_Tutorial1/ButtonTutorial",  "Popup_Continue/ButtonNo",
    "Popup_ShowMovie/ButtonShow", "Popup_Review/ButtonLater",       "CanvasMovieAdBefore/ButtonOk",
};

[[maybe_unused]] const bool kBound = [] {
    Input::BindKey(Key::Escape, kBack);
    Input::BindKey(Key::Left, {"ArrowButton/LeftButton", "HintList/ButtonLeft", "ButtonReturn"});
    Input::BindKey(Key::Right, {"ArrowButton/RightButton", "HintList/ButtonRight", "ButtonNext"});
    Input::BindKey(Key::Enter, kDefault);
    Input::BindKey(Key::Space, kDefault);
    return true;
}();

}  // namespace
