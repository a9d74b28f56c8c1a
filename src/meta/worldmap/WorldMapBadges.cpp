// The world map's badges and its offer buttons: what each badge counts, when each offer button
// shows, and what the buttons open.
#include <algorithm>
#include <string>

#include "data/gifts/RewardTableData.h"
#include "data/hub/BaseData.h"
#include "data/items/ItemType.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/GameUtils.h"
#include "meta/shop/ads/AdsData.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"
#include "meta/shop/vip/Offers.h"
#include "meta/worldmap/WorldMapController.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/daily/Daily.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "state/records/MineData.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
// Gives null when the table is missing or has no row with this id, so callers must test the
// result.
std::shared_ptr<const SaleBundleItemData> SaleRow(int id) {
    if (!BaseData::Instance().HasLocalData(LocalDataType::ShopSaleBundle)) return nullptr;
    auto all = BaseData::Instance().GetAllLocalData<SaleBundleItemData>(LocalDataType::ShopSaleBundle);
    if (!all) return nullptr;
    for (const auto& r : *all)
        if (r && r->Id() == id) return r;
    return nullptr;
}

// Whether the store at hand can sell a row: a real-money row needs a store that sells (the
// desktop's has none), a row priced in the game's currencies does not.
bool StoreCanSell(const ShopItemData* row) { return row && (!row->CanBuyIAP() || ShopService::Instance().IsReadyToSell()); }

// An offer row is shown while it is open and the store can sell it.
bool RowOpen(int id) {
    // The shared pointer is held in a local so that the row outlives both calls that take it raw.
    auto row = SaleRow(id);
    return row && BaseUser::Instance().ShopData().CheckOpenSalebundle(row.get()) && StoreCanSell(row.get());
}

// The share, invite, like and join limits of the Facebook table (0 for a missing row).
int FacebookQuantity(size_t index) {
    if (!BaseData::Instance().HasLocalData(LocalDataType::Facebook)) return 0;
    auto all = BaseData::Instance().GetAllLocalData<FBItemData>(LocalDataType::Facebook);
    // The index is a position in the table, not a row id, so the order of the rows decides which
    // limit each number reads.
    if (!all || index >= all->size() || !(*all)[index]) return 0;
    return (*all)[index]->Quantity();
}

void LogClick(const std::string& name) {
    if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogButtonClick("worldmap", name, 0);
}

NxSceneManager* Scenes() { return NxSceneManager::Instance(); }
} // namespace

// ---- badges ----

void WorldMapController::PostBadge(BadgeType type, int count) {
    // The count goes to the notification centre and also into badgeCounts_, so BadgeCount can
    // answer even when there is no centre.
    if (NotificationCenter* n = NotificationCenter::DefaultCenter()) n->PostNotificationBadge(type, count);
    // An existing entry is overwritten, which keeps one entry per badge type.
    for (auto& [t, c] : badgeCounts_)
        if (t == int(type)) {
            c = count;
            return;
        }
    badgeCounts_.emplace_back(int(type), count);
}

int WorldMapController::BadgeCount(BadgeType type) const {
    for (const auto& [t, c] : badgeCounts_)
        if (t == int(type)) return c;
    // -1 means the badge was not posted yet, as distinct from a posted 0.
    return -1;
}

// A yes or no rather than a tally: a daily and a weekly reward waiting together still give 1.
int WorldMapController::GetCountNotifyQuestNormal() {
    BaseUser& user = BaseUser::Instance();
    if (user.DailyQuestUserData().CanReceive() || user.WeeklyQuestUserData().CanReceive()) return 1;
    return user.QuestData().CanReceive() ? 1 : 0;
}

bool WorldMapController::CheckCanReceiveInvest() {
    return BaseUser::Instance().Daily().IsCanReceiveInvest() && BaseUser::Instance().ShopData().NumberInvestRemain() > 0;
}

