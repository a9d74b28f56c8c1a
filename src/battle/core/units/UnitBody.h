#pragma once
// The marker on a unit's body collider: taps and look-ups find the unit behind the collider.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseUnit;

class UnitBody : public engine::Component {
public:
    engine::Ref<BaseUnit> myUnit;
};
