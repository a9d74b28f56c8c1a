/*
 * Supplies the helpers the purple trees share: cell reading, the sell refund and filled
 * description text.
 */
#include "data/upgrades/UpgradeStarPurpleData.h"

#include <cmath>

#include "data/table/CSVReader.h"
#include "data/table/DataText.h"
#include "foundation/core/Log.h"

float IUpgradeStarPurpleData::ParseData(const DataRow& map, const std::string& key, bool isPercent) {
    float value = 0;
    CSVReader::ParseFloatField(map, key, value);
    return isPercent ? value / 100 : value;
}

int IUpgradeStarPurpleData::Refund(float refund, int level, int cost, int sellCost) {
    if (!CheckUnlock(level, 3)) return 0;
    // With refund 0.25, cost 100 and sellCost 130 the product 7.5 gives 7; with sellCost 70 it
    // gives -7.
    return static_cast<int>(std::trunc(refund * static_cast<float>(sellCost - cost)));
}

std::string IUpgradeStarPurpleData::Describe(const std::string& plainText, const std::vector<std::string>& texts) {
    // Unlike the star trees, no values means no text.
    if (texts.empty()) return "";
    if (auto text = DataText::Format(plainText, texts)) return *text;
    Log::Exception("[Upgrade] Format exception: the template does not fit its values: " + plainText);
    return "";
}