// Refreshes the badges first, then the buttons' visibility, then their stacking. It can run again
// at any time through the reload event, so each step has to bear repeating.
void WorldMapController::UpdateBadge() {
    BaseUser& user = BaseUser::Instance();
    Info& info = user.InfoData();
    // Quest.
    PostBadge(BadgeType::Quest, GetCountNotifyQuestNormal());
    // Hero room: the unspent skill points of the unlocked heroes.
    int points = 0;
    for (Data::HeroItem& hero : info.Heroes) {
        if (!hero.IsUnlock()) continue;
        // Refreshed before it is read, as the sum should use the current number of points. The
        // loop takes the heroes by reference so that the update reaches the stored record, not a
        // copy.
        hero.UpdatePointSkill();
        points += hero.GetPointSkill();
    }
    PostBadge(BadgeType::HeroRoom, points);
    // Upgrade.
    PostBadge(BadgeType::Upgrade, info.CheckCanUpgrade() > 0 ? 1 : 0);
    // Facebook.
    PostBadge(BadgeType::Facebook,
              user.GetCountNotifyFacebook(FacebookQuantity(2), FacebookQuantity(1), FacebookQuantity(0), FacebookQuantity(3)));
    // The shop's offer buttons.
    UpdateBadgeSalebundle();
    // Tournament: never opened with map 2 starred, plus what the tournament itself has waiting.
    const int firstOpen = engine::PlayerPrefs::GetInt(TOURNAMENT_FIRSTOPEN_DATA, 0) == 0 && info.CheckUnlockMap(2) ? 1 : 0;
    // Example: a tournament never opened, with map 2 passing the check and 3 waiting from the
    // hook, gives 4. An unset hook adds 0.
    PostBadge(BadgeType::TournamentReward, firstOpen + (WorldMapEvents::tournamentBadge ? WorldMapEvents::tournamentBadge() : 0));
    // Rewarded video: a ladder step waits, or today's video rewards are not used up.
    const int ads = (AdsManager::Data().RewardVideo().IsCanReceive() ? 1 : 0) + (user.Daily().Ads().IsCanReward() ? 1 : 0);
    PostBadge(BadgeType::AdsRewardVideo, ads);
    if (auto* a = adsItem.Get()) a->gameObject()->SetActive(ads > 0);
    // Shop.
    PostBadge(BadgeType::Shop, user.ShopData().GetCountNotifyBadge());
    // Invest.
    PostBadge(BadgeType::Invest, CheckCanReceiveInvest() ? 1 : 0);
    if (auto* i = investItem.Get()) i->SetData();
    // VIP.
    PostBadge(BadgeType::Vip, user.MoneyData().GetBadgeVip() ? 1 : 0);
    // Hero trial.
    PostBadge(BadgeType::TrialHero, user.Daily().TrialHero().CheckCanReceive() ? 1 : 0);
    // The daily calendar: today's gift waits (cleared as soon as it is taken, not only when the
    // arrival chain comes by).
    PostBadge(BadgeType::DailyGift, user.Daily().Rollup().CheckCanReceiveRollup());
    // Events (the live events post the Event badge and refresh their buttons).
    if (WorldMapEvents::updateBadges) WorldMapEvents::updateBadges();
    // Crystal mine, then once a second.
    UpdateBadgeCrystalMine();
    // Cancelled before it is scheduled again, because otherwise each refresh would add one more
    // repeating timer. The direct call above covers the time until the first tick.
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(this, &WorldMapController::UpdateBadgeCrystalMine);
    Invoke::InvokeProxy::Iinvoke().InvokeRepeating(this, &WorldMapController::UpdateBadgeCrystalMine, TIME_UPDATE_CRYSTAL_BADGE,
                                                   TIME_UPDATE_CRYSTAL_BADGE);
    // Runs after the offer buttons are set, so for a button that also has a rule here, the rule
    // has the last word.
    for (auto& [button, shown] : shownWhen_)
        if (auto* o = button.Get()) o->SetActive(shown());
    // Stacking follows the switching on and off above; moved earlier, it would run against the old
    // visibility.
    StackBottomRow();
    StackLeftButtons();
    StackOfferButtons();
}

void WorldMapController::RegisterBadgeReloadWorldmap() {
    EventDispatcher* d = EventDispatcher::Instance;
    if (!d) return;
    // Old listeners are taken off first, so registering twice does not make one event refresh the
    // badges twice.
    RemoveReloadBadgeWorldmap();
    d->RegisterListener(EventID::RELOAD_BADGE_WORLDMAP, this, &WorldMapController::HandleReloadBadgeWorldmap);
    d->RegisterListener(EventID::RELOAD_BADGE_EVENT_SEVEN_DAY_WORLMAP, this, &WorldMapController::HandleReloadEventSevenDay);
}

