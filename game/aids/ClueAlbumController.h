#pragma once
// The clue album: the camera's pictures one at a time, newest first shown, with previous / next /
// delete / close.
#include <memory>
#include <vector>

#include "game/aids/ClueAlbum.h"
#include "game/presentation/LayoutController.h"

class ClueAlbumController : public LayoutController {
public:
    engine::Routine OnActiveLayout() override;

    void OnClickPrevious();
    void OnClickNext();
    // The first tap asks (the counter turns into the question), a second one deletes; any other
    // button takes the question back.
    void OnClickDelete();
    void OnClickClose();

    // The picture shown (oldest first), and how many there are.
    std::size_t shown() const { return shown_; }
    std::size_t count() const { return pictures_.size(); }

private:
    std::vector<ClueAlbum::Picture> pictures_;
    std::size_t shown_ = 0;
    bool asking_ = false;
    void Show(std::size_t index);
};
