#pragma once
// What the tournament's screens and popups reach for: the service, the hero buffs record and a
// one-line notice.
#include <string>

#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "liveops/tournament/TournamentService.h"
#include "state/framework/PlayerRecords.h"

namespace Tournament::Screens {

inline TournamentService& Service() { return TournamentService::Instance(); }
inline TournamentUserData& Buffs() { return PlayerRecords::Get<TournamentUserData>(RecordSlot::TournamentUserData); }
inline void Notice(const std::string& key) { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(key)); }

} // namespace Tournament::Screens
