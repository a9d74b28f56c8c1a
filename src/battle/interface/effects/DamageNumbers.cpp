/*
 * Turns combat events into floating numbers. An ordinary hit goes straight from OnHit to Show,
 * which takes a label from the pool; damage over time first gathers in dots_, and Update hands the
 * sum to Show once the period ends or the enemy dies. Update then ages the busy labels, moves them
 * through Place and hides those past LIFE. A number keeps a world point, not a screen point, so it
 * stays over its spot while the camera moves.
 */
#include "battle/interface/effects/DamageNumbers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/interface/hud/CameraController.h"
#include "foundation/events/EventManager.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ScreenWidgets.h"

engine::Ref<DamageNumbers> DamageNumbers::instance_;

namespace {
engine::Color ColourOf(DamageType type) {
    switch (type) {
    case DamageType::MAGIC: return {0.78f, 0.55f, 1.0f, 1};
    case DamageType::DIRECT: return {1.0f, 0.55f, 0.2f, 1};
    case DamageType::KO: return {1.0f, 0.25f, 0.2f, 1};
    default: return {1.0f, 0.95f, 0.8f, 1};
    }
}
} // namespace

DamageNumbers* DamageNumbers::Instance() { return instance_.Get(); }

void DamageNumbers::Awake() {
    instance_ = this;
    BaseUnit::OnHitLook.Add(MulticastEvent<BaseUnit*, float, DamageType, AttackType>::Handler::Bind(this, &DamageNumbers::OnHit));
    EventManager::UnitKillAnEnemy.Add(EventManager::CombatEvent::Handler::Bind(this, &DamageNumbers::OnKill));
}

void DamageNumbers::OnDestroy() {
    // The events are static and outlive this component, so the same bindings added in Awake must
    // be removed here, or a later hit would call into a destroyed object.
    BaseUnit::OnHitLook.Remove(MulticastEvent<BaseUnit*, float, DamageType, AttackType>::Handler::Bind(this, &DamageNumbers::OnHit));
    EventManager::UnitKillAnEnemy.Remove(EventManager::CombatEvent::Handler::Bind(this, &DamageNumbers::OnKill));
    // A newer component may have taken over the instance already; it must not be cleared by the
    // older one.
    if (instance_.Get() == this) instance_ = nullptr;
}

size_t DamageNumbers::Busy() const {
    return size_t(std::count_if(pool_.begin(), pool_.end(), [](const Shown& s) { return s.busy; }));
}

void DamageNumbers::OnHit(BaseUnit* unit, float removed, DamageType type, AttackType attackType) {
    if (!unit || removed <= 0 || !unit->AsEnemy()) return;
    if (attackType == AttackType::DAMAGE_OVER_TIME) {
        // One open sum per enemy. Later ticks add to it and move its spot but do not renew the
        // time left, so steady poison still shows once per period: four ticks of 5 within it show
        // as 20. The colour is that of the first tick.
        for (Dot& d : dots_)
            if (d.unit.Get() == unit) {
                d.sum += removed;
                d.at = unit->EffectHeadPoint();
                return;
            }
        dots_.push_back({engine::Ref<BaseUnit>(unit), removed, DOT_PERIOD, type, unit->EffectHeadPoint()});
        return;
    }
    // Both limits must be met. With 500 maximum health a hit of 200 is heavy (at least 150 and
    // 120); with 1000 it is not (300 needed), and 100 out of 300 fails the fixed minimum.
    const bool heavy = removed >= HEAVY_MIN && removed >= unit->maxHealth * HEAVY_SHARE;
    Show(unit->EffectHeadPoint(), removed, type, heavy);
    if (heavy)
        if (auto* cam = CameraController::Instance()) cam->LookShake(0.25f, 0.08f);
}

void DamageNumbers::OnKill(BaseEnemy* enemy, BaseUnit*) {
    if (!enemy) return;
    if (auto* effects = EffectSpawner::Instance())
        if (BaseEffect* flash = effects->GetEffect(DEATH_FLASH_EFFECT)) flash->Init(enemy->EffectPoint());
}

// Returns a reference into pool_, which the next growth may move, so it must not be kept across
// another Take.
DamageNumbers::Shown& DamageNumbers::Take() {
    for (Shown& s : pool_)
        if (!s.busy && s.label.Get()) return s;
    if (pool_.size() < MAX_LABELS) {
        auto* t = ScreenWidgets::Label(gameObject(), "Number" + std::to_string(pool_.size()), "", {160, 40}, {0, 0}, 24);
        t->SetFontStyle(engine::ui::FontStyle::Bold);
        auto* outline = t->gameObject()->AddComponent<engine::ui::Outline>();
        outline->SetEffectColor({0.05f, 0.03f, 0.02f, 0.9f});
        outline->SetEffectDistance({1.5f, -1.5f});
        // Anchored to the parent's (0, 0) corner, because Place gives positions as screen pixels
        // divided by the canvas scale.
        engine::ui::RectTransform::Of(t->gameObject())->SetAnchors({0, 0}, {0, 0});
        Shown fresh;
        fresh.label = t;
        pool_.push_back(std::move(fresh));
        return pool_.back();
    }
    // Every label is busy: the oldest number gives way.
    return *std::max_element(pool_.begin(), pool_.end(), [](const Shown& a, const Shown& b) { return a.age < b.age; });
}

