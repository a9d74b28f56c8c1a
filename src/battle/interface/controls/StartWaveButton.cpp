#include "battle/interface/controls/StartWaveButton.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "battle/core/map/BuildSpot.h"
#include "battle/core/map/MapController.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/hud/CameraController.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"

namespace {
const engine::Color kOpen{1, 0.45f, 0.4f, 1}, kShut{1, 1, 1, 1};
// The pointer stands this far from the button's centre, on the side of the entrance.
constexpr float kPointerReach = 0.7f;

engine::SpriteRenderer* ChildSprite(engine::Object* parent, const std::string& name, const std::string& sprite,
                                    engine::Vec2 size, int order) {
    engine::Object* o = engine::Object::Create(name, parent);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSize(size);
    sr->SetSortingLayerName("UI"); // over the units walking out of the gate
    sr->SetSortingOrder(order);
    return sr;
}
} // namespace

void StartWaveButton::Awake() {
    auto* sr = gameObject()->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite("UI/Hud/call_wave");
    sr->SetSize({0.9f, 0.9f});
    sr->SetSortingLayerName("UI");
    sr->SetSortingOrder(50);
    ChildSprite(gameObject(), "timer", "UI/Hud/timer", {0, 0}, 49);
    ChildSprite(gameObject(), "icon", "", {0.62f, 0.62f}, 51)->SetEnabled(false);
    ChildSprite(gameObject(), "pointer", "UI/Hud/wave_pointer", {0.55f, 0.55f}, 51);
}

void StartWaveButton::OnEnable() { Gates = {id}; }

void StartWaveButton::Init(engine::Vec3 position, int laneId) {
    id = laneId;
    target = position;
    Gates = {laneId};
    const float W = float(std::max(1, engine::Screen::width())), H = float(std::max(1, engine::Screen::height()));
    const float wScale = W / 1280.0f, hScale = H / 720.0f;
    auto* cam = CameraController::Instance();
    const float top = cam ? cam->topBound : 5.76f, bottom = cam ? cam->bottomBound : -5.76f;
    // Each edge's anchor (on a 1280 x 720 screen) and range box, by LOCATION; the side edges' boxes
    // scale with the screen's height, the top and bottom ones with its width.
    struct Edge {
        engine::Vec2 anchor, range;
        bool side;
    };
    static constexpr Edge kEdges[] = {
        {{640, 660}, RANGE_TOP, false}, {{640, 60}, RANGE_BOTTOM, false},
        {{60, 360}, RANGE_LEFT, true}, {{1220, 360}, RANGE_RIGHT, true}};
    if (bottom < position.y && position.y < top)
        myLocation = position.x > 0 ? LOCATION::RIGHT : LOCATION::LEFT;
    else
        myLocation = position.y > 0 ? LOCATION::TOP : LOCATION::BOTTOM;
    const Edge& edge = kEdges[int(myLocation)];
    const engine::Vec2 anchor{edge.anchor.x * wScale, edge.anchor.y * hScale};
    const float rangeScale = edge.side ? hScale : wScale;
    rangePos = {edge.range.x * rangeScale, edge.range.y * rangeScale};
    if (!cam) {
        gameObject()->SetPosition(position);
        UpdateManually();
        return;
    }
    // Onto the edge, then along it toward the entrance.
    engine::Vec2 screen = anchor;
    const engine::Vec2 entrance = cam->WorldToScreenPoint(position);
    if (myLocation == LOCATION::TOP || myLocation == LOCATION::BOTTOM)
        screen.x = std::clamp(entrance.x, rangePos.x, rangePos.y);
    else
        screen.y = std::clamp(entrance.y, rangePos.x, rangePos.y);
    // Off the build spots: a button over one would take its taps, and once the button goes a tap
    // there would open the build ring unasked. It slides along its edge to the nearest clear place.
    const bool alongX = myLocation == LOCATION::TOP || myLocation == LOCATION::BOTTOM;
    const float along = alongX ? screen.x : screen.y;
    engine::Vec3 world = cam->ScreenToWorldPoint(screen);
    for (int step = 1; step <= 40 && OverBuildSpot(world); ++step) {
        bool placed = false;
        for (float sign : {1.0f, -1.0f}) {
            engine::Vec2 tried = screen;
            (alongX ? tried.x : tried.y) = std::clamp(along + sign * 12.0f * float(step) * rangeScale, rangePos.x, rangePos.y);
            const engine::Vec3 w = cam->ScreenToWorldPoint(tried);
            if (!OverBuildSpot(w)) {
                world = w;
                placed = true;
                break;
            }
        }
        if (placed) break;
    }
    gameObject()->SetPosition({world.x, world.y, position.z});
    UpdateManually();
}

bool StartWaveButton::OverBuildSpot(engine::Vec3 at) {
    Map::MapController* map = Map::MapController::Instance();
    if (!map) return false;
    // The button's half width and the reach of a tap on a spot.
    const float clear = 0.45f + CameraController::PICK_RADIUS_SPOT;
    // Every spot of the map (its list of points holds only the spots with a tower set at the start).
    for (BuildSpot* spot : map->gameObject()->GetComponentsInChildren<BuildSpot>(true))
        if (spot && spot->gameObject() && engine::Vec2::Distance(at.xy(), spot->gameObject()->position().xy()) < clear)
            return true;
    return false;
}

