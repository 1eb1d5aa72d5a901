#pragma once
// Hold-to-reveal rings on the game screen, when switched on in the settings: while the player
// holds a finger on a part of the room or close-up that takes no tap for half a second, or holds
// the H key, every object of the view that takes a tap shows the same soft ring at its centre.
// The rings only say where a tap does something: every ring looks the same, whatever the object
// or its state, so nothing about a puzzle's answer shows.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

class HotspotRings : public engine::Component {
public:
    static constexpr const char* kCanvas = "CanvasHotspots";
    static constexpr const char* kCanvasPrefab = "Prefabs/Aids/CanvasHotspots";
    static constexpr const char* kViewCanvas = "CanvasRoom";
    static constexpr float kHoldSeconds = 0.5f;

    // Whether the rings are wanted now.
    static bool Wanted();
    // The ring centres for the view on screen now, in the view canvas's units, one for each
    // object that takes a tap and is not covered where it would be tapped.
    static std::vector<engine::Vec2> Spots();
    // The rings showing now.
    std::size_t shownCount() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> canvas_;
    std::vector<engine::Ref<engine::GameObject>> rings_;
    void Show(const std::vector<engine::Vec2>& spots);
};
