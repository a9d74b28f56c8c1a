/*
 * Builds tweens on component properties by handing Tweens::To a getter and a setter for one
 * component. The lambdas capture a Ref handle instead of the raw pointer and test it on every
 * call, because the tween may outlive the component. The getter supplies the start value once the
 * tween begins to play, after its delay, and the setter then receives the eased values. Each
 * function passes its tween through detail::Targeted, which ties it to the component, and returns
 * it for further chaining.
 */
#pragma once
// Tweens of render and UI components: fades and colours of sprites (any Renderer) and UI
// graphics (images, texts), fill amounts of filled images, the orthographic size of a camera and
// the anchored position and size of a UI rect. Each tween's target is the component, so
// Tweens::Kill(component) ends it and the component's destruction stops it.
// Header-only, so the tween library itself builds without the UI module.
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::TweenFor {

namespace detail {
// The cast names the SetTarget overload for tracked objects, which also ends the tween when the
// component is destroyed; the plain key overload only serves Kill. The returned Tween shares its
// core with `t`, so it controls the same tween. A null component leaves the tween without a
// target: it still runs its duration and callbacks, but reads zero values and writes nothing.
template <class C>
Tween Targeted(Tween t, C* c) {
    if (c) t.SetTarget(static_cast<const Tracked*>(c));
    return t;
}
} // namespace detail

// No start value is passed: a renderer at alpha 0.8 faded to 0 over 2 seconds reads 0.8 when play
// begins, and a linear ease writes 0.4 after one second.
inline Tween Fade(Renderer* r, float alpha, float duration) {
    Ref<Renderer> h(r);
    return detail::Targeted(Tweens::To([h] { return h ? h->alpha() : 0.0f; },
                                       [h](float a) {
                                           if (h) h->SetAlpha(a);
                                       },
                                       alpha, duration),
                            r);
}
// The alpha inside `c` is an end value like the other channels, so pass the alpha the renderer
// should end with.
inline Tween ColorTo(Renderer* r, Color c, float duration) {
    Ref<Renderer> h(r);
    return detail::Targeted(Tweens::To([h] { return h ? h->color() : Color{}; },
                                       [h](Color v) {
                                           if (h) h->SetColor(v);
                                       },
                                       c, duration),
                            r);
}
inline Tween Fade(ui::Graphic* g, float alpha, float duration) {
    Ref<ui::Graphic> h(g);
    return detail::Targeted(Tweens::To([h] { return h ? h->alpha() : 0.0f; },
                                       [h](float a) {
                                           if (h) h->SetAlpha(a);
                                       },
                                       alpha, duration),
                            g);
}
inline Tween ColorTo(ui::Graphic* g, Color c, float duration) {
    Ref<ui::Graphic> h(g);
    return detail::Targeted(Tweens::To([h] { return h ? h->color() : Color{}; },
                                       [h](Color v) {
                                           if (h) h->SetColor(v);
                                       },
                                       c, duration),
                            g);
}
// `amount` reaches the tween as given; no range is applied here.
inline Tween FillAmount(ui::Image* img, float amount, float duration) {
    Ref<ui::Image> h(img);
    return detail::Targeted(Tweens::To([h] { return h ? h->fillAmount() : 0.0f; },
                                       [h](float a) {
                                           if (h) h->SetFillAmount(a);
                                       },
                                       amount, duration),
                            img);
}
inline Tween OrthoSize(Camera* cam, float size, float duration) {
    Ref<Camera> h(cam);
    return detail::Targeted(Tweens::To([h] { return h ? h->orthographicSize() : 0.0f; },
                                       [h](float s) {
                                           if (h) h->SetOrthographicSize(s);
                                       },
                                       size, duration),
                            cam);
}
inline Tween AnchorPos(ui::RectTransform* rt, Vec2 to, float duration) {
    Ref<ui::RectTransform> h(rt);
    return detail::Targeted(Tweens::To([h] { return h ? h->anchoredPosition() : Vec2{}; },
                                       [h](Vec2 p) {
                                           if (h) h->SetAnchoredPosition(p);
                                       },
                                       to, duration),
                            rt);
}
inline Tween SizeDelta(ui::RectTransform* rt, Vec2 to, float duration) {
    Ref<ui::RectTransform> h(rt);
    return detail::Targeted(Tweens::To([h] { return h ? h->sizeDelta() : Vec2{}; },
                                       [h](Vec2 s) {
                                           if (h) h->SetSizeDelta(s);
                                       },
                                       to, duration),
                            rt);
}

} // namespace engine::TweenFor
