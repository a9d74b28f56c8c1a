/*
 * Fills the hooks, sinks and service slots that other layers call, so that those calls end in the
 * shop's own classes. Nearly everything installed is a thin forwarder that looks up its singleton
 * when it is called, not when it is installed. ShopGiftServices answers the questions of the gift
 * records from the player's record and the VIP service, converting stored items to gift items on
 * the way. InstallRewardRoad is the part of Install that can also run by itself.
 */
#include "meta/shop/ShopWiring.h"

#include <algorithm>

#include <cmath>

#include "data/gifts/GiftServices.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/util/StatsUtils.h"
#include "meta/shop/ads/AdsWiring.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/store/SandboxStore.h"
#include "meta/shop/store/ShopScene.h"
#include "meta/shop/store/ShopService.h"
#include "meta/shop/store/Store.h"
#include "engine/core/Resources.h"
#include <nlohmann/json.hpp>
#include "meta/shop/vip/VipService.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/runes/RuneItem.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

namespace {

// What the static records ask of the shop and the player (VIP bonuses, choices, progress).
class ShopGiftServices : public IGiftServices {
public:
    // The kind crosses this interface as a plain int and is cast without a range check, so callers
    // must pass the numbers of VipBuffType.
    float GetValueBonus(float baseValue, int kind) const override {
        return VipService::Instance().GetValueBonus(baseValue, static_cast<VipBuffType>(kind));
    }
    float GetValueBonusOther(float value, int kind) const override {
        return VipService::Instance().GetValueBonusOther(value, static_cast<VipBuffType>(kind));
    }
    void CheckGifts(const LocalData::GiftList& gifts,
                    const std::function<void(bool, const LocalData::GiftList&)>& callback) const override {
        RewardUtils::CheckGifts(gifts, callback);
    }
    bool CheckUnlockHero(int heroId) const override { return BaseUser::Instance().InfoData().CheckUnlockHero(heroId); }
    // The progress conditions of bundles (stars, maps passed) read the player's record.
    bool CheckUnlockMap(int mapIndex) const override { return BaseUser::Instance().InfoData().CheckUnlockMap(mapIndex); }
    int GetNormalStar() const override { return BaseUser::Instance().InfoData().GetNormalStar(); }
    int GetNightmareStar() const override { return BaseUser::Instance().InfoData().GetNightmareStar(); }
    int GetChallengeStar() const override { return BaseUser::Instance().InfoData().GetChallengeStar(); }
    int VipCurrent() const override { return VipService::Instance().CurrentLevel(); }
    std::vector<int> GetListHeroNotUnlock() const override {
        // Heroes that are never sold stay out of the offers.
        std::vector<int> out;
        for (const Data::HeroItem* h : BaseUser::Instance().InfoData().GetListHeroNotUnlock({})) out.push_back(h->Id);
        return out;
    }
    LocalData::GiftList GetListTowerNotUnlock() const override {
        LocalData::GiftList out;
        // Each entry is rebuilt as a gift item from its id, quantity and type; nothing else of the
        // stored item is carried over.
        for (const Data::BaseItem& b : BaseUser::Instance().ShopData().GetListTowerNotUnlock())
            out.emplace_back(b.Id, b.Quantity, b.Type);
        return out;
    }
    // The picks stored before a purchase, granted with it: heroes first, then runes.
    LocalData::GiftList ListGiftsSelectedWinning() const override {
        LocalData::GiftList out;
        for (const auto& item : BaseUser::Instance().ShopData().ListGiftsSelectedWinning()) {
            // The rune test has to come first: the general form below carries only id, quantity
            // and type, and would lose the star and level. A null entry fails the cast and then
            // the second test, so it is skipped. A stored quantity of 0 is granted as 1.
            if (const auto* r = dynamic_cast<const Data::RuneItem*>(item.get()))
                out.push_back(LocalData::GiftItem::MakeRune(r->Id, std::max(1, r->Quantity), r->Star, r->Level));
            else if (item)
                out.emplace_back(item->Id, std::max(1, item->Quantity), item->Type);
        }
        return out;
    }
    std::vector<int> HeroSelectedSpecial() const override {
        const auto& picked = BaseUser::Instance().ShopData().heroIdSelectedSpecial;
        // With no pick stored the answer is an empty list.
        return picked ? std::vector<int>(picked->begin(), picked->end()) : std::vector<int>{};
    }
    std::optional<LocalData::GiftItem> RuneBattleOrderSelected() const override {
        // No stored rune gives nullopt, which callers can tell apart from a rune; a stored one
        // counts as at least 1, as in the list of picks above.
        const auto& r = BaseUser::Instance().ShopData().runeBattleOrderSelected;
        if (!r) return std::nullopt;
        return LocalData::GiftItem::MakeRune(r->Id, std::max(1, r->Quantity), r->Star, r->Level);
    }
};

// The sandbox store is used when the server settings switch it on ("SandboxStore", off unless set).
bool UseSandboxStore() {
    // With exceptions turned off, text that isn't valid JSON gives a discarded value, which
    // is_object() then turns away.
    auto j = nlohmann::json::parse(engine::Resources::LoadText("settings/server").value_or(""), nullptr, false);
    // Each test guards the next: the key is looked up only in an object, and get<bool>() runs only
    // on a boolean, as it would throw on another type. A setting of 1 or "true" therefore leaves
    // the sandbox off; only a JSON true switches it on.
    return j.is_object() && j.contains("SandboxStore") && j["SandboxStore"].is_boolean() && j["SandboxStore"].get<bool>();
}

} // namespace

