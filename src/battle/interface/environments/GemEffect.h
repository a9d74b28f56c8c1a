#pragma once
// The gem and gold pop-up lives with the other small battle effects.
#include "battle/interface/effects/GemEffect.h"
