/*
 * Implements the scene transitions that move, scale or sample a scene's root widget. A caller runs
 * Reset to set the first pose, reads TimeOf and calls PlayKind; Update then advances the motion
 * from real time until m_State returns to NO_ANIM. The slides and the scale pop work from a start
 * time and a fixed length, while the clip player adds up unscaled frame times. The end is not
 * announced, so the caller has to wait out the length itself.
 */
#include "foundation/scenes/NxMotion.h"

#include <algorithm>

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scenes/SceneHost.h"

using engine::Vec2;

float NxMotion::TimeOf(AnimType kind) {
    switch (kind) {
    case AnimType::SHOW: return TimeShow();
    case AnimType::HIDE: return TimeHide();
    case AnimType::SHOW_BACK: return TimeShowBack();
    case AnimType::HIDE_BACK: return TimeHideBack();
    default: return 0;
    }
}

void NxMotion::PlayKind(AnimType kind) {
    switch (kind) {
    case AnimType::SHOW: PlayShow(); break;
    case AnimType::HIDE: PlayHide(); break;
    case AnimType::SHOW_BACK: PlayShowBack(); break;
    case AnimType::HIDE_BACK: PlayHideBack(); break;
    default: break;
    }
}

engine::ui::RectTransform* NxMotion::Rect() const { return gameObject()->GetComponent<engine::ui::RectTransform>(); }

// With a scene host present nothing plays here, because the host starts the transition itself and
// a second start would restart it.
void NxMotion::Start() {
    if (!ISceneHost::Current()) {
        Reset(AnimType::SHOW);
        PlayShow();
    }
}

// ---- Rect slides ----

float NxuGUIBaseAnimation::ScreenWidthUnits() { return float(engine::Screen::width()); }
float NxuGUIBaseAnimation::ScreenHeightUnits() { return float(engine::Screen::height()); }

void NxuGUIBaseAnimation::Reset(AnimType) {
    if (!rect_) rect_ = engine::ui::RectTransform::Of(gameObject());
}

// Only records the move; the rect first changes place in the next Update.
void NxuGUIBaseAnimation::Begin(AnimType kind, Vec2 from, Vec2 to) {
    if (!rect_) rect_ = engine::ui::RectTransform::Of(gameObject());
    m_State = kind;
    m_Time = engine::Time::realtimeSinceStartup();
    m_MaxTime = COMMON_TIME;
    m_Start = from;
    m_End = to;
}

void NxuGUIBaseAnimation::Update() {
    if (m_State == AnimType::NO_ANIM || !rect_) return;
    float elapsed = float(engine::Time::realtimeSinceStartup() - m_Time);
    // On a screen 1080 wide, a show that is 0.1 s old has t = 0.1 / 0.25 = 0.4 and stands at x =
    // 1080 - 1080 * 0.4 = 648. The clamp makes a late frame land exactly on the end point.
    float t = m_MaxTime > 0 ? std::clamp(elapsed / m_MaxTime, 0.0f, 1.0f) : 1.0f;
    rect_->SetAnchoredPosition(m_Start + (m_End - m_Start) * t);
    if (elapsed >= m_MaxTime) m_State = AnimType::NO_ANIM;
}

void NxuGUIHorizontalSlideAnimation::PlayShow() { Begin(AnimType::SHOW, {ScreenWidthUnits(), 0}, {0, 0}); }
void NxuGUIHorizontalSlideAnimation::PlayHide() { Begin(AnimType::HIDE, {0, 0}, {ScreenWidthUnits(), 0}); }
// Half the width in whole pixels, rounding toward zero.
void NxuGUIHorizontalSlideAnimation::PlayShowBack() {
    Begin(AnimType::SHOW_BACK, {-float(engine::Screen::width() / 2), 0}, {0, 0});
}
// The covered screen moves half as far as the one coming in: on a width of 1080 it ends at -540,
// while PlayShow travels the full 1080.
void NxuGUIHorizontalSlideAnimation::PlayHideBack() {
    Begin(AnimType::HIDE_BACK, {0, 0}, {-float(engine::Screen::width() / 2), 0});
}

void NxuGUIVerticalSlideAnimation::PlayShow() {
    float s = m_Direction == NxDirection::FROM_TOP ? 1.0f : -1.0f;
    Begin(AnimType::SHOW, {0, s * ScreenHeightUnits()}, {0, 0});
}
void NxuGUIVerticalSlideAnimation::PlayHide() {
    float s = m_Direction == NxDirection::FROM_TOP ? 1.0f : -1.0f;
    Begin(AnimType::HIDE, {0, 0}, {0, s * ScreenHeightUnits()});
}

// ---- Scale pop ----

void NxuGUIScaleAnimation::Reset(AnimType animType) {
    NxuGUIBaseAnimation::Reset(animType);
    // The scene is scaled to nothing before the wait between Reset and PlayShow, otherwise it
    // could be seen at full size for a frame.
    if (animType == AnimType::SHOW) gameObject()->SetLocalScale({0, 0});
    else if (animType == AnimType::HIDE) gameObject()->SetLocalScale({1, 1});
}

