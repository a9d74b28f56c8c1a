/*
 * Plays a pointer script over the battle: a full-screen tap area catches the touches, and a hand,
 * a mark and a guide text show where to tap. OnSet takes the script and shows the first step; a
 * release near the hand goes through OnClickBtn, which performs the step on what lies beneath and
 * moves on. The hand's screen point, handScreen_, links the two halves: PlaceHand sets it, and
 * both the tap test and the delivered tap use it. While the script runs, the camera is held in
 * place, and time stands still unless the script says otherwise.
 */
#include "meta/quests/tutorial/TutorialScene.h"

#include <algorithm>

#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/hud/CameraController.h"
#include "battle/interface/hud/UIManager.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/quests/tutorial/TutorialOverlay.h"
#include "meta/quests/tutorial/TutorialTargets.h"

namespace Tutorial {

TutorialScene* TutorialScene::Instance = nullptr;
// The raycaster for steps that do not use their own. While it is empty, such a BUTTON or RAY_CAST
// step closes the overlay instead of delivering a tap.
engine::Ref<engine::ui::GraphicRaycaster> TutorialScene::mainGraphicRaycaster;

namespace {
// The overlay's tap area: a release on it is offered to the overlay.
class TapArea : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    engine::Ref<TutorialScene> scene;
    void OnPointerDown(engine::ui::PointerEventData&) override {
        if (auto* s = scene.Get()) s->OnPointerDown();
    }
    void OnPointerUp(engine::ui::PointerEventData& e) override {
        if (auto* s = scene.Get()) s->OnPointerUp(e.position);
    }
};
} // namespace

void TutorialScene::Awake() {
    NxController::Awake();
    SetIsCache(false);
    engine::Object* canvas = ScreenWidgets::Canvas(gameObject());
    // The whole screen takes the taps, so nothing under the overlay sees them.
    auto* area = ScreenWidgets::Image(canvas, "TapArea", {1, 1}, {0, 0}, {1, 1, 1, 0});
    engine::ui::RectTransform::Of(area->gameObject())->Stretch();
    area->gameObject()->AddComponent<TapArea>()->scene = engine::Ref<TutorialScene>(this);
    pointer = engine::Object::Create("Pointer", canvas);
    engine::ui::RectTransform::Of(pointer)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The mark starts transparent; ShowNextStep colours it for POSITION steps and hides it again
    // for BUTTON and RAY_CAST.
    btnImage = ScreenWidgets::Image(pointer, "Mark", {96, 96}, {0, 0}, {1, 1, 1, 0});
    btnImage->SetSprite("UI/RingMenu/ring");
    btnImage->SetPreserveAspect(true);
    btnImage->SetRaycastTarget(false);
    hand = ScreenWidgets::Image(pointer, "Hand", {64, 64}, HandOffset(TutorialComponent::DIRECTION::DOWN), {1, 1, 1, 1});
    hand->SetSprite(HandSprite(TutorialComponent::DIRECTION::DOWN));
    hand->SetPreserveAspect(true);
    hand->SetRaycastTarget(false);
    engine::Object* box = guideBox = ScreenWidgets::Panel(canvas, "GuideBox", {760, 72}, {0, 250}, {0.08f, 0.09f, 0.14f, 0.9f});
    box->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    guideText = ScreenWidgets::Label(box, "GuideText", "", {740, 66}, {0, 0}, 26);
}

void TutorialScene::OnEnable() { Instance = this; }

void TutorialScene::OnDisable() {
    if (auto* cam = CameraController::Instance()) cam->onUITutorial = false;
    // Closing a pointer overlay always resumes the battle at normal speed.
    engine::Time::SetTimeScale(1);
    // Stops Update from holding the camera and OnPointerUp from taking further taps.
    running_ = false;
    if (Instance == this) Instance = nullptr;
}

void TutorialScene::OnDestroy() {
    // Applies only if OnDisable has not already cleared Instance; another scene that has taken the
    // place since is left alone.
    if (Instance == this) {
        Instance = nullptr;
        engine::Time::SetTimeScale(1);
    }
}

