#pragma once
// A floating combat word over a unit ("crit", "bow", "magic", "melee", "explode", "headshot",
// "attack speed"): one picture of its kind's set, tilted a little, gone after its live time.
#include <string>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/BaseEffect.h"

class TextEffect : public WithTemplateFields<TextEffect, BaseEffect> {
public:
    enum class TEXT_TYPE : int { EXPLODE = 0, MAGIC = 1, BOW = 2, MELEE = 3, CRIT = 4, HEADSHOT = 5, ATK_SPEED = 6 };

    std::vector<std::string> explodeText, magicText, bowText, meleeText, critText, headshotText;
    std::string atkSpeedText;

    // Template fields: the sprite lists "explodeText", "magicText", "bowText", "meleeText",
    // "critText", "headshotText" and the sprite "atkSpeedText".
    auto TemplateFields() {
        return std::forward_as_tuple("explodeText", explodeText, "magicText", magicText, "bowText", bowText,
                                     "meleeText", meleeText, "critText", critText, "headshotText", headshotText,
                                     "atkSpeedText", atkSpeedText);
    }
    using BaseEffect::Init;
    void Init(TEXT_TYPE type);
    TEXT_TYPE lastType() const { return lastType_; }

private:
    TEXT_TYPE lastType_ = TEXT_TYPE::EXPLODE;
};
