/*
 * Pins the number of fixed keys, so adding or removing one shows here.
 */
#include <gtest/gtest.h>

#include "foundation/LocalizeKey.h"

TEST(LocalizeKey, Placeholder) { EXPECT_EQ(LocalizeKey::AllKeys().size(), 471u); }
