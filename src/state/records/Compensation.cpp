#include "state/records/Compensation.h"

#include <nlohmann/json.hpp>

#include "state/framework/SavedMembers.h"

namespace {
using namespace SavedMembers;
const auto kCompensation = List(Member("0", &Compensation::userReceivedCompensation));
} // namespace

void Compensation::InsertData(const IChildrenData* data) {
    if (!SavedMembers::CopyFrom(data, kCompensation, *this)) return;
    AddStackSaveData();
}
void Compensation::ToJson(nlohmann::json& out) const { SavedMembers::Write(*this, kCompensation, out); }
void Compensation::FromJson(const nlohmann::json& in) { SavedMembers::Read(in, kCompensation, *this); }