void NxuGUIScaleAnimation::PlayShow() { Play(AnimType::SHOW, {0, 0}, {1, 1}, 0.7f); }

void NxuGUIScaleAnimation::PlayHide() { Play(AnimType::HIDE, {1, 1}, {0, 0}, 0.3f); }

void NxuGUIScaleAnimation::Play(AnimType state, Vec2 from, Vec2 to, float beforeEndShare) {
    m_State = state;
    m_Time = engine::Time::realtimeSinceStartup();
    m_MaxTime = COMMON_TIME;
    m_StartScale = from;
    m_EndScale = to;
    m_BeforeEndTime = beforeEndShare * m_MaxTime;
    m_Reposition = false;
}

void NxuGUIScaleAnimation::Update() {
    if (m_State == AnimType::NO_ANIM) return;
    // This transition does not slide, so it has to bring the rect home once itself: RegisterRoot
    // parks a new scene's rect far off screen.
    if (!m_Reposition) {
        if (!rect_) rect_ = engine::ui::RectTransform::Of(gameObject());
        rect_->SetAnchoredPosition({0, 0});
        m_Reposition = true;
    }
    float elapsed = float(engine::Time::realtimeSinceStartup() - m_Time);
    Vec2 s;
    if (elapsed <= m_BeforeEndTime) {
        float t = m_BeforeEndTime > 0 ? std::clamp(elapsed / m_BeforeEndTime, 0.0f, 1.0f) : 1.0f;
        s = m_StartScale + (m_BeforeEnd - m_StartScale) * t;
    } else {
        float span = m_MaxTime - m_BeforeEndTime;
        // Second leg of a show at 0.2125 s: (0.2125 - 0.175) / 0.075 = 0.5, so the scale is 1.15 -
        // 0.15 * 0.5 = 1.075.
        float t = span > 0 ? std::clamp((elapsed - m_BeforeEndTime) / span, 0.0f, 1.0f) : 1.0f;
        s = m_BeforeEnd + (m_EndScale - m_BeforeEnd) * t;
    }
    gameObject()->SetLocalScale(s);
    if (elapsed >= m_MaxTime) m_State = AnimType::NO_ANIM;
}

// ---- Clip player ----

void NxAnimation::Awake() {
    if (!gameObject()->GetComponent<engine::LegacyAnimation>()) {
        auto* p = gameObject()->AddComponent<engine::LegacyAnimation>();
        p->playAutomatically = false;
    }
}

engine::LegacyAnimation* NxAnimation::Player() { return gameObject()->GetComponent<engine::LegacyAnimation>(); }

const std::string& NxAnimation::ClipOf(AnimType kind) const {
    // Returned by reference, so the empty string has to outlive the call.
    static const std::string none;
    switch (kind) {
    case AnimType::SHOW: return m_ShowClip;
    case AnimType::HIDE: return m_HideClip;
    case AnimType::SHOW_BACK: return m_ShowBackClip;
    case AnimType::HIDE_BACK: return m_HideBackClip;
    default: return none;
    }
}

float NxAnimation::Length(const std::string& clip) const {
    if (clip.empty()) return 0;
    auto* p = gameObject()->GetComponent<engine::LegacyAnimation>();
    // A missing clip or player counts as 0 seconds, so a caller that waits for the length goes
    // straight on.
    return p ? std::max(0.0f, p->ClipLength(clip)) : 0.0f;
}

void NxAnimation::Reset(AnimType kind) {
    const std::string& clip = ClipOf(kind);
    auto* p = Player();
    if (clip.empty() || !p) return;
    p->SetNormalizedTime(0, clip);
    p->Sample();
}

void NxAnimation::Play(AnimType kind, const std::string& clip) {
    auto* p = Player();
    m_State = kind;
    accumulated_ = 0;
    holding_ = false;
    playing_ = clip;
    // Nothing to play: the state ends here, as Update would otherwise leave it set.
    if (!p || clip.empty()) {
        m_State = AnimType::NO_ANIM;
        return;
    }
    p->defaultClip = clip;
    p->Stop();
    p->SetNormalizedTime(0, clip);
    p->Sample();
}

// The clip is driven by hand on real time, so the game's time scale does not reach it.
void NxAnimation::Update() {
    if (m_State == AnimType::NO_ANIM || playing_.empty()) return;
    auto* p = Player();
    if (!p) return;
    // The frame after the last pose only ends the state. A 0.25 s clip with 0.1 s frames is
    // sampled at 0.4, 0.8 and 1.0, and the fourth Update sets NO_ANIM.
    if (holding_) {
        m_State = AnimType::NO_ANIM;
        holding_ = false;
        return;
    }
    float len = Length(playing_);
    accumulated_ += engine::Time::unscaledDeltaTime();
    if (accumulated_ >= len) {
        accumulated_ = len;
        holding_ = true;
    }
    p->SetNormalizedTime(len > 0 ? accumulated_ / len : 1.0f, playing_);
    p->Sample();
}