void TutorialScene::OnSet(const std::any& data) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so a wrong
    // argument is logged and the script does not start.
    const auto* script = std::any_cast<TutorialData>(&data);
    if (!script) {
        Log::Error("[Tutorial] TutorialPointScene needs a pointer script (invalid cast)");
        return;
    }
    myData = *script;
    running_ = true;
    // Until a step places it, the hand stands where the layout put it.
    if (auto at = Targets::ScreenOfUI(pointer)) handScreen_ = *at;
    if (!myData.dontStopTime) engine::Time::SetTimeScale(0);
    // ShowNextStep counts up before it reads, so -1 leads to step 0.
    count = -1;
    ShowNextStep();
}

void TutorialScene::ShowNextStep() {
    count += 1;
    // Past the last step nothing changes on the screen. An empty script also ends up here, and the
    // first accepted tap then closes the overlay.
    if (count >= int(myData.data.size())) return;
    const TutorialComponent& step = myData.data[size_t(count)];
    auto* cam = CameraController::Instance();
    if (cam) cam->onUITutorial = true;
    switch (step.myType) {
    case TutorialComponent::POINT_TYPE::BUTTON:
        PlaceHand(step);
        btnImage->SetColor({1, 1, 1, 0});
        break;
    case TutorialComponent::POINT_TYPE::RAY_CAST:
        PlaceHand(step);
        btnImage->SetColor({1, 1, 1, 0});
        if (cam) cam->cameraState = CameraController::CameraState::FREE;
        break;
    case TutorialComponent::POINT_TYPE::POSITION:
        PlaceHand(step);
        btnImage->SetColor({0, 1, 1, 1});
        break;
    // Leaves the hand and the mark as the previous step had them; the direction and the text are
    // still updated below.
    case TutorialComponent::POINT_TYPE::WORLD_BUTTON: break;
    }
    // Asked for after PlaceHand, because for ring targets the answer depends on the new
    // handScreen_.
    const TutorialComponent::DIRECTION direction = HandDirection(step);
    idle = int(direction);
    hand->SetSprite(HandSprite(direction));
    engine::ui::RectTransform::Of(hand->gameObject())->SetAnchoredPosition(HandOffset(direction));
    guideText->SetText(step.description);
    // The position that Update writes back every frame while the script runs.
    if (cam) cameraPosition = cam->gameObject()->position();
}

TutorialComponent::DIRECTION TutorialScene::HandDirection(const TutorialComponent& step) const {
    // An option of the tower ring is pointed at from outside the ring, level with it: from above,
    // the hand would cover the price of the option over it.
    if (step.target.rfind("ring:", 0) != 0) return step.direction;
    auto* ring = TowerOption::Instance();
    const auto centre = ring && ring->IsOpen() ? Targets::ScreenOfUI(ring->gameObject()) : std::nullopt;
    if (!centre) return step.direction;
    // An option at x = 300 in a ring centred at 400 gets RIGHT: the hand stands to its left,
    // outside the ring, and points inwards.
    return handScreen_.x < centre->x ? TutorialComponent::DIRECTION::RIGHT : TutorialComponent::DIRECTION::LEFT;
}

// When the target is not found, the hand and handScreen_ keep their previous place, so the step
// can still be tapped there.
void TutorialScene::PlaceHand(const TutorialComponent& step) {
    auto at = Targets::ScreenPoint(step.target, step.position);
    if (!at) {
        Log::Error("[Tutorial] Step " + std::to_string(count) + " points at \"" + step.target + "\", which is not there");
        return;
    }
    handScreen_ = *at;
    Targets::PlaceAtScreen(pointer, handScreen_);
    // The text stands in the half of the screen away from the hand.
    if (guideBox)
        engine::ui::RectTransform::Of(guideBox)->SetAnchoredPosition(
            {0, handScreen_.y > engine::Screen::height() * 0.5f ? -170.0f : 250.0f});
}

void TutorialScene::Update() {
    if (!running_) return;
    if (auto* cam = CameraController::Instance()) cam->gameObject()->SetPosition(cameraPosition);
}

