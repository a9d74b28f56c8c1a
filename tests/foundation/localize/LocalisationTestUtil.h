#pragma once
#include <gtest/gtest.h>

#include <string>

#include "foundation/localize/LanguageSettings.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/localize/LocalizeUtils.h"

namespace loc_test {

inline const std::string kShippedTexts = std::string(GW_ASSETS_DIR) + "/texts";

// Every test starts from empty tables, an empty cache, English current and the default hooks.
class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override {
        ResetAll();
        LocalizePackage::SetTextsDirectory(kShippedTexts);
    }
    static void ResetAll() {
        LocalizePackage::Reset();
        LocalizeUtils::ClearCachedLocalize();
        LocalizeUtils::ResetHooks();
        LanguageSettings::Reset();
    }
    // Tables made in the test, no files.
    static void UseTerms(const LocalizePackage::Terms& en, const LocalizePackage::Terms& de = {}) {
        LocalizePackage::SetTextsDirectory("/nonexistent-texts-folder");
        LocalizePackage::SetTerms("en", en);
        LocalizePackage::SetTerms("de", de);
    }
};

} // namespace loc_test
