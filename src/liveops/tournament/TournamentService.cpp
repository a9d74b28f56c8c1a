/*
 * Holds the server's tournament configuration, works out the current season from it, and turns
 * server replies into records, saved data and callback answers. A configuration reply goes through
 * HandleConfigReply, which sets the clock difference and then the configuration; the season
 * methods compute their answers afresh from those two whenever they are asked. The server calls
 * share one pattern: without a client they answer at once with a failure value, otherwise the
 * reply handler checks the code, reads the text and calls back. The energy gate reads the count
 * kept in data_, offers a purchase when it is empty, and leads on to hero selection or straight to
 * the caller's answer.
 */
#include "liveops/tournament/TournamentService.h"

#include <algorithm>

#include "battle/core/StartGameData.h"
#include "data/items/ItemType.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/TimeManager.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"
#include "server/http/core/GameClient.h"
#include "server/http/endpoints/TournamentHttpClient.h"
#include "server/http/services/DataService.h"
#include "server/http/services/PlayerService.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

namespace Tournament {

namespace {

int64_t Now() { return TimeManager::Instance().NowInSeconds(); }

// Null while no GameClient exists, so callers test the result before they use it.
TournamentHttpClient* Client() { return GameClient::Instance ? &GameClient::Instance->tournamentClient() : nullptr; }

// Strips spaces, tabs and line ends from both sides. Text made only of those gives an empty
// string, which lets HandleConfigReply treat a blank reply as an empty one.
std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

} // namespace

// ---- configuration and season clock ----

TournamentConfig& TournamentService::Config() { return config_ ? *config_ : empty_; }

// The configuration, the clock difference, the cached season, the pending result and the ticket go
// together with the standing, because the season methods would otherwise mix old and new values.
// This touches memory through data_ and the fields here; nothing is queued for saving in this
// method.
void TournamentService::Reset() {
    config_.reset();
    empty_ = TournamentConfig{};
    data_.InitData();
    data_.rank_current = 0;
    data_.bestScore = 0;
    data_.SetCanReceived(false);
    data_.Energy = 0;
    data_.PlayerData() = TournamentPlayerData{};
    gameplayData.reset();
    seasonCache = 0;
    deltaTournamentWithServer = 0;
    ticket.clear();
}

// The difference is local minus server, so it is positive when the local clock runs ahead: local
// 1050 and server 1000 give 50, and GetCurrentSeason subtracts it again. A time of zero or less is
// taken as missing and leaves the earlier difference in place.
void TournamentService::SetDeltaCurrentTime(int64_t time) {
    if (time <= 0) return;
    deltaTournamentWithServer = Now() - time;
    Log::Info("[Tournament] Set Delta Time Tournament: " + std::to_string(deltaTournamentWithServer));
}

// Counts whole periods since the start and adds one. With a start of 1000, a duration of 600 and a
// maintenance of 100, the period is 700; at 1750 the division gives 750 / 700 = 1, so season 2 is
// running. Zero stands for no season.
int TournamentService::GetCurrentSeason() const {
    if (!config_ || !config_->season) return 0;
    const auto& s = *config_->season;
    // Widened to 64 bits before the addition so that two large durations cannot overflow an int.
    // The check below also keeps the division from meeting a zero period.
    const int64_t period = int64_t(s.duration) + s.maintenance_duration;
    if (period <= 0) return 0;
    const int64_t t = Now() - deltaTournamentWithServer;
    if (t <= s.tournament_start) return 0;
    return static_cast<int>((t - s.tournament_start) / period + 1);
}

// The moment play ends and maintenance begins, not the moment play opens. With a start of 1000, a
// duration of 600 and a maintenance of 100, season 2 gives 1000 + 2 * 700 - 100 = 2300, and
// GetTimeEndCurrentSeason adds the 100 back to reach 2400.
int64_t TournamentService::GetTimeCanPlayCurrentSeason() const {
    if (!config_ || !config_->season) return 0;
    const auto& s = *config_->season;
    const int64_t period = int64_t(s.duration) + s.maintenance_duration;
    return s.tournament_start + int64_t(GetCurrentSeason()) * period - s.maintenance_duration;
}

int64_t TournamentService::GetTimeEndCurrentSeason() const {
    if (!config_ || !config_->season) return 0;
    return GetTimeCanPlayCurrentSeason() + config_->season->maintenance_duration;
}

// Answers true, meaning closed, whenever there is no season to play in. Two zero times are what
// both getters return without a configuration or its season block. Both ends of the maintenance
// window count as inside it.
bool TournamentService::CheckDuringMaintenance() const {
    const int64_t playEnd = GetTimeCanPlayCurrentSeason(), seasonEnd = GetTimeEndCurrentSeason();
    if (playEnd == 0 && seasonEnd == 0) return true;
    if (GetCurrentSeason() == 0) return true; // no season has begun
    const int64_t now = Now();
    return playEnd <= now && now <= seasonEnd;
}

// -1 means that no hero is banned, either because no configuration is held or because it has no
// hero block.
int TournamentService::GetHeroIdBanned() const {
    return config_ && config_->hero ? config_->hero->IdHeroBannedCurrent : -1;
}

// The remainder runs from 0 to 3 with four seasons to a grand season, and 0 is shown as the last
// one: season 4 shows 4, season 5 shows 1 and season 8 shows 4.
int TournamentService::ShownSeason(int season) {
    int n = season % TournamentConstants::NUMBER_SEASON_PER_GRAND_SEASON;
    return n == 0 ? TournamentConstants::NUMBER_SEASON_PER_GRAND_SEASON : n;
}

// Nothing stored and unreadable text both give an empty result, but only a parse that reports an
// error is logged. The held configuration is not touched; SetConfig has to be called with the
// result for it to count.
std::optional<TournamentConfig> TournamentService::LoadConfigData() const {
    std::string text = engine::PlayerPrefs::GetString(TOURNAMENT_CONFIG_DATA, "");
    if (text.empty()) return std::nullopt;
    std::string error;
    auto c = TournamentConfig::Parse(text, &error);
    if (!c && !error.empty()) Log::Exception("[Tournament] The cached configuration cannot be read: " + error);
    return c;
}

// An empty argument does not drop the configuration already held; it only resets the version data.
// A caller that needs to know whether the season is open must therefore look at more than
// HasConfig, as the acceptance check in HandleConfigReply does.
void TournamentService::SetConfig(std::optional<TournamentConfig> config) {
    if (config) {
        config_ = std::move(config);
        data_.SetDataVersion(config_->version);
        // config_ has to be assigned before this, since the end time is computed from it and from
        // the clock difference.
        data_.SetSeasonEndtime(GetTimeCanPlayCurrentSeason());
        config_->SaveData();
    } else {
        data_.ResetVersionData();
    }
    data_.AddStackSaveData();
}

// Sorts the reply into four cases: a failed code, a blank text, a configuration, or a bare number
// of seconds. The last two go on to the acceptance check at the end. A callback of (200, false)
// means that the server answered but no season can be played, while any other code is the failure
// itself.
void TournamentService::HandleConfigReply(const std::string& text, int code, const std::function<void(int, bool)>& callback) {
    // Shared by the refusals: the version data is reset and queued for saving before the callback
    // runs, so the callback already sees the reset state.
    auto refuse = [&](int c) {
        data_.ResetVersionData();
        data_.AddStackSaveData();
        if (callback) callback(c, false);
    };
    if (code != 200) return refuse(code);
    if (Trimmed(text).empty()) {
        // No configuration in the reply: the cached one is taken again, but no season is open.
        SetConfig(LoadConfigData());
        return refuse(200);
    }
    std::string error;
    auto parsed = TournamentConfig::Parse(text, &error);
    // Parse can also return nothing without an error. That case stays in this branch, where
    // SetConfig receives an empty value and resets the version data.
    if (parsed || error.empty()) {
        // The clock difference must be set first, because SetConfig derives the saved season end
        // from the current season, which depends on that difference. In the other order the end
        // time would be computed with the previous difference.
        if (parsed) SetDeltaCurrentTime(parsed->current_time);
        SetConfig(std::move(parsed));
    } else {
        // A bare server time: the clock difference, and the cached configuration again.
        Log::Warning("[Tournament] The configuration reply is not a configuration: " + error);
        try {
            size_t used = 0;
            std::string t = Trimmed(text);
            // stoll stops at the first character that is no digit, so "123abc" would pass as 123.
            // Comparing the count of characters used with the length turns that into a refusal,
            // and text that does not start with a number, or is too large, throws by itself.
            int64_t time = std::stoll(t, &used);
            if (used != t.size()) throw std::invalid_argument("not a whole number");
            SetDeltaCurrentTime(time);
            SetConfig(LoadConfigData());
        } catch (const std::exception& e) {
            Log::Warning("[TOURNAMENT] Get config fail: " + std::string(e.what()));
            return refuse(200);
        }
    }
    // All of these must hold before the season counts as running. config_ may still be the one
    // from an earlier reply, so its presence alone proves nothing; the data version and the season
    // end time saved in data_ are checked along with it.
    const bool accepted = data_.DataVersion() != 0 && config_ && config_->season && config_->season->tournament_start > 0 &&
                          config_->current_time > 0 && Now() < data_.SeasonEndTime();
    if (!accepted) return refuse(200);
    if (callback) callback(200, true);
}

void TournamentService::GetConfig(std::function<void(int, bool)> callback) {
    TournamentHttpClient* c = Client();
    if (!c) {
        // Code 0 takes the refusal path for codes other than 200, so a missing client resets the
        // version data just as a failed request does.
        HandleConfigReply("", 0, callback);
        return;
    }
    c->GetConfig([this, callback](const std::string& text, int code) { HandleConfigReply(text, code, callback); }, true);
}

// ---- the server calls ----

void TournamentService::GetPlayerRankingData(CodeCallback callback, bool isShowLoading) {
    // A player without a token is answered with 403 at once and no request is sent. Callers can
    // get the code that a later step produced, because a refused request may go on to a profile
    // update.
    UserInfo& info = BaseUser::Instance().UserInfoData();
    TournamentHttpClient* c = Client();
    if (info.token_id.empty() || !c) {
        if (callback) callback(403);
        return;
    }
    c->GetPlayerRanking([this, callback](const std::string& text, int code) {
        UserInfo& info = BaseUser::Instance().UserInfoData();
        if (code == 200) {
            std::string error;
            if (auto d = PlayerRankingData::Parse(text, &error)) {
                // The standing and the energy count are replaced by the server's values here, so
                // local changes to the energy last only until the next successful reply.
                data_.PlayerData().playerData = *d;
                data_.Energy = d->tournament_energy;
                // Decides which side's name wins. An empty local name takes the server's name and
                // country, provided the server marks the name as updated; a local name that
                // differs from the server's is sent up instead. With both names empty nothing
                // happens.
                if (d->isUpdateName && info.name.empty() && !d->player_name.empty()) {
                    info.name = d->player_name;
                    info.country = d->country;
                    info.AddStackSaveData();
                } else if (!info.name.empty() && info.name != d->player_name) {
                    info.AutoSetData();
                    PlayerService::Instance().UpdateUserInfo(info.name, info.country, info.language, {}, false);
                }
                // Kept where the currency record reads it on its next refresh; a plain key
                // would grant VIP to whoever edits it.
                Money::StoreServerVipLevel(d->vip);
            } else {
                Log::Error("[Tournament] Get player ranking parse json error: " + error);
            }
            // Reached for every 200 reply, also when the text could not be parsed, and the
            // callback then still gets 200. The code tells that the server answered, not that the
            // records changed.
            info.SetUserLoginOtherAccount(false);
            if (callback) callback(200);
        } else if (code == 400 || code == 403) {
            // With a local name, the profile is sent to the server and the caller receives the
            // code of that second request in place of this one. Without a name there is nothing to
            // send, so the original 400 or 403 is passed on.
            info.AutoSetData();
            if (!info.name.empty())
                PlayerService::Instance().UpdateUserInfo(info.name, info.country, info.language,
                                                         [callback](int c2) { if (callback) callback(c2); }, false);
            else if (callback)
                callback(code);
        } else if (code == 404) {
            info.SetUserLoginOtherAccount(true);
            if (callback) callback(404);
        } else if (callback) {
            callback(code);
        }
    }, isShowLoading);
}

// The callback gets the raw text, or null on any failure. The pointer refers to the reply's own
// string, so a receiver that needs the text after the callback returns must copy it.
void TournamentService::GetRanking(int type, std::function<void(const std::string*)> callback) {
    TournamentHttpClient* c = Client();
    if (!c) {
        if (callback) callback(nullptr);
        return;
    }
    c->GetRanking(type, [callback](const std::string& text, int code) {
        if (!callback) return;
        if (code != 200) callback(nullptr);
        else callback(&text);
    }, true);
}

void TournamentService::StartGame(CodeCallback callback, bool isShowLoading) {
    TournamentHttpClient* c = Client();
    if (!c) {
        data_.ResetVersionData();
        data_.AddStackSaveData();
        if (callback) callback(0);
        return;
    }
    // Cleared before the request goes out, so a refused start, or a reply without a ticket, cannot
    // leave the ticket of an earlier battle to be sent with a new result.
    ticket.clear();
    c->StartTournament([this, callback](const std::string& text, int code) {
        if (code != 200) {
            data_.ResetVersionData();
            data_.AddStackSaveData();
            // With exceptions turned off, unreadable text gives a discarded value that is no
            // object. An error page instead of JSON therefore ends as lastServerCode 0 rather than
            // as an exception inside the reply handler.
            auto j = nlohmann::json::parse(text, nullptr, false);
            lastServerCode = j.is_object() && j.contains("code") && j["code"].is_number_integer() ? j["code"].get<int>() : 0;
        } else {
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (j.is_object() && j.contains("ticket") && j["ticket"].is_string()) ticket = j["ticket"].get<std::string>();
            else Log::Warning("[Tournament] The start reply has no battle ticket");
        }
        // A 200 reply without a ticket is only logged and still reported as 200; a caller that
        // depends on the ticket has to check that it is not empty.
        if (callback) callback(code);
    }, isShowLoading);
}

void TournamentService::UpdateRanking(GamePlayData data, CodeCallback callback, bool isShowLoading) {
    TournamentHttpClient* c = Client();
    if (!c) {
        if (callback) callback(0);
        return;
    }
    // The season comes from the value the client holds, not from GetCurrentSeason, which may have
    // moved on while the battle was fought. The data is passed by value, so the caller's copy
    // keeps its own season.
    data.SetSeason(c->currentSeasonWhenStartTournament);
    c->UpdateRanking(data.ToJson(), [callback](const std::string&, int code) {
        if (callback) callback(code);
    }, isShowLoading);
}

void TournamentService::BuyEnergy(int energy, FlagCallback callback, bool isShowLoading) {
    TournamentHttpClient* c = Client();
    if (!c) {
        if (callback) callback(false);
        return;
    }
    // Only the server's answer is reported. The local energy count is not raised here, so it stays
    // as it was until the next player data reply.
    c->BuyEnergy(energy, [callback](const std::string&, int code) { if (callback) callback(code == 200); }, isShowLoading);
}

void TournamentService::BuyMaxEnergy(FlagCallback callback, bool isShowLoading) {
    TournamentHttpClient* c = Client();
    if (!c) {
        if (callback) callback(false);
        return;
    }
    c->BuyMaxEnergy([callback](const std::string&, int code) { if (callback) callback(code == 200); }, isShowLoading);
}

// An empty list and an empty optional mean different things: the first says that nothing is left
// to claim, the second that the request or its reply failed.
void TournamentService::GetUnclaimedRankingReward(std::function<void(std::optional<std::vector<int>>)> callback) {
    TournamentHttpClient* c = Client();
    if (!c) {
        if (callback) callback(std::nullopt);
        return;
    }
    c->GetUnclaimedRankingReward([callback](const std::string& text, int code) {
        if (!callback) return;
        if (code != 200) return callback(std::nullopt);
        auto j = nlohmann::json::parse(text, nullptr, false);
        try {
            if (!j.is_array()) throw std::runtime_error("not a list of reward ids");
            // An entry that is not a number makes the conversion throw, so one bad id fails the
            // whole list instead of giving a partial one.
            callback(j.get<std::vector<int>>());
        } catch (const std::exception& e) {
            Log::Exception("[Tournament] Unclaimed rewards: " + std::string(e.what()));
            callback(std::nullopt);
        }
    }, true);
}

void TournamentService::ClaimRankingReward(const std::string& body, std::function<void(std::optional<ClaimReply>)> callback) {
    TournamentHttpClient* c = Client();
    if (!c) {
        if (callback) callback(std::nullopt);
        return;
    }
    c->ClaimRankingReward(body, [callback](const std::string& text, int code) {
        if (!callback) return;
        if (code != 200) return callback(std::nullopt);
        auto j = nlohmann::json::parse(text, nullptr, false);
        try {
            if (!j.is_object()) throw std::runtime_error("not a reward map");
            ClaimReply reply;
            for (auto& [k, list] : j.items()) {
                // The object's keys are numbers written as text, each with a list of rewards.
                // {"3": [{"0": 1, "1": 50}]} gives reply[3] one entry of 1, 50 and 0, since a
                // missing field counts as 0. A key that does not start with a number makes stoi
                // throw, and the whole reply then counts as failed.
                std::vector<RewardEntry>& out = reply[std::stoi(k)];
                for (const auto& r : list) out.push_back({r.value("0", 0), r.value("1", 0), r.value("2", 0)});
            }
            callback(reply);
        } catch (const std::exception& e) {
            Log::Exception("[Tournament] Claim reply: " + std::string(e.what()));
            callback(std::nullopt);
        }
    }, true);
}

// The stored flag is 1 after any attempt that did not reach the server or was refused, and goes
// back to 0 only on a 200, so it survives a restart as a note that the level is still to be sent.
void TournamentService::SetVip(int vip, FlagCallback callback, bool isShowLoading) {
    TournamentHttpClient* c = Client();
    if (!c) {
        engine::PlayerPrefs::SetInt(CHECK_FORCE_UPDATE_VIP, 1);
        if (callback) callback(false);
        return;
    }
    c->SetVip(vip, [callback](const std::string&, int code) {
        engine::PlayerPrefs::SetInt(CHECK_FORCE_UPDATE_VIP, code == 200 ? 0 : 1);
        if (callback) callback(code == 200);
    }, isShowLoading);
}

// ---- the saved standing and the energy gate ----

void TournamentService::LoadData() {
    // Lives to the end of the method, so loading, refreshing and queuing the save all happen
    // within it.
    IData::SystemChangeScope scope;
    data_.LoadAndInsertData();
    data_.RefreshData();
    data_.AddStackSaveData();
}

void TournamentService::GoToSelectHeroScene(PlayCallback playCall) {
    // The map is chosen before the scene opens, and the caller's callback travels inside the
    // request, so from here on it is up to the scene to answer.
    Gameplay::StartGameData::ChooseMap(Config().GetMapId());
    RewardGamePlayData request;
    request.callback = std::move(playCall);
    if (auto* m = NxSceneManager::Instance()) m->PopUp("SelectHeroScene", request);
}

void TournamentService::AfterEnergy(PlayCallback playCall, bool isShowSelectHero) {
    if (isShowSelectHero) GoToSelectHeroScene(std::move(playCall));
    else if (playCall) playCall(PopupCallbackType::Play);
}

// Only checks that at least one energy is there; it takes none. Whoever receives Play has to count
// the battle's energy down.
void TournamentService::CheckPlayTournament(PlayCallback playCall, bool isShowSelectHero) {
    if (data_.Energy >= 1) return AfterEnergy(std::move(playCall), isShowSelectHero);
    RequireChoicePopupData choice;
    choice.message = LocalizeUtils::GetText("social/choice_gem_or_rewardvideo");
    choice.leftItem = {0, Config().energy.price, static_cast<int>(ItemType::Gem)};
    // This desktop build has no rewarded-video network: the video item shows as unavailable.
    choice.rightItem = {0, 0, static_cast<int>(ItemType::RewardVideo)};
    // Anything other than the gem choice, closing included if the popup reports it, ends as Quit.
    choice.callback = [this, playCall, isShowSelectHero](RequireChoiceCallbackType type) {
        if (type == RequireChoiceCallbackType::Gem) BuyWithGems(playCall, isShowSelectHero);
        else if (playCall) playCall(PopupCallbackType::Quit);
    };
    PopUpUtils::ShowRequireChoicePopup(std::move(choice));
}

bool TournamentService::UpdateBuyEnergy(int price) {
    // The gems are taken first: the balance may have dropped while the server answered, and
    // energy the gems did not pay for is not counted.
    if (!RewardUtils::AddSpentData(Data::BaseItem(0, price, static_cast<int>(ItemType::Gem)), true, "tournament_buy_energy",
                                   "", false)) {
        Log::Error("[Tournament] Energy bought but the gems could not be taken; energy unchanged");
        return false;
    }
    // Added to the count rather than set: with a maximum of 5 and 1 energy left, the result is 6.
    data_.Energy += Config().energy.max;
    return true;
}

void TournamentService::BuyWithGems(PlayCallback playCall, bool isShowSelectHero) {
    // Read once and captured by the lambdas, so the amount compared, confirmed and taken stays the
    // same even if a new configuration arrives while a popup or a request is open.
    const int price = Config().energy.price;
    if (BaseUser::Instance().MoneyData().Gem() >= float(price)) {
        BuyMaxEnergy([this, playCall, price](bool ok) {
            if (!ok) return;
            // The steps are nested because each needs the one before it: the server's sale, the
            // shop's confirmation, the gems taken and the energy counted, and only then hero
            // selection.
            ShopService::Instance().BuyEnergyTournament(float(price), [this, playCall, price](bool confirmed) {
                if (confirmed && UpdateBuyEnergy(price)) GoToSelectHeroScene(playCall);
            });
        }, true);
        return;
    }
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_buy_gem"), [this, playCall, isShowSelectHero, price](bool yes) {
        if (!yes) {
            if (playCall) playCall(PopupCallbackType::Quit);
            return;
        }
        SceneUtils::GoToShop(0, [this, playCall, isShowSelectHero, price] {
            // Back from the shop, the gate is entered again from the top only if the gems now
            // cover the price. Otherwise the answer is Quit, which keeps a player who bought
            // nothing from being led round the same popups.
            if (BaseUser::Instance().MoneyData().Gem() >= float(price)) CheckPlayTournament(playCall, isShowSelectHero);
            else if (playCall) playCall(PopupCallbackType::Quit);
        });
    });
}

// ---- entry ----

bool TournamentService::CheckOpenTournament() const {
    // The size is tested first because a new player's list may be too short to have an index 2.
    auto& maps = BaseUser::Instance().InfoData().Maps;
    return maps.size() > 2 && maps[2].Star > 0;
}

// Passing the map check is not enough: if an update cannot be skipped or the clock is not synced
// with the server, the version check runs first and its result becomes the answer. The synced
// clock matters because the season is computed from it.
void TournamentService::CheckOpenTournament(FlagCallback callback) {
    if (!CheckOpenTournament()) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("social/require_pass_map", 3));
        if (callback) callback(false);
        return;
    }
    if (!DataService::Instance().CanSkipUpdate() || !TimeManager::Instance().IsSyncedTimeWithServer()) {
        DataService::Instance().CheckVerifyVersion([callback](bool ok) { if (callback) callback(ok); });
        return;
    }
    if (callback) callback(true);
}

} // namespace Tournament
