/*
 * Keeps the counts of watched videos, checks them against the daily limits and reads and writes
 * them as JSON. CountAdsInDay raises the counts, CanWatchAds compares them with limits loaded on
 * first use, and RefreshData clears only the per-placement ones.
 */
#include "meta/shop/ads/AdsData.h"

#include <nlohmann/json.hpp>

#include "data/hub/BaseData.h"
#include "state/framework/RecordJson.h"
#include "state/framework/SavedMembers.h"

namespace {
using namespace SavedMembers;
// One list serves copying, writing and reading, so the three stay in step. The keys are the saved
// format: changing one loses that value from existing saves.
const auto kVideo = List(Member("1", &AdsRewardVideoData::canReceived), Member("2", &AdsRewardVideoData::receiveIndex));
} // namespace

void AdsRewardVideoData::InsertData(const IChildrenData* data) { SavedMembers::CopyFrom(data, kVideo, *this); }
void AdsRewardVideoData::ToJson(nlohmann::json& out) const { SavedMembers::Write(*this, kVideo, out); }
void AdsRewardVideoData::FromJson(const nlohmann::json& in) { SavedMembers::Read(in, kVideo, *this); }

const std::map<int, int>& AdsData::LimitAdsInDay() const {
    if (!_limitAdsInDay) {
        // The map is created before the table is read, so a missing table is remembered as "no
        // limits" and not looked up again until ReloadLimits. If two rows share a placement, the
        // later one wins.
        _limitAdsInDay.emplace();
        const BaseData& data = BaseData::Instance();
        if (data.HasLocalData(LocalDataType::DAILY_ADS_LIMIT_DATA))
            if (auto rows = data.GetAllLocalData<AdsLimitData>(LocalDataType::DAILY_ADS_LIMIT_DATA))
                for (const auto& r : *rows)
                    if (r) (*_limitAdsInDay)[static_cast<int>(r->Placment())] = r->Limit();
    }
    return *_limitAdsInDay;
}

bool AdsData::CanWatchAds(AdsPlacementType placement) const {
    const auto& limits = LimitAdsInDay();
    auto it = limits.find(static_cast<int>(placement));
    if (it == limits.end()) return true;
    // With a limit of 5, a count of 4 still allows a video and a count of 5 does not.
    return GetCurrAdsInDay(placement) < it->second;
}

int AdsData::GetCurrAdsInDay(AdsPlacementType placement) const {
    auto it = _currAdsInDay.find(static_cast<int>(placement));
    return it == _currAdsInDay.end() ? 0 : it->second;
}

int AdsData::GetLimitAdsInDay(AdsPlacementType placement) const {
    const auto& limits = LimitAdsInDay();
    auto it = limits.find(static_cast<int>(placement));
    // 0 can mean no row as well as a limit of 0, which is why CanWatchAds searches the map itself.
    return it == limits.end() ? 0 : it->second;
}

void AdsData::CountAdsInDay(AdsPlacementType placement) {
    ++_adsCountInDay;
    auto it = _currAdsInDay.find(static_cast<int>(placement));
    if (it != _currAdsInDay.end()) ++it->second;
    AddStackSaveData();
}

void AdsData::InitData() {
    rewardVideo.InitData();
    _currAdsInDay.clear();
    for (int p = 0; p < PLACEMENT_COUNT; ++p) _currAdsInDay[p] = 0;
    // Unlike RefreshData, a fresh start also clears the total and the pending ladder step.
    _adsCountInDay = 0;
}

void AdsData::InsertData(const IChildrenData* data) {
    // A record of another type, or null, fails the cast and leaves this one unchanged.
    auto* l = dynamic_cast<const AdsData*>(data);
    if (!l) return;
    rewardVideo.InsertData(&l->rewardVideo);
    // The stored map as it was: a placement it lacks stays uncounted until the next day.
    _currAdsInDay.clear();
    // A negative stored count is raised to 0: -3 becomes 0.
    for (const auto& [placement, count] : l->_currAdsInDay) _currAdsInDay[placement] = std::max(0, count);
}

void AdsData::RefreshData() {
    _currAdsInDay.clear();
    for (int p = 0; p < PLACEMENT_COUNT; ++p) _currAdsInDay[p] = 0;
}

void AdsData::ToJson(nlohmann::json& out) const {
    nlohmann::json video = nlohmann::json::object();
    rewardVideo.ToJson(video);
    out["0"] = video;
    out["1"] = RecordJson::WriteIntNumberMap(_currAdsInDay);
    out["2"] = _adsCountInDay;
}

void AdsData::FromJson(const nlohmann::json& in) {
    // A key that is missing or of the wrong type is passed over, so the current value stays.
    if (in.contains("0") && in["0"].is_object()) rewardVideo.FromJson(in["0"]);
    RecordJson::ReadIntNumberMap(in, "1", _currAdsInDay);
    if (in.contains("2") && in["2"].is_number_integer()) _adsCountInDay = in["2"].get<int32_t>();
}
