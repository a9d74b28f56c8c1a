#pragma once
// The table loaders' base (kept in the foundation, whose server-message loader is one of them).
#include "foundation/core/DataLoader.h"