void DamageNumbers::Show(engine::Vec3 head, float amount, DamageType type, bool heavy) {
    // Rounded to a whole number, but never below 1: a hit of 0.3 shows 1, and 12.5 shows 13.
    const int shown = std::max(1, int(std::lround(amount)));
    Shown& s = Take();
    auto* t = s.label.Get();
    if (!t) return;
    s.busy = true;
    s.age = 0;
    s.amount = shown;
    // A little spread so that quick hits on one enemy do not sit on each other.
    const float spread = float((shownCount_ * 37) % 7 - 3) * 0.06f;
    s.world = head + engine::Vec3{spread, 0.1f, 0};
    ++shownCount_;
    t->SetText(std::to_string(shown));
    t->SetFontSize(heavy ? 32 : 24);
    t->SetColor(ColourOf(type));
    t->gameObject()->SetActive(true);
    t->gameObject()->SetAsLastSibling();
    // Placed at once, so that a reused label does not appear at its previous spot.
    Place(s, CanvasScale(), CameraController::Instance());
}

float DamageNumbers::CanvasScale() const {
    // The canvas is found once and kept while it lives and still holds this object.
    engine::ui::Canvas* canvas = canvas_.Get();
    bool kept = canvas && !canvas->destroyPending();
    if (kept) {
        kept = false;
        // Walks up the parents, so moving this object under another canvas also leads to a new
        // search.
        for (engine::Object* o = gameObject(); o && !kept; o = o->parent()) kept = o == canvas->gameObject();
    }
    if (!kept) {
        canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
        canvas_ = canvas;
    }
    float scale = canvas ? canvas->scaleFactor() : 1;
    // Place divides by this value, and Update takes 0 to mean "not looked up yet", so the result
    // must be positive.
    return scale <= 0 ? 1 : scale;
}

void DamageNumbers::Place(Shown& s, float scale, const CameraController* cam) {
    auto* t = s.label.Get();
    if (!t || !cam) return;
    const float k = std::clamp(s.age / LIFE, 0.0f, 1.0f);
    // Fast at first, then slowing: at half of LIFE the number has already risen 0.7 * (1 - 0.125)
    // = 0.6125.
    const float rise = RISE * (1 - (1 - k) * (1 - k) * (1 - k));
    const engine::Vec2 screen = cam->WorldToScreenPoint(s.world + engine::Vec3{0, rise, 0});
    if (!s.rect) s.rect = engine::ui::RectTransform::Of(t->gameObject());
    s.rect->SetAnchoredPosition({screen.x / scale, screen.y / scale});
    engine::Color c = t->color();
    // Opaque for the first half of the life, then a linear fade: k = 0.75 gives alpha 0.5.
    c.a = k < 0.5f ? 1.0f : std::max(0.0f, 1 - (k - 0.5f) * 2);
    t->SetColor(c);
}

void DamageNumbers::Update() {
    const float dt = engine::Time::deltaTime();
    // Sums are settled before the pool is walked below, because Show can add to pool_ and would
    // invalidate that loop.
    for (size_t i = 0; i < dots_.size();) {
        Dot& d = dots_[i];
        d.left -= dt;
        // An enemy that died meanwhile (and may already walk again from the pool) gets its sum
        // where its last tick landed.
        BaseUnit* u = d.unit.Get();
        if (d.left <= 0 || !u || u->IsDeath()) {
            if (d.sum > 0) Show(d.at, d.sum, d.type, false);
            // The next entry slides into slot i, so the index does not advance here.
            dots_.erase(dots_.begin() + long(i));
            continue;
        }
        ++i;
    }
    // The canvas and the camera are looked up once a frame, not once a number.
    float scale = 0;
    const CameraController* cam = CameraController::Instance();
    for (Shown& s : pool_) {
        if (!s.busy) continue;
        s.age += dt;
        if (s.age >= LIFE) {
            s.busy = false;
            if (auto* t = s.label.Get()) t->gameObject()->SetActive(false);
            continue;
        }
        if (scale <= 0) scale = CanvasScale();
        Place(s, scale, cam);
    }
}
