/*
 * One member list drives both the copying and the JSON steps of the two switches, and
 * AddStackSaveData runs only when CopyFrom has returned true.
 */
#include "state/records/NotificationConfig.h"

#include <nlohmann/json.hpp>

#include "state/framework/SavedMembers.h"

namespace {
using namespace SavedMembers;
const auto kNotification = List(Member("0", &NotificationConfig::enableNotifiCrystalMine),
                                Member("1", &NotificationConfig::enableNotifiRuneChest));
} // namespace

void NotificationConfig::InsertData(const IChildrenData* data) {
    if (!SavedMembers::CopyFrom(data, kNotification, *this)) return;
    AddStackSaveData();
}
GW_SAVED_MEMBERS_JSON(NotificationConfig, kNotification)
