#pragma once
// The pointer overlay "TutorialPointScene": a popup that walks the player through a fixed list
// of taps. It points the hand at one spot at a time, shows the step's text, stops game time
// (unless the script says otherwise) and, when the player taps near the hand, does what a tap
// there would have done: presses the HUD control under the hand, taps the battlefield, or hands
// the tap to the battle camera's selection. Closing it always sets game time back to 1.
#include <any>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/scenes/NxController.h"
#include "meta/quests/tutorial/TutorialComponent.h"

namespace engine {
class Object;
namespace ui {
class GraphicRaycaster;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Tutorial {

class TutorialScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "TutorialPointScene";
    // A release this close to the hand (screen pixels) is a tap on the step.
    static constexpr float TAP_RADIUS = 50;

    static TutorialScene* Instance;
    // The raycaster of steps without a canvas of their own (the battle HUD's).
    static engine::Ref<engine::ui::GraphicRaycaster> mainGraphicRaycaster;

    TutorialData myData;
    int count = -1;
    engine::Vec3 cameraPosition;
    engine::Object* pointer = nullptr;  // the hand's spot
    engine::ui::Image* hand = nullptr;
    engine::ui::Image* btnImage = nullptr;
    engine::ui::Text* guideText = nullptr;
    engine::Object* guideBox = nullptr;
    int idle = 0;  // the hand's pose: the step's direction

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnSet(const std::any& data) override;

    void OnPointerDown() {}
    void OnPointerUp(engine::Vec2 releaseScreen);
    void OnClickBtn();
    void CreateGraphicRaycast(engine::ui::GraphicRaycaster* gr);

    // Where the hand points (screen pixels).
    engine::Vec2 HandScreen() const { return handScreen_; }
    bool Running() const { return running_; }

private:
    void ShowNextStep();
    void PlaceHand(const TutorialComponent& step);
    // The way the hand points at the step's target (the step's own, or from outside the tower ring).
    TutorialComponent::DIRECTION HandDirection(const TutorialComponent& step) const;
    engine::Vec2 handScreen_{-1000, -1000};
    bool running_ = false;
};

// The plain cover "BlockPanelScene": a transparent popup that takes every tap while the
// battle plays a scripted moment (the hero walking in).
class BlockPanelScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "BlockPanelScene";
    void Awake() override;
};

} // namespace Tutorial