void ShopWiring::InstallRewardRoad() {
    // Taken by reference, so the assignments land in the shared hooks and not in a copy.
    auto& h = StateServices::Hooks();
    h.addData = [](const Data::BaseItem& item, bool save, const std::string& source, const std::string& sourceId,
                   bool isPurchase) { RewardUtils::AddData(item, save, source, sourceId, isPurchase); };
    // The answer callback is moved along to the shop service, so this hook itself never calls it.
    h.buyPower = [](int id, float price, std::function<void(bool)> answer) {
        ShopService::Instance().BuyPower(id, price, std::move(answer));
    };
}

void ShopWiring::Install() {
    // Sets addData and buyPower; the hooks below are added to the same shared object.
    InstallRewardRoad();
    auto& h = StateServices::Hooks();
    // The cast to int drops any fraction of the level: 2.9 would become 2.
    h.vipFromPoints = [](float points) { return int(VipService::Instance().GetVip(points)); };
    h.pointsFromVip = [](int vip) { return VipService::Instance().GetVipPoint(float(vip)); };
    h.vipTournamentEnergyNewDay = [] {
        // The base value passed is 0, so the number comes from the bonus alone, and RoundHalfEven
        // then makes it whole.
        return VipService::RoundHalfEven(VipService::Instance().GetValueBonus(0, VipBuffType::BonusTournamentEnergyNewDay));
    };
    RootScene::Services().vipValueBonus = [](float baseValue, int kind) {
        return VipService::Instance().GetValueBonus(baseValue, static_cast<VipBuffType>(kind));
    };
    StatsUtils::vipRespawnTimeReduce = [] { return VipService::Instance().GetRespawnTimeReduce(); };
    GiftServices::Set(std::make_shared<ShopGiftServices>());
    // The analytics instance is tested on every call. Entries that arrive while there is none are
    // dropped, and logging starts by itself once one exists, so it need not be created before
    // Install.
    RewardUtils::AnalyticsSink() = [](const RewardUtils::AnalyticsEntry& e) {
        if (ZQAnalytics::Instance)
            ZQAnalytics::Instance->LogResource(e.category, e.branch, e.itemId, float(e.quantity), e.source, e.sourceId,
                                               e.isPurchase);
    };
    RewardUtils::HeroLevelSink() = [](int level, const std::string& hero) {
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogHeroLevelUp(level, hero);
    };
    ShopService::LogViewItem() = [](const std::string& id, const std::string& name, const std::string& category) {
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogViewItem(id, name, category);
    };
    ShopService::LogEvent() = [](const std::string& name) {
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogEvent(name);
    };
    RewardScenes::Register();
    ShopScenes::Register();
    AdsWiring::Install();
    // Set is called either way: with the setting off it receives a null pointer, not a store.
    Shop::Store::Set(UseSandboxStore() ? std::make_shared<Shop::SandboxStore>() : nullptr);
}
