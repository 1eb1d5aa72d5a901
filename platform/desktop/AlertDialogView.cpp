/*
 * Builds the alert modal from engine UI objects on first use and then reuses it, changing only the
 * texts and the active state. The canvas survives scene changes, so one modal serves the whole
 * run. Its button calls back into the alert queue, which in turn hides this view and presents the
 * next alert.
 */
#include "platform/desktop/AlertDialogView.h"

#include "engine/Canvas.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UI.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

GameObject* Child(GameObject* parent, const char* name, Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent->transform());
    o->transform()->localPosition = {position.x, position.y, 0};
    o->transform()->sizeDelta = size;
    return o;
}

engine::Text* Label(GameObject* o, float fontSize, engine::TextAlignment alignment, Color color) {
    auto* text = o->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = color;
    return text;
}

}  // namespace

void CanvasAlertView::Build() {
    GameObject* root = GameObject::Create(kRootName);
    engine::SceneManager::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->coversWindow = true;  // a native dialog is modal over the whole window, banner included
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {640, 1136};
    scaler->match = 0.5f;

    // The shade stretches over the whole canvas and, being hit first, keeps taps from the game.
    GameObject* shade = Child(root, "AlertShade", {0, 0}, {0, 0});
    // With the anchors in opposite corners the size is an addition to the parent's, so 0 x 0
    // covers the canvas exactly.
    shade->transform()->anchorMin = {0, 0};
    shade->transform()->anchorMax = {1, 1};
    shade->AddComponent<engine::Image>()->color = {0, 0, 0, 0.55f};

    // Heights are measured from the panel's centre, which has 190 units either way: the title
    // spans 100 to 160, the message -55 to 95 and the button -168 to -92, so none overlap.
    GameObject* panel = Child(root, "AlertPanel", {0, 0}, {540, 380});
    panel->AddComponent<engine::Image>()->color = {0.98f, 0.97f, 0.94f, 1};
    GameObject* title = Child(panel, "AlertTitle", {0, 130}, {480, 60});
    Label(title, 34, engine::TextAlignment::MiddleCenter, {0.15f, 0.15f, 0.2f, 1});
    GameObject* message = Child(panel, "AlertMessage", {0, 20}, {480, 150});
    Label(message, 26, engine::TextAlignment::MiddleCenter, {0.25f, 0.25f, 0.3f, 1});

    GameObject* button = Child(panel, kButtonName, {0, -130}, {220, 76});
    button->AddComponent<engine::Image>()->color = {0.27f, 0.55f, 0.85f, 1};
    // Goes through the queue instead of hiding the view directly; otherwise the alert would stay
    // at the front and block those behind it.
    button->AddComponent<engine::Button>()->onClick.AddListener([] { AlertDialogs::Dismiss(); });
    GameObject* label = Child(button, "AlertDismissLabel", {0, 0}, {220, 76});
    Label(label, 30, engine::TextAlignment::MiddleCenter, {1, 1, 1, 1})->SetText("OK");

    root_ = root;
    title_ = title;
    message_ = message;
}

void CanvasAlertView::Present(const Alert& alert) {
    // The references turn null if their objects are destroyed, so this covers both the first alert
    // and a modal that was lost.
    if (!root_ || !title_ || !message_) Build();
    title_->GetComponent<engine::Text>()->SetText(alert.title);
    message_->GetComponent<engine::Text>()->SetText(alert.message);
    root_->SetActive(true);
}

void CanvasAlertView::Hide() {
    if (root_) root_->SetActive(false);
}

}  // namespace platform
