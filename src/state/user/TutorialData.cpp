#include "state/user/TutorialData.h"

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "state/user/BaseUser.h"
#include "state/progress/Info.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"

namespace {
const Info& Progress() { return BaseUser::Instance().InfoData(); }
} // namespace

bool TutorialData::IsCompletFirstTutorial() const { return skipMap0 > 0 || Progress().CheckUnlockMap(0); }

void TutorialData::SetAndSaveSkipMap(int mapId) {
    if (mapId == 0) skipMap0 = 1;
    AddStackSaveData();
}

void TutorialData::SetCompleteTournament() {
    completeTournament = 1;
    AddStackSaveData();
}

void TutorialData::SetCompleteWorldmap1() {
    completeSelectWorldmapTheme2 = 1;
    AddStackSaveData();
}

void TutorialData::SetHadShowNotifyLimitMap_25(bool value) {
    hadShowNotifyMap_25 = value;
    AddStackSaveData();
}

bool TutorialData::CanShowTournamentTutorial() const {
    if (completeTournament > 0) return false;
    const auto& open = StateServices::Hooks().checkOpenTournament;
    return open ? open() : Progress().CheckUnlockMap(2);
}

bool TutorialData::CanReShowDialogMap39() const {
    return Progress().CheckUnlockMap(Info::REQUIRE_SIDE_MAP_ID) && HadShowDialogMap39();
}

bool TutorialData::CanAutoShowDialogMap39(int mapIdPlayed) const {
    return Progress().CheckUnlockMap(mapIdPlayed) && !HadShowDialogMap39() && mapIdPlayed == Info::REQUIRE_SIDE_MAP_ID;
}

bool TutorialData::CanShowHeroRoomTutorial() const {
    if (engine::PlayerPrefs::GetInt(PlayerPrefsConstants::TUTORIAL_HERO_ROOM, 0) != 0) return false;
    Info& info = BaseUser::Instance().InfoData();
    Data::HeroItem* hero = info.GetHeroItem(0);
    if (!hero) return false;
    hero->UpdatePointSkill();
    if (!info.CheckUnlockMap(0) || hero->Level <= 1) return false;
    Data::Skill* first = hero->GetSkill(1);
    if (first && first->level > 0) return false;
    return hero->GetPointSkill() > 0;
}

void TutorialData::InitData() {
    skipMap0 = 0;
    completeTournament = 0;
    isCheckCompleteTournament = 0;
    completeSelectWorldmapTheme2 = 0;
}

void TutorialData::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const TutorialData*>(data);
    if (!l) return;
    skipMap0 = l->skipMap0;
    completeTournament = l->completeTournament;
    isCheckCompleteTournament = l->isCheckCompleteTournament;
    completeSelectWorldmapTheme2 = l->completeSelectWorldmapTheme2;
    hadShowNotifyMap_25 = l->hadShowNotifyMap_25;
    hadShowDialogMap39 = l->hadShowDialogMap39;
}

void TutorialData::RefreshData() {
    if (isCheckCompleteTournament < 1 && IsCompletFirstTutorial()) completeTournament = 1;
    isCheckCompleteTournament = 1;
    if (Progress().CheckUnlockMap(2)) completeTournament = 1;
    if (Progress().CheckUnlockMap(20)) completeSelectWorldmapTheme2 = 1;
    AddStackSaveData();
}

void TutorialData::ClearData() {
    IData::ClearData();
    skipMap0 = 0;
    completeTournament = 0;
    isCheckCompleteTournament = 0;
}

void TutorialData::ToJson(nlohmann::json& out) const {
    out["0"] = skipMap0;
    out["1"] = completeTournament;
    out["2"] = isCheckCompleteTournament;
    out["3"] = completeSelectWorldmapTheme2;
    out["4"] = hadShowNotifyMap_25;
    out["5"] = hadShowDialogMap39;
    out["HadShowNotifyLimitMap_25"] = hadShowNotifyMap_25;
}

void TutorialData::FromJson(const nlohmann::json& in) {
    StateJson::Read(in, "0", skipMap0);
    StateJson::Read(in, "1", completeTournament);
    StateJson::Read(in, "2", isCheckCompleteTournament);
    StateJson::Read(in, "3", completeSelectWorldmapTheme2);
    StateJson::Read(in, "4", hadShowNotifyMap_25);
    StateJson::Read(in, "5", hadShowDialogMap39);
}
