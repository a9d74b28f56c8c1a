#pragma once
// The "+ N" pop-up of a gem or gold gain (effect 18): a gem dropped by a killed enemy shows the
// gem icon and plays the pick sound; the gold bonus of an early wave call shows the gold icon.
#include <string>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/BaseEffect.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

class GemEffect : public WithTemplateFields<GemEffect, BaseEffect> {
public:
    enum class TYPE : int { GEM = 0, GOLD = 1 };
    int amount = 0;
    TYPE type = TYPE::GEM;
    engine::Ref<engine::ui::Text> textUI;
    engine::Ref<engine::ui::Image> unit;
    std::string gemImage = "Icons/gem", goldImage = "Icons/gold";
    std::string shownText, shownIcon;
    int pickSounds = 0;

    // Template fields: those of an effect and "gemImage", "goldImage"; the children "text" and
    // "unit" carry the text and the icon.
    auto TemplateFields() { return std::forward_as_tuple("gemImage", gemImage, "goldImage", goldImage); }
    void Awake() override;
    void Init(int value, TYPE kind);
    using BaseEffect::Init;
};
