/*
 * Moves a content rect against a viewport rect and reports the result as a 0..1 position per axis.
 * Drag, wheel, inertia and scripted positioning each work out an anchored position and write it
 * through SetContentPosition, which enforces the axis switches; CalculateOffset supplies the edge
 * correction for all but the scripted case. The drag handlers share dragging_ and the two start
 * points, recorded at the beginning of a drag. Step runs once per LateUpdate: it glides or springs
 * back while no drag is on, and measures velocity_ while one is.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
float Axis(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; }
float Min(const LocalRect& r, int a) { return a == 0 ? r.x : r.y; }
float Size(const LocalRect& r, int a) { return a == 0 ? r.w : r.h; }

float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// One step of a critically damped spring towards target. vel carries the speed from one call to
// the next, and e approximates exp(-x).
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that lands beyond the target stops on it with no speed left, so the content does not
    // swing across the edge.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        vel = 0;
    }
    return out;
}
} // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::Awake() { RectTransform::Of(gameObject()); }

void ScrollRect::OnDisable() {
    // A drag cut short by disabling must not go on, nor an old glide resume, when the component is
    // enabled again.
    dragging_ = false;
    velocity_ = {0, 0};
}

LocalRect ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    return v ? v->rect() : LocalRect{};
}

LocalRect ScrollRect::ContentBounds() const {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Vec2 corners[4];
    c->GetWorldCorners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : corners) {
        // Going through world space brings the content's corners into the viewport's own space;
        // the min and max then give an upright box there.
        Vec2 l = v->gameObject()->InverseTransformPoint(p);
        x0 = std::min(x0, l.x); x1 = std::max(x1, l.x);
        y0 = std::min(y0, l.y); y1 = std::max(y1, l.y);
    }
    LocalRect b{x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view counts as view-sized around its pivot.
    LocalRect vb = ViewBounds();
    // The pivot decides which side grows. Content 60 wide in a view of 100 gains 40: with pivot x
    // 0 all of it goes to the right, with pivot x 1 the box starts 40 further left.
    Vec2 pv = c->pivot();
    if (b.w < vb.w) { b.x -= (vb.w - b.w) * pv.x; b.w = vb.w; }
    if (b.h < vb.h) { b.y -= (vb.h - b.h) * pv.y; b.h = vb.h; }
    return b;
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!content_) return 0;
    LocalRect cb = ContentBounds(), vb = ViewBounds();
    float hidden = Size(cb, axis) - Size(vb, axis);
    // With nothing hidden the division below is impossible, so the answer is an end value: 1 when
    // the content starts below the view's minimum, otherwise 0.
    if (hidden <= 0.001f) return Min(vb, axis) > Min(cb, axis) + 0.001f ? 1.0f : 0.0f;
    return (Min(vb, axis) - Min(cb, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content_) return;
    LocalRect cb = ContentBounds(), vb = ViewBounds();
    float hidden = Size(cb, axis) - Size(vb, axis);
    // The inverse of NormalizedPosition. A view from 0 to 100 over content 300 wide hides 200, so
    // 0.25 puts the content's minimum at -50.
    float contentMin = Min(vb, axis) - value * hidden;
    float shift = contentMin - Min(cb, axis);
    if (std::fabs(shift) < 1e-5f) return;
    Vec2 pos = ContentPosition();
    SetAxis(pos, axis, Axis(pos, axis) + shift);
    SetContentPosition(pos);
    // Speed left on this axis would carry the content away from the position just set.
    SetAxis(velocity_, axis, 0);
    NotifyIfMoved();
}

Vec2 ScrollRect::ContentPosition() const {
    RectTransform* c = content_.Get();
    return c ? c->anchoredPosition() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content_.Get();
    if (!c) return;
    // A locked axis keeps its present coordinate whatever the caller computed, so callers need not
    // check the switches themselves.
    if (!horizontal_) p.x = c->anchoredPosition().x;
    if (!vertical_) p.y = c->anchoredPosition().y;
    if (!(p == c->anchoredPosition())) c->SetAnchoredPosition(p);
}

// Returns the correction that closes the gap left at a view edge if the content moved by delta.
// View 0..100 and content 0..300 moved by 20 leave a gap of 20 on the left, so off.x is -20.
// ContentBounds is at least view-sized, so both sides of an axis cannot gape at once.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 off;
    if (movement_ == MovementType::Unrestricted || !content_) return off;
    LocalRect cb = ContentBounds(), vb = ViewBounds();
    float minX = cb.x + delta.x, maxX = cb.x + cb.w + delta.x;
    float minY = cb.y + delta.y, maxY = cb.y + cb.h + delta.y;
    if (horizontal_) {
        if (minX > vb.x) off.x = vb.x - minX;
        else if (maxX < vb.x + vb.w) off.x = vb.x + vb.w - maxX;
    }
    if (vertical_) {
        if (maxY < vb.y + vb.h) off.y = vb.y + vb.h - maxY;
        else if (minY > vb.y) off.y = vb.y - minY;
    }
    return off;
}

Vec2 ScrollRect::ToViewportLocal(Vec2 screen) const {
    RectTransform* v = viewport();
    if (!v) return screen;
    Canvas* c = v->gameObject()->GetComponentInParent<Canvas>();
    Vec2 p = c ? c->FromScreen(screen) : screen;
    return v->gameObject()->InverseTransformPoint(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != 0) return;
    // Kills a running glide before any drag has begun, so the content rests under the pointer.
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !dragEnabled_ || !content_) return;
    pointerStart_ = ToViewportLocal(e.position);
    contentStart_ = ContentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != 0 || !dragEnabled_) return;
    Vec2 local = ToViewportLocal(e.position);
    // Measured from the start of the drag rather than from the last event, so errors do not pile
    // up and the content returns exactly when the pointer does.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(pos - ContentPosition());
    pos += offset;
    if (movement_ == MovementType::Elastic) {
        LocalRect vb = ViewBounds();
        // pos already sits on the edge here. offset points back inside, so subtracting its damped
        // form lets part of the overshoot show again.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, vb.w);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, vb.h);
    }
    SetContentPosition(pos);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != 0) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content_) return;
    Vec2 d = e.scrollDelta;
    d.y = -d.y;
    if (vertical_ && !horizontal_) {
        // With one axis open, the stronger wheel component drives it, so a sideways wheel still
        // scrolls a vertical list.
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
        d.y = 0;
    }
    Vec2 pos = ContentPosition() + d * sensitivity_;
    // Elastic content may overshoot here; Step pulls it back.
    if (movement_ == MovementType::Clamped) pos += CalculateOffset(pos - ContentPosition());
    SetContentPosition(pos);
    NotifyIfMoved();
}

void ScrollRect::Step(float dt) {
    // dt divides the travelled distance further down, so zero must not pass.
    if (!content_ || dt <= 0) return;
    Vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (!(offset == Vec2{0, 0}) || !(velocity_ == Vec2{0, 0}))) {
        Vec2 pos = ContentPosition();
        for (int a = 0; a < 2; ++a) {
            float v = Axis(velocity_, a);
            float p = Axis(pos, a);
            if (movement_ == MovementType::Elastic && Axis(offset, a) != 0) {
                p = SmoothDamp(p, p + Axis(offset, a), v, elasticity_, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia_) {
                // deceleration_ is the share of speed left after one second: at 0.135, a speed of
                // 1000 falls to 135. Raising it to dt makes the glide independent of the frame
                // rate, and the cut below 1 lets it end.
                v *= std::pow(deceleration_, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
            SetAxis(velocity_, a, v);
            SetAxis(pos, a, p);
        }
        if (movement_ == MovementType::Clamped) pos += CalculateOffset(pos - ContentPosition());
        SetContentPosition(pos);
    }
    if (dragging_ && inertia_) {
        Vec2 nv = (ContentPosition() - prevPosition_) / dt;
        // Blends the measured speed in by ten times dt, 20% at 0.02 s, so one jerky frame does not
        // decide the throw on release.
        velocity_ = Vec2::Lerp(velocity_, nv, std::min(1.0f, dt * 10));
    }
    // Kept current outside drags too, otherwise the first frame of a drag would measure the
    // distance from an old position.
    prevPosition_ = ContentPosition();
    NotifyIfMoved();
}

void ScrollRect::LateUpdate() { Step(Time::unscaledDeltaTime()); }

void ScrollRect::NotifyIfMoved() {
    Vec2 np = normalizedPosition();
    if (np == lastNotified_) return;
    // Stored before the listeners run, so a listener that moves the content comes back here and
    // compares with the value it was just given.
    lastNotified_ = np;
    onValueChanged_.Invoke(np);
}

void ScrollRect::ReadFields(const nlohmann::json& f) {
    if (f.contains("horizontal") && f["horizontal"].is_boolean()) horizontal_ = f["horizontal"].get<bool>();
    if (f.contains("vertical") && f["vertical"].is_boolean()) vertical_ = f["vertical"].get<bool>();
    if (f.contains("movementType") && f["movementType"].is_number_integer()) {
        int m = f["movementType"].get<int>();
        // Values outside the enum are ignored, as are fields of the wrong type above and below:
        // the current setting stays.
        if (m >= 0 && m <= 2) movement_ = static_cast<MovementType>(m);
    }
    if (f.contains("inertia") && f["inertia"].is_boolean()) inertia_ = f["inertia"].get<bool>();
}

} // namespace engine::ui
