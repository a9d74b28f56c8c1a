#pragma once
// Scene transitions. The scene manager plays the first NxMotion under a scene's root: show when
// the scene opens, hide when it closes, hide-back when an added screen covers it and show-back
// when it is uncovered. All of them run on real time, so pause and speed-up do not reach them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class LegacyAnimation;
} // namespace engine

enum class AnimType { NO_ANIM = 0, SHOW = 1, SHOW_BACK = 2, HIDE = 3, HIDE_BACK = 4 };

class NxMotion : public engine::Component {
public:
    AnimType m_State = AnimType::NO_ANIM;

    virtual void Reset(AnimType /*animType*/) {}
    virtual float TimeShow() { return 0; }
    virtual float TimeHide() { return 0; }
    virtual void PlayShow() {}
    virtual void PlayHide() {}
    virtual float TimeShowBack() { return 0; }
    virtual float TimeHideBack() { return 0; }
    virtual void PlayShowBack() {}
    virtual void PlayHideBack() {}

    float TimeOf(AnimType kind);
    void PlayKind(AnimType kind);
    // The rect this transition moves (its own object's), or null.
    engine::ui::RectTransform* Rect() const;
    // Standalone start: plays the show animation when no scene manager exists.
    void Start() override;
};

// The common base of the three rect transitions.
class NxuGUIBaseAnimation : public NxMotion {
public:
    static constexpr float COMMON_TIME = 0.25f;
    engine::Vec2 m_Start, m_End;
    double m_Time = 0;
    float m_MaxTime = COMMON_TIME;

    void Reset(AnimType animType) override;
    float TimeShow() override { return COMMON_TIME; }
    float TimeHide() override { return COMMON_TIME; }
    float TimeShowBack() override { return COMMON_TIME; }
    float TimeHideBack() override { return COMMON_TIME; }
    void Update() override;

protected:
    void Begin(AnimType kind, engine::Vec2 from, engine::Vec2 to);
    static float ScreenWidthUnits();
    static float ScreenHeightUnits();
    engine::Ref<engine::ui::RectTransform> rect_;
};

class NxuGUIHorizontalSlideAnimation : public NxuGUIBaseAnimation {
public:
    void PlayShow() override;
    void PlayHide() override;
    void PlayShowBack() override;
    void PlayHideBack() override;
};

enum class NxDirection { FROM_BOTTOM = 0, FROM_TOP = 1 };

class NxuGUIVerticalSlideAnimation : public NxuGUIBaseAnimation {
public:
    NxDirection m_Direction = NxDirection::FROM_BOTTOM;
    void PlayShow() override;
    void PlayHide() override;
    // Show-back and hide-back move nothing (the manager still waits their time).
};

class NxuGUIScaleAnimation : public NxuGUIBaseAnimation {
public:
    engine::Vec2 m_BeforeEnd{1.15f, 1.15f};
    float m_BeforeEndTime = 0;
    engine::Vec2 m_StartScale{0, 0}, m_EndScale{1, 1};
    bool m_Reposition = false;

    void Reset(AnimType animType) override;
    void PlayShow() override;
    void PlayHide() override;
    void Update() override;

private:
    // Starts a scale from `from` to `to` over the common time, the overshoot reached at
    // `beforeEndShare` of it.
    void Play(AnimType state, engine::Vec2 from, engine::Vec2 to, float beforeEndShare);
};

// Four clips of a legacy clip player, sampled on real time.
class NxAnimation : public NxMotion {
public:
    std::string m_ShowClip, m_HideClip, m_ShowBackClip, m_HideBackClip;

    void Awake() override;
    void Reset(AnimType animType) override;
    float TimeShow() override { return Length(m_ShowClip); }
    float TimeHide() override { return Length(m_HideClip); }
    float TimeShowBack() override { return Length(m_ShowBackClip); }
    float TimeHideBack() override { return Length(m_HideBackClip); }
    void PlayShow() override { Play(AnimType::SHOW, m_ShowClip); }
    void PlayHide() override { Play(AnimType::HIDE, m_HideClip); }
    void PlayShowBack() override { Play(AnimType::SHOW_BACK, m_ShowBackClip); }
    void PlayHideBack() override { Play(AnimType::HIDE_BACK, m_HideBackClip); }
    void Update() override;

private:
    const std::string& ClipOf(AnimType kind) const;
    float Length(const std::string& clip) const;
    void Play(AnimType kind, const std::string& clip);
    engine::LegacyAnimation* Player();
    std::string playing_;
    float accumulated_ = 0;
    bool holding_ = false;
};