float StartWaveButton::PointerAngle() const {
    const engine::Vec3 at = gameObject() ? gameObject()->position() : engine::Vec3{};
    return std::atan2(target.y - at.y, target.x - at.x) * 57.29578f;
}

engine::Object* StartWaveButton::Child(const char* name, engine::Ref<engine::Object>& kept) const {
    engine::Object* self = gameObject();
    if (!self) return nullptr;
    engine::Object* c = kept.Get();
    if (c && !c->destroyPending() && c->parent() == self && c->name() == name) return c;
    c = self->FindChild(name);
    kept = c;
    return c;
}

void StartWaveButton::UpdateManually() {
    engine::Object* pointer = Child("pointer", pointer_);
    if (!pointer) return;
    // The button and its target rarely move: while both stand where they stood last frame and
    // the pointer still holds the pose set then, the same pose would be set again.
    // (Compared bit for bit: the same bits in give the same bits out.)
    const engine::Vec3 at = gameObject()->position();
    const engine::Vec3 pose = pointer->localPosition();
    const float deg0 = pointer->localRotation();
    const bool same = pointer == pointerPosed_ && std::memcmp(&at, &pointerFrom_, sizeof at) == 0 &&
                      std::memcmp(&target, &pointerTo_, sizeof target) == 0 &&
                      std::memcmp(&pose, &pointerPose_, sizeof pose) == 0 &&
                      std::memcmp(&deg0, &pointerDeg_, sizeof deg0) == 0;
    if (same) return;
    const float deg = PointerAngle();
    const float rad = deg / 57.29578f;
    pointer->SetLocalPosition({std::cos(rad) * kPointerReach, std::sin(rad) * kPointerReach, 0});
    pointer->SetLocalRotation(deg);
    pointerFrom_ = at;
    pointerTo_ = target;
    pointerPosed_ = pointer;
    pointerPose_ = pointer->localPosition();
    pointerDeg_ = pointer->localRotation();
}

void StartWaveButton::Update() {
    UpdateManually();
    if (engine::Object* ring = Child("timer", timer_))
        if (auto* rr = ring->GetComponent<engine::SpriteRenderer>()) {
            float f = TimerFill();
            rr->SetSize({1.3f * f, 1.3f * f});
        }
    const engine::Color tint = isPressed ? kOpen : kShut;
    if (auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>()) sr->SetColor(tint);
    if (engine::Object* icon = Child("icon", icon_))
        if (auto* ir = icon->GetComponent<engine::SpriteRenderer>()) ir->SetColor(tint);
    if (duration <= 0 || !IsShown()) return;
    timeLeft -= engine::Time::deltaTime();
    if (timeLeft <= 0) Hide();
}

void StartWaveButton::Show(float d) {
    duration = d;
    timeLeft = d;
    isPressed = false;
    gameObject()->SetActive(true);
    SetIconWave(id);
}

std::string StartWaveButton::GetSprite(int type) {
    EnemyIcon = Gameplay::EnemyIconType(type);
    return type >= 0 && type < int(sprites.size()) ? sprites[size_t(type)] : std::string();
}

void StartWaveButton::SetIconWave(int gate) {
    const int kind = int(Gameplay::GameData::Instance().GetIconTypeEnemy(gate));
    const std::string sprite = GetSprite(kind);
    engine::Object* icon = gameObject()->FindChild("icon");
    auto* ir = icon ? icon->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!ir) return;
    ir->SetSprite(sprite);
    ir->SetEnabled(!sprite.empty());
}

void StartWaveButton::MergeGates(StartWaveButton* other) {
    if (!other || other == this) return;
    for (int g : other->Gates) Gates.push_back(g);
    other->Hide();
}

void StartWaveButton::Hide() {
    Close();
    isPressed = false;
    gameObject()->SetActive(false);
}

bool StartWaveButton::IsShown() const { return gameObject() && gameObject()->activeSelf(); }

engine::Vec3 StartWaveButton::ButtonPosition() const { return gameObject()->position(); }

void StartWaveButton::OnClick() { OnPressed(); }

void StartWaveButton::Open() {
    if (auto* ui = UIManager::Instance()) EventManager::OnDeselectUnit(ui->currentUnit.Get());
    isPressed = true;
    WhenStartButtonPressed.Raise(this);
}

void StartWaveButton::OnPressed() {
    if (!IsShown()) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayUISound(UI_SOUND::CLICK);
    if (!isPressed) {
        if (auto* ui = UIManager::Instance()) ui->TryOpenUI(this);
        else Open();
        return;
    }
    // Every button closes before the wave is called, so that buttons the call shows (a
    // countdown that starts at once) stay shown.
    if (auto* manager = StartButtonManager::Instance()) manager->CloseAllOnConfirm();
    isPressed = false;
    gameObject()->SetActive(false);
    if (auto* cam = CameraController::Instance()) cam->cameraState = CameraController::CameraState::FREE;
    if (auto* ui = UIManager::Instance())
        if (ui->currentUI == this) ui->CloseCurrentUI(true);
    WhenStartButtonConfirmed.Raise(this);
}

void StartWaveButton::Unconfirm() {
    if (!isPressed) return;
    isPressed = false;
    WhenStartButtonUnconfirmed.Raise(this);
}
