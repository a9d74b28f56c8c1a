#pragma once
// A guide overlay: a pointing hand and a hint text placed over a control of a screen or of the
// battle HUD. A script switches it on with a text, a direction and a callback; its own tap
// area switches it off, which runs the callback it was last switched on with.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "foundation/widgets/UiForward.h"
#include "meta/quests/tutorial/TutorialComponent.h"

namespace Tutorial {

class TutorialOverlay : public engine::Component {
public:
    using DIRECTION = TutorialComponent::DIRECTION;

    // The hand's pose (one picture per direction) and the text, as the editor would place them.
    int idle = 0;
    engine::ui::Image* hand = nullptr;
    engine::ui::Text* guideText = nullptr;
    engine::ui::Button* tap = nullptr;
    std::function<void()> callback;
    // Run before TurnOff when the tap area is tapped: the control under the hint is pressed
    // too, so the hint is no wall between the player and the control it points at.
    std::function<void()> onTap;
    // Run onTap after TurnOff instead: the hint's end is recorded before the control acts (a
    // control that opens the next screen, whose own hints read that record).
    bool tapAfterTurnOff = false;

    // Makes an inactive overlay covering `target` (a UI object): the tap area takes the
    // target's size, the hand and text stand beside it. With a `host` the overlay lives under the
    // host (a screen's canvas) and follows the target there, so that nothing the screen does to
    // its control's children (tints, rebuilt lists) touches the hint.
    static TutorialOverlay* Create(engine::Object* target, const std::string& name, engine::Object* host = nullptr);
    engine::Ref<engine::Object> follow;
    void LateUpdate() override;
    // Keeps the text box inside the screen and off the screen's other buttons (above its target
    // when it can, else beside or below it, else at the nearest free place on the screen).
    void KeepTextOnScreen();
    // A text box that stands away from the hand is joined to it by a tail (hidden when the box
    // is beside the hand).
    static constexpr float TAIL_WIDTH = 5, TAIL_SHOWN_FROM = 40;
    engine::Ref<engine::Object> tail;
    void PointTail();

    void TurnOn(const std::string& message, DIRECTION direction, std::function<void()> cb);
    void TurnOff();
    bool IsOn() const;
};

// Where the hand stands from the point it points at, per direction (canvas units).
engine::Vec2 HandOffset(TutorialComponent::DIRECTION d);
std::string HandSprite(TutorialComponent::DIRECTION d);

} // namespace Tutorial
