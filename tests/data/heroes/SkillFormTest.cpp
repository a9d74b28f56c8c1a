/*
 * Compiles data/SkillData.h after gtest alone; its single test passes unconditionally.
 */
#include <gtest/gtest.h>

#include "data/SkillData.h"

TEST(SkillForm, Placeholder) { SUCCEED(); }
