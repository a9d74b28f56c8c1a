#pragma once
// The "+" amount pop-up of a gem or gold gain.
#include "battle/core/effects/BaseEffect.h"

class GemEffect : public BaseEffect {
public:
    enum class TYPE : int { GEM = 0, GOLD = 1 };
    int amount = 0;
    TYPE type = TYPE::GEM;
    void Init(int value, TYPE kind) {
        amount = value;
        type = kind;
        BaseEffect::Init();
    }
    using BaseEffect::Init;
};