void WorldMapController::RemoveReloadBadgeWorldmap() {
    EventDispatcher* d = EventDispatcher::Instance;
    if (!d) return;
    // These pairs must mirror the ones registered above: an event added only there would pile up
    // on each new registration.
    d->RemoveListener(EventID::RELOAD_BADGE_WORLDMAP, this, &WorldMapController::HandleReloadBadgeWorldmap);
    d->RemoveListener(EventID::RELOAD_BADGE_EVENT_SEVEN_DAY_WORLMAP, this, &WorldMapController::HandleReloadEventSevenDay);
}

void WorldMapController::HandleReloadBadgeWorldmap(engine::Component*, const std::any&) { UpdateBadge(); }

// The seven-day button belongs to the live events, which refresh their buttons together.
void WorldMapController::HandleReloadEventSevenDay(engine::Component*, const std::any&) {
    if (WorldMapEvents::updateBadges) WorldMapEvents::updateBadges();
    StackLeftButtons();
}

void WorldMapController::UpdateBadgeCrystalMine() {
    PostBadge(BadgeType::CrystalMine, BaseUser::Instance().CrystalMine().IsMineStorageFull() ? 1 : 0);
}

// ---- sale bundles ----

void WorldMapController::UpdateBadgeSalebundle() {
    // Sets visibility, countdown and tap action for each offer button. A button that does not
    // exist is skipped, but the special bundle's end time is renewed whether or not its button is
    // there.
    ShopData& shop = BaseUser::Instance().ShopData();
    engine::Ref<WorldMapController> self(this);
    if (auto* b = beginnerPack.Get())
        b->SetData(RowOpen(BUNDLE_BEGINNER), true, shop.GetTimeRemainOpenBeginPack(), 0, [self] {
            if (auto* s = self.Get()) s->HandleOnClickBeginPack();
        });
    if (auto* b = expertPack.Get()) b->gameObject()->SetActive(RowOpen(BUNDLE_EXPERT));
    if (auto* b = championBundle.Get()) {
        // When no limited offer qualifies, the lookup uses the None id; if that id has no row,
        // StoreCanSell gets null and the button hides.
        const bool open = shop.CheckOpenSalebundleChampion() && StoreCanSell(SaleRow(GetOpenSaleBundlLimited()).get());
        b->gameObject()->SetActive(open);
        if (open) {
            const int t = GetOpenSaleBundlLimited();
            // The window is restarted before the remaining time is read on the next line, so the
            // button shows the new countdown and not the one that ran out.
            if (CheckResetTimeSalebundleChampion(t)) SetTimeRemainSalebundleChampion(t);
            b->UpdateTimeRemainUI(shop.TimeRemainSalebundleChampion());
        }
    }
    if (shop.CheckCanReOpenSpecialBundleTime()) {
        // The end is stored as a moment, two configured days from now: with 86400 seconds a day,
        // that is now plus 172800. It is done before the button below works out its countdown from
        // that end.
        shop.SetTimeEndSpecialBundle(TimeManager::Instance().NowInSeconds() + 2 * StateServices::Limits().timeOfDaySeconds);
        shop.AddStackSaveData();
    }
    if (auto* b = specialBundleUI.Get()) {
        const bool open = shop.CheckOpenSpecialBundle() && StoreCanSell(SaleRow(BUNDLE_SPECIAL).get());
        b->gameObject()->SetActive(open);
        // The countdown is the end minus now, so an end of 5000 at time 4400 shows 600 seconds. A
        // closed offer is only hidden, its data left alone.
        if (open)
            b->SetData(true, shop.TimeEndSpecialBundle - TimeManager::Instance().NowInSeconds(), 0, [self] {
                if (auto* s = self.Get()) s->HandleClickBtnSpecialBundle();
            });
    }
    if (auto* b = fourTowerPurpleUI.Get())
        b->SetData(RowOpen(BUNDLE_FOUR_TOWER), true, shop.GetTimeRemainOpenSalebundleFourTower(), 0, [self] {
            if (auto* s = self.Get()) s->HandleOnClickBundleFourTower();
        });
    // The first-purchase offer stays until it is bought, where the store can sell it; the invest
    // plan shows while days of it are left to collect, or where the store can sell it.
    const bool storeSells = ShopService::Instance().IsReadyToSell();
    if (auto* b = _firstIAPBundleUI.Get()) b->gameObject()->SetActive(!shop.HasBuyFirstIAPBundle() && storeSells);
    if (auto* b = investItem.Get()) b->gameObject()->SetActive(shop.NumberInvestRemain() > 0 || storeSells);
}

