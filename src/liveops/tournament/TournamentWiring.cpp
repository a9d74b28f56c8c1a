/*
 * Fills in the hooks through which the battle, the world map, hero selection, the reward system
 * and the account card reach the tournament. The hooks are captureless lambdas that look up the
 * service or the saved record when they run, so they read the state of that moment and not the
 * state at installation. Two of them do more than pass a value on: the replay check takes the
 * battle's energy, and the reward handler sends granted energy to the server. The screens are
 * registered by name at the end, which is how the popup calls find them.
 */
#include "liveops/tournament/TournamentWiring.h"

#include <memory>
#include <optional>

#include "battle/core/ITournamentModeController.h"
#include "battle/heroes/core/HeroTournamentBuff.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "liveops/tournament/TournamentModeController.h"
#include "liveops/tournament/TournamentPopups.h"
#include "liveops/tournament/TournamentScene.h"
#include "liveops/tournament/TournamentService.h"
#include "foundation/scenes/NxSceneManager.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/quests/features/RatingService.h"
#include "meta/title/BackupRestorePopupScene.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "data/items/ItemType.h"
#include "foundation/core/Log.h"
#include "state/user/UserInfo.h"
#include "server/http/endpoints/TournamentHttpClient.h"
#include "state/framework/PlayerRecords.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

namespace TournamentWiring {

// Each assignment replaces whatever the hook held before, so a later assignment elsewhere would
// silently disconnect the tournament from that feature.
void Install() {
    using namespace Tournament;
    BaseUser::RegisterRecord(RecordSlot::TournamentUserData, [] { return std::make_unique<TournamentUserData>(); });
    ITournamentModeController::Factory = [] { return std::make_unique<TournamentModeController>(); };
    // The rating prompt counts the furthest wave of the results the battle posts.
    RatingService::tournamentWave = [](const std::any& result) -> std::optional<int> {
        // The pointer form of any_cast gives null for another type instead of throwing, so results
        // of other battle modes simply have no tournament wave.
        if (const auto* r = std::any_cast<GamePlayData>(&result)) return r->wave;
        return std::nullopt;
    };
    // A new buff is built from the saved record on each call, so an upgrade bought between two
    // battles is picked up without installing anything again. The cast relies on the record
    // storing its stat type with StatType's own numbering.
    Unit::TournamentUserDataSource::Source = []() -> std::optional<Unit::TournamentHeroBuff> {
        const auto& r = PlayerRecords::Get<TournamentUserData>(RecordSlot::TournamentUserData);
        Unit::TournamentHeroBuff buff;
        buff.heroesIdBuff = r.GetHeroesIdBuff();
        buff.statBuffType = static_cast<StatType>(r.GetStatBuffType());
        buff.statBuffLevel = r.GetStatBuffLevel();
        return buff;
    };
    TournamentHttpClient::currentSeason = [] { return TournamentService::Instance().GetCurrentSeason(); };
    StateServices::Hooks().checkOpenTournament = [] { return TournamentService::Instance().CheckOpenTournament(); };
    WorldMapEvents::openTournament = [](std::function<void(bool)> answer) {
        TournamentService::Instance().CheckOpenTournament(std::move(answer));
    };
    // A season reward waits, plus the next level of the stat buff is affordable (the buff
    // screen's upgrade badge).
    WorldMapEvents::tournamentBadge = [] {
        // The badge is a count from 0 to 2. With a reward waiting and the buff at level 3, the
        // cost of level 4 is looked up, and the badge shows 2 if the player can pay it and 1 if
        // not.
        const auto& buffs = PlayerRecords::Get<TournamentUserData>(RecordSlot::TournamentUserData);
        const int level = buffs.GetStatBuffLevel();
        std::optional<Data::BaseItem> cost;
        // At the highest level the cost stays empty and no upgrade is counted, which also keeps
        // the table from being asked for a level beyond the last.
        if (level < Tournament::TournamentConstants::MAX_LEVEL_HEROES_BUFF) cost = TournamentStatTables::UpgradeStatCost(level + 1);
        const bool canUpgrade = cost && BaseUser::Instance().MoneyData().CheckCanBuyItem(&*cost, false);
        return (TournamentService::Instance().Data().CanReceive() ? 1 : 0) + (canUpgrade ? 1 : 0);
    };
    // Gives -1 when no hero is banned, so the receiver must not use the value as a hero id
    // unchecked.
    SelectHeroScene::tournamentBannedHero = [] { return TournamentService::Instance().GetHeroIdBanned(); };
    GamePlayUtils::checkPlayTournament = [](std::function<void(PopupCallbackType)> answer) {
        TournamentService::Instance().CheckPlayTournament([answer](PopupCallbackType type) {
            // The gate itself only looks at the count, so the energy is taken here, and before the
            // answer is passed on: with 1 energy left, the battle's callback already sees 0. A
            // Quit costs nothing.
            if (type == PopupCallbackType::Play) TournamentService::Instance().Data().Energy -= 1;
            if (answer) answer(type);
        }, false);
    };
    // Granted tournament energy goes to the server, which holds the count; the screen shows it at
    // the next player-data reply.
    RewardUtils::SetKindHandler(ItemType::TournamentEnergy, [](const RewardItemData& item, bool) {
        // Without a token the grant is dropped after the warning; it is not kept for a later
        // sign-in.
        if (BaseUser::Instance().UserInfoData().token_id.empty()) {
            Log::Warning("[Tournament] Energy granted without a signed-in account is not sent");
            return;
        }
        // The empty callback is allowed because BuyEnergy tests it before calling, so a failed
        // request goes unnoticed here.
        TournamentService::Instance().BuyEnergy(item.Quantity(), {}, false);
    });
    // The account card of the backup screens: the saved rank, and the name popup for a rename.
    AccountCard::Services().tournamentRank = [] {
        // The saved data is loaded first because the account card can ask for the rank before any
        // tournament screen has been opened.
        TournamentService::Instance().LoadData();
        return TournamentService::Instance().Data().RankCurrent();
    };
    AccountCard::Services().openRename = [](std::function<void(bool)> done) {
        TournamentSetNameData d;
        d.callback = std::move(done);
        if (auto* m = NxSceneManager::Instance()) m->PopUp("TournamentSetNameScene", d);
    };
    // The names must match the strings given to PopUp exactly, such as "TournamentSetNameScene" in
    // the rename hook above; a name that differs is not caught when the code is built.
    NxApplication::RegisterController<TournamentScene>("TournamentScene");
    NxApplication::RegisterController<TournamentSetNameScene>("TournamentSetNameScene");
    NxApplication::RegisterController<TournamentRules>("TournamentRules");
    NxApplication::RegisterController<TournamentResultScene>("TournamentResultScene");
    NxApplication::RegisterController<TournamentRewardsScene>("TournamentRewardsScene");
    NxApplication::RegisterController<TournamentHeroBuffScene>("TournamentHeroBuffScene");
}

} // namespace TournamentWiring
