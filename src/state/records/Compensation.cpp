/*
 * Copies, writes and reads one saved flag through a member table.
 */
#include "state/records/Compensation.h"

#include <nlohmann/json.hpp>

#include "state/framework/SavedMembers.h"

namespace {
using namespace SavedMembers;
const auto kCompensation = List(Member("0", &Compensation::userReceivedCompensation));
} // namespace

void Compensation::InsertData(const IChildrenData* data) {
    // Nothing is saved when the copy fails.
    if (!SavedMembers::CopyFrom(data, kCompensation, *this)) return;
    AddStackSaveData();
}
GW_SAVED_MEMBERS_JSON(Compensation, kCompensation)