// The list order is the priority. A kind whose row is missing or contains a hero the player
// already has is passed over for the next, and None is returned when no kind is left.
int WorldMapController::GetOpenSaleBundlLimited() {
    for (SalebundleType t : {SalebundleType::ZevireZelosLimited, SalebundleType::ZevireLimited, SalebundleType::ZelosLimited,
                             SalebundleType::GemLimited})
        if (CheckOpenSaleBundleLimited(int(t))) return int(t);
    return int(SalebundleType::None);
}

// One unlocked hero is enough to answer true, even if the rest of the bundle is new to the player.
// Null entries and items of other types are ignored.
bool WorldMapController::CheckExistsHero(const std::vector<std::shared_ptr<ShopItemData>>& items) {
    Info& info = BaseUser::Instance().InfoData();
    for (const auto& item : items)
        if (item && item->Type() == int(ItemType::Hero) && info.CheckUnlockHero(item->Id())) return true;
    return false;
}

bool WorldMapController::CheckOpenSaleBundleLimited(int saleId) {
    auto row = SaleRow(saleId);
    if (!row) return false;
    // A row without a hero list skips this test, so a bundle with no heroes is not closed by what
    // the player has unlocked.
    if (auto heroes = row->GetHeros(); heroes && CheckExistsHero(*heroes)) return false;
    // This check takes no id, so it answers for all the limited offers together; the row and its
    // heroes are what tell them apart.
    return BaseUser::Instance().ShopData().CheckOpenSalebundleChampion();
}

bool WorldMapController::CheckResetTimeSalebundleChampion(int type) {
    const ShopData& shop = BaseUser::Instance().ShopData();
    // The kind counts as well as the time. If the stored kind still has 500 seconds left but
    // another has taken its place, the new one gets a full window instead of the leftover 500.
    return shop.TimeRemainSalebundleChampion() <= 0 || shop.SalebundleChampionType() != type;
}

void WorldMapController::SetTimeRemainSalebundleChampion(int type) {
    ShopData& shop = BaseUser::Instance().ShopData();
    shop.SetTypeSalebundleChampion(type);
    // The value passed is an end moment, not a length, whatever the setter's name suggests: at
    // time 1000, a window of 600 would give 1600.
    shop.SetTimeRemainSalebundleChampion(TimeManager::Instance().NowInSeconds() + CHAMPION_WINDOW_SECONDS);
    shop.AddStackSaveData();
}

// The beginner and expert ids open their own row and the four-tower id its own screen. Other ids
// that are not negative mean the limited offer, whose kind is worked out afresh below instead of
// being taken from the id.
void WorldMapController::OnClickBtnSalebundle(int id) {
    NxSceneManager* m = Scenes();
    if (!m || id < 0) return;
    if (id == BUNDLE_BEGINNER || id == BUNDLE_EXPERT) {
        if (auto row = SaleRow(id)) m->AddScreen("ShopSalebundleScene", row);
        return;
    }
    if (id == BUNDLE_FOUR_TOWER) {
        m->AddScreen("BuyFourTowerPurpleScene");
        return;
    }
    // Worked out at the tap, since the offer may have changed after the button was last refreshed.
    const int t = GetOpenSaleBundlLimited();
    auto row = SaleRow(t);
    if (!row) return;
    switch (static_cast<SalebundleType>(t)) {
    case SalebundleType::ZevireLimited:
    case SalebundleType::ZelosLimited: m->AddScreen("ShopSalebundleScene", row); break;
    case SalebundleType::ZevireZelosLimited: m->AddScreen("ShopSalebundleMultiHeroScene", row); break;
    case SalebundleType::GemLimited: m->AddScreen("ShopSalebundleNotHeroScene", row); break;
    // The four kinds have their own cases, so only None arrives here, and only if a row exists for
    // it. There is no screen to open, so the button is put away.
    default:
        if (auto* b = championBundle.Get()) b->gameObject()->SetActive(false);
    }
}