// Tested against the hand's point in screen pixels, with squared lengths to avoid a root. A
// release exactly TAP_RADIUS away is not accepted.
void TutorialScene::OnPointerUp(engine::Vec2 releaseScreen) {
    if (!running_) return;
    const engine::Vec2 d = releaseScreen - handScreen_;
    if (d.x * d.x + d.y * d.y < TAP_RADIUS * TAP_RADIUS) OnClickBtn();
}

void TutorialScene::OnClickBtn() {
    const int steps = int(myData.data.size());
    engine::Ref<TutorialScene> self(this);
    // With three steps, count 2 is the last: Close is requested first, and the step's own action
    // still follows below.
    if (count >= steps - 1)
        if (auto* scenes = NxSceneManager::Instance()) scenes->Close();
    if (count >= 0 && count <= steps - 1) {
        // A copy, because delivering the tap runs other code that could replace the script.
        const TutorialComponent step = myData.data[size_t(count)];
        auto* cam = CameraController::Instance();
        switch (step.myType) {
        case TutorialComponent::POINT_TYPE::RAY_CAST:
            CreateGraphicRaycast(step.useLocalCanvas ? step.gr.Get() : mainGraphicRaycaster.Get());
            if (auto* c = CameraController::Instance()) c->cameraState = CameraController::CameraState::FREE;
            break;
        case TutorialComponent::POINT_TYPE::POSITION:
            // A POSITION tap goes through the camera, both as its tap event and as a world point
            // for the UI manager. Without a camera the step passes with no effect.
            if (cam) {
                cam->OnTap.Raise(handScreen_);
                if (auto* ui = UIManager::Instance()) ui->CameraController_Instance_OnTap(cam->ScreenToWorldPoint(handScreen_));
            }
            break;
        case TutorialComponent::POINT_TYPE::BUTTON:
            CreateGraphicRaycast(step.useLocalCanvas ? step.gr.Get() : mainGraphicRaycaster.Get());
            break;
        case TutorialComponent::POINT_TYPE::WORLD_BUTTON: break;
        }
    }
    // Closing or the delivered tap may have destroyed the scene, so the Ref is checked before the
    // next step is shown.
    if (self.Get()) ShowNextStep();
}

// Sends the tap at the hand's point, not at the finger's, to one canvas: a button is pressed, else
// a toggle is switched on, and with no hit at all the battlefield gets the tap.
void TutorialScene::CreateGraphicRaycast(engine::ui::GraphicRaycaster* gr) {
    if (!gr) {
        if (auto* scenes = NxSceneManager::Instance()) scenes->Close();
        return;
    }
    // Only the raycaster's own canvas counts: the overlay itself lies above it.
    engine::Object* hit = nullptr;
    for (const engine::ui::RaycastResult& r : engine::ui::EventSystem::RaycastAll(handScreen_)) {
        engine::ui::Canvas* root = r.canvas ? r.canvas->rootCanvas() : nullptr;
        // Compares root canvases, so a control on a nested canvas counts as part of the
        // raycaster's screen.
        if (root && root->gameObject() == gr->gameObject()) {
            hit = r.object;
            break;
        }
    }
    if (!hit) {
        // Nothing of the HUD under the hand: the battlefield's own selection takes the tap.
        if (auto* cam = CameraController::Instance()) cam->DeliverTap(handScreen_);
        return;
    }
    if (auto* button = engine::ui::FindHandler<engine::ui::Button>(hit)) {
        button->Press();
        return;
    }
    if (auto* toggle = engine::ui::FindHandler<engine::ui::Toggle>(hit)) {
        // Off and on again, so its change handlers always run.
        if (toggle->isOn()) toggle->SetIsOn(false);
        toggle->SetIsOn(true);
    }
}

// Lays a fully transparent image over the whole canvas. Its raycast target is left on as in
// TutorialScene's tap area, so it can take the touches meant for what lies beneath.
void BlockPanelScene::Awake() {
    NxController::Awake();
    SetIsCache(false);
    engine::Object* canvas = ScreenWidgets::Canvas(gameObject());
    auto* cover = ScreenWidgets::Image(canvas, "Cover", {1, 1}, {0, 0}, {0, 0, 0, 0});
    engine::ui::RectTransform::Of(cover->gameObject())->Stretch();
}

} // namespace Tutorial
