/*
 * Decides when one-time tutorials and hints may appear by joining saved flags with the map
 * progress held in the Info record. Setters here change a flag and queue a save through
 * AddStackSaveData, while RefreshData brings the flags into line with progress already made. One
 * member list drives copying, writing and reading.
 */
#include "state/user/TutorialData.h"

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "state/framework/PlayerRecords.h"
#include "state/framework/SavedMembers.h"
#include "state/progress/Info.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"

namespace {
using namespace SavedMembers;
// The strings are the stored names, so changing one would leave values saved under the old key
// unread.
const auto kMembers = List(Member("0", &TutorialData::skipMap0),
                           Member("1", &TutorialData::completeTournament),
                           Member("2", &TutorialData::isCheckCompleteTournament),
                           Member("3", &TutorialData::completeSelectWorldmapTheme2),
                           Member("4", &TutorialData::hadShowNotifyMap_25),
                           Member("5", &TutorialData::hadShowDialogMap39));
const Info& Progress() { return PlayerRecords::Get<Info>(RecordSlot::Info); }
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
    // An installed hook decides alone; map 2 progress is consulted only when the hook is empty.
    const auto& open = StateServices::Hooks().checkOpenTournament;
    return open ? open() : Progress().CheckUnlockMap(2);
}

bool TutorialData::CanReShowDialogMap39() const {
    return Progress().CheckUnlockMap(Info::REQUIRE_SIDE_MAP_ID) && HadShowDialogMap39();
}

// Needs HadShowDialogMap39() false where CanReShowDialogMap39 needs it true, so the two never both
// hold for the same state.
bool TutorialData::CanAutoShowDialogMap39(int mapIdPlayed) const {
    return Progress().CheckUnlockMap(mapIdPlayed) && !HadShowDialogMap39() && mapIdPlayed == Info::REQUIRE_SIDE_MAP_ID;
}

bool TutorialData::CanShowHeroRoomTutorial() const {
    if (engine::PlayerPrefs::GetInt(PlayerPrefsConstants::TUTORIAL_HERO_ROOM, 0) != 0) return false;
    Info& info = PlayerRecords::Get<Info>(RecordSlot::Info);
    Data::HeroItem* hero = info.GetHeroItem(0);
    if (!hero) return false;
    hero->UpdatePointSkill();
    if (!info.CheckUnlockMap(0) || hero->Level <= 1) return false;
    // A missing skill 1 does not block the tutorial, but one already raised does. A level 2 hero
    // with skill 1 at level 0 and one point to spend passes.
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

void TutorialData::InsertData(const IChildrenData* data) { SavedMembers::CopyFrom(data, kMembers, *this); }

void TutorialData::RefreshData() {
    // Must come before the next line, which closes this branch for later refreshes. A player past
    // the first tutorial at this moment is marked done; one who passes it later is not marked
    // here.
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
    SavedMembers::Write(*this, kMembers, out);
    // kMembers has no entry for this name, so FromJson restores the flag from key "4" instead.
    out["HadShowNotifyLimitMap_25"] = hadShowNotifyMap_25;
}

void TutorialData::FromJson(const nlohmann::json& in) { SavedMembers::Read(in, kMembers, *this); }