void WorldMapController::HandleClickBtnSpecialBundle() {
    // Raised by a tap and by the arrival chain alike, as both come through here; the chain then no
    // longer opens the bundle by itself.
    BaseUser::Instance().ShopData().IsOpenedPopupSpecialBundle = true;
    if (NxSceneManager* m = Scenes()) m->AddScreen("ShopSalebundleSpecialScene");
    if (auto row = SaleRow(BUNDLE_SPECIAL))
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogPresentItem(row->productID(), "special_pack", "worldmap");
}

void WorldMapController::OnFirstIAPBunddleButtonClick() {
    if (NxSceneManager* m = Scenes()) m->PopUp("FirstIAPScene");
}

// ---- invest ----

void WorldMapController::OnClickBtnInvest() {
    ShopData& shop = BaseUser::Instance().ShopData();
    // A plan that can still be bought goes to the purchase popup and ends here. Otherwise a tap
    // collects today's gift or, when none is due, opens the plan's screen.
    if (shop.CheckCanBuyInvest()) {
        LogClick("zedad_gift");
        if (NxSceneManager* m = Scenes()) m->PopUp("RequireBuyInvestScene");
        return;
    }
    LogClick("zedad_btn");
    engine::Ref<WorldMapController> self(this);
    // Collecting depends on the day, so it waits for synced time. The callback may run later,
    // which is why it looks up the controller and the shop data again.
    TimeManager::Instance().ExecuteIfSyncedTime([self] {
        WorldMapController* s = self.Get();
        if (!s) return;
        if (BaseUser::Instance().ShopData().CheckCanReceiveInvest()) {
            // Read once before the payout and used for both calls, so the gifts shown belong to
            // the day just paid even if the payout lowers the count.
            const int k = BaseUser::Instance().ShopData().NumberInvestRemain();
            s->UpdateInvestReceiveData(k);
            s->UpdateInvestReceiveUI(k);
        } else if (NxSceneManager* m = Scenes()) {
            m->PopUp("InvestScene");
        }
    });
}

void WorldMapController::UpdateInvestReceiveData(int) {
    // The one invest payout, which the VIP screen's button pays too.
    Offers::ReceiveInvestToday();
}

void WorldMapController::UpdateInvestReceiveUI(int investIndex) {
    // An empty gift list shows no popup, but the badge and the button are still refreshed.
    if (LocalData::GiftList gifts = Offers::InvestGiftsOfDay(investIndex); !gifts.empty()) PopUpUtils::ShowGiftPopup(gifts);
    PostBadge(BadgeType::Invest, CheckCanReceiveInvest() ? 1 : 0);
    if (auto* i = investItem.Get()) i->SetData();
}

// ---- tournament, ads ----

void WorldMapController::OnClickBtnTournament() {
    // When the hook is set it decides alone, and the screen opens only if it reports true. The
    // checks below serve when it is not set.
    if (WorldMapEvents::openTournament) {
        WorldMapEvents::openTournament([](bool ok) {
            if (NxSceneManager* m = Scenes(); m && ok) m->AddScreen("TournamentScene");
        });
        return;
    }
    const auto& open = StateServices::Hooks().checkOpenTournament;
    // An unset hook counts as a closed tournament, so the player gets the notice.
    if (!open || !open()) {
        // The tournament opens with the third map's first star.
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("social/require_pass_map", 3));
        return;
    }
    if (NxSceneManager* m = Scenes()) m->AddScreen("TournamentScene");
}

void WorldMapController::LogEventButton() {
    if (ZQAnalytics* a = ZQAnalytics::Instance) a->LogEvent(AnalyticsConstants::EVENT_CLICK_EVENT_BTN);
}

