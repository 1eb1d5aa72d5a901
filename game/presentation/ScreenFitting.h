#pragma once
// Fitting the 640 x 1136 portrait design to other screen shapes, and sprite sheets by name.
#include <map>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Sprite.h"

// Rounds to two decimal places, halves to the even neighbour.
float r2(float v);

// Every fitting below is made again whenever the screen changes size (a window resized or made
// fullscreen), exactly as a fresh scene of the new size would be fitted.

// On a camera: shrinks the viewport to the design's aspect (black bars), then removes itself; the
// camera keeps being refitted from the viewport it had before.
class CameraAspectComponents : public engine::Component {
public:
    float sizeH = 1136.0f;
    float sizeW = 640.0f;

protected:
    void Awake() override;
};

// On an orthographic camera: widens it on screens narrower than 9:16 so the design width stays
// visible.
class CameraAspectComponents2 : public engine::Component {
public:
    int MaxDesignHeight = 1136;
    int MaxDesignWidth = 640;
    float DesignRatioW = 9.0f;
    float DesignRatioH = 16.0f;
    float DefaultOrthographicSize = 5.0f;

protected:
    void Awake() override;

private:
    void Fit();
    engine::Color unfittedBackground_;
};

// On a canvas: scales by width on narrow screens (width / height <= 0.55), else by height.
class CanvasSizeAjust : public engine::Component {
protected:
    void OnEnable() override;

private:
    void Fit();
    bool refitted_ = false;
};

// Whether a UI image that takes a sheet's sprite keeps its rect or takes the sprite's own size.
enum class SpriteSize { Keep, Native };

// A sprite sheet loaded by resource path, its sprites handed out by name.
class AtlasSprite {
public:
    explicit AtlasSprite(const std::string& path);
    void LoadSprite(const std::string& path);
    // The sprite IMG_NAME, or null with a logged line when the sheet has none.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& imgName) const;
    // Puts the sprite SPRITE_NAME on OBJECT's Image or SpriteRenderer. False, with a logged line
    // naming WHO, when the object, its picture or the sprite is missing.
    bool Put(engine::GameObject* object, const std::string& spriteName, const std::string& who,
             SpriteSize size = SpriteSize::Keep) const;
    std::map<std::string, std::shared_ptr<engine::Sprite>> spriteDic;
};
