/*
 * Fills the star description templates, falling back to the plain template or to an empty text.
 */
#include "data/upgrades/TowerUpgradeData.h"

#include <vector>

#include "data/table/DataText.h"
#include "foundation/core/Log.h"

std::string TowerUpgradeData::GetDescription(int, const std::string& plainText) const { return plainText; }

std::string TowerUpgradeData::Describe(const std::string& plainText, const std::vector<std::string>& texts) {
    // Checked first, so a star without values never reaches the formatter.
    if (texts.empty()) return plainText;
    if (auto text = DataText::Format(plainText, texts)) return *text;
    Log::Error("[Upgrade] Description template does not fit its values: " + plainText);
    return "";
}