void WorldMapController::CheckRequestAds() {
    AdsManager* ads = AdsManager::Instance;
    if (!ads || !GlobalFunction::IsConnect(false) || !ads->IsInitialize() || ads->IsFirstReloadAds()) return;
    // Set before the request so that later calls stop at the gate above. A call that fails an
    // earlier test leaves the flag alone and can try again later.
    ads->SetFirstReloadAds(true);
    ads->RequestAds();
}

// ---- edge groups and content clamp ----

namespace {
// The hub is laid out on a 1280 x 720 canvas.
constexpr int kScreenWidth = 1280, kScreenHeight = 720;
} // namespace

// Records where the edge groups rest, for ReSetUI to restore. It has to run while they are at
// home: after TweenUI has started, it would record places off the screen.
void WorldMapController::InitUIPosition() {
    initUIPos_ = true;
    auto record = [](const std::vector<engine::Ref<Object>>& group, std::vector<engine::Vec3>& out) {
        out.clear();
        // A vanished object still gets a zero entry, which keeps each position at the same index
        // as its object.
        for (const auto& r : group) out.push_back(r.Get() ? r->localPosition() : engine::Vec3{0, 0, 0});
    };
    record(listMoveLeft, leftPos_);
    record(listMoveRight, rightPos_);
    record(listMoveTop, topPos_);
    record(listMoveBot, botPos_);
}

// Slides the four edge groups in from outside the canvas. The left and right groups start at x
// -740 and 740 (640 plus 100), the top and bottom ones at y 460 and -460 (360 plus 100); the other
// axis is kept.
void WorldMapController::TweenUI() {
    const float halfW = float(kScreenWidth / 2), halfH = float(kScreenHeight / 2);
    auto slide = [](const std::vector<engine::Ref<Object>>& group, auto from) {
        for (const auto& r : group) {
            Object* o = r.Get();
            if (!o) continue;
            // The present position is the target, so the object must be at rest when this is
            // called. In the middle of a slide, the halfway point would become its new home.
            const engine::Vec3 at = o->localPosition();
            o->SetLocalPosition(from(at));
            engine::Tweens::LocalMove(o, at, 0.5f);
        }
    };
    slide(listMoveLeft, [&](engine::Vec3 p) { return engine::Vec3{-halfW - 100, p.y, p.z}; });
    slide(listMoveRight, [&](engine::Vec3 p) { return engine::Vec3{halfW + 100, p.y, p.z}; });
    slide(listMoveTop, [&](engine::Vec3 p) { return engine::Vec3{p.x, halfH + 100, p.z}; });
    slide(listMoveBot, [&](engine::Vec3 p) { return engine::Vec3{p.x, -halfH - 100, p.z}; });
}

void WorldMapController::ReSetUI() {
    // Without recorded positions there is nothing to go back to, so the call does nothing until
    // InitUIPosition has run.
    if (!initUIPos_) return;
    auto reset = [](const std::vector<engine::Ref<Object>>& group, const std::vector<engine::Vec3>& at) {
        for (size_t i = 0; i < group.size() && i < at.size(); ++i)
            if (Object* o = group[i].Get()) {
                // The running slide is stopped first, or it would go on moving the object away
                // from the restored place.
                engine::Tweens::Kill(o);
                o->SetLocalPosition(at[i]);
            }
    };
    reset(listMoveLeft, leftPos_);
    reset(listMoveRight, rightPos_);
    reset(listMoveTop, topPos_);
    reset(listMoveBot, botPos_);
}

void WorldMapController::SetContentUIPivot(Object* topLeft, Object* bottomRight) {
    Object* content = contentUI.Get();
    if (!content || !topLeft || !bottomRight) return;
    const float t = topLeft->localPosition().y, b = bottomRight->localPosition().y;
    engine::Vec3 p = content->localPosition();
    // Keeps y between the bottom marker plus 360 and the top marker minus 360, half the canvas
    // height. With markers at 500 and -500 the range is -140 to 140, so 300 becomes 140. If the
    // markers are less than 720 apart the limits cross and the lower marker wins: 300 and -300
    // give 60 for each input.
    p.y = std::max(b + 360, std::min(t - 360, p.y));
    content->SetLocalPosition(p);
}
