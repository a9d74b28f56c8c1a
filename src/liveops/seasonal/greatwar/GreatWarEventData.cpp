/*
 * Keeps the Great War record, answers what can be claimed or bought, and carries out the claims.
 * The star type, 0 normal, 1 nightmare or 2 challenge, selects the table, the start row, the
 * claimed map and the star count throughout. Claims follow one path: test, pass through
 * ClaimThrough, read the row and test again, then grant, mark and save. Paid rune bundles take a
 * longer way: KeepRuneChoice saves the runes, PaidGifts swaps them in at delivery, and the choice
 * is cleared afterwards.
 */
#include "liveops/seasonal/greatwar/GreatWarEventData.h"

#include <algorithm>

#include "data/gifts/SpecialItem.h"
#include "data/quests/QuestItemData.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "foundation/core/Log.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/seasonal/SeasonalMembers.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/IAPDelivery.h"
#include "state/framework/StateServices.h"
#include "state/framework/StateTypes.h"
#include "state/progress/Info.h"
#include "state/quests/Quest.h"
#include "state/records/EventData.h"
#include "state/shop/DataUtils.h"
#include "state/user/BaseUser.h"

using Seasonal::Rows;

GreatWarEventData::GreatWarEventData() { eventType = 25; }

// Any value other than 0 or 1 lands on the challenge table, so GetLocalData checks the range
// first.
LocalDataType GreatWarEventData::GetLocalDataType(int starType) {
    switch (starType) {
    case 0: return LocalDataType::GREAT_WAR_CAMPAIGN_NORMAL;
    case 1: return LocalDataType::GREAT_WAR_CAMPAIGN_NIGHTMARE;
    default: return LocalDataType::GREAT_WAR_CAMPAIGN_CHALLENGE;
    }
}

std::vector<std::shared_ptr<ShopItemData>> GreatWarEventData::GetLocalData(int starType) {
    if (starType < 0 || starType > 2) return {};
    return Rows<ShopItemData>(GetLocalDataType(starType));
}

// Returns the live map, so writes through it change the record. A star type other than 1 or 2 gets
// the normal map; callers that write must have checked the range.
std::map<int, int>& GreatWarEventData::GetCampaignClaimed(int starType) {
    if (starType == 1) return nightmareCampaignClaimed;
    if (starType == 2) return challengeCampaignClaimed;
    return normalCampaignClaimed;
}

int GreatWarEventData::GetIdStart(int starType) const {
    switch (starType) {
    case 0: return normalIdStart;
    case 1: return nightmareIdStart;
    case 2: return challengeIdStart;
    default: return 0;
    }
}

void GreatWarEventData::SetIdStart(int starType, int star) {
    if (starType == 0) normalIdStart = star;
    else if (starType == 1) nightmareIdStart = star;
    else if (starType == 2) challengeIdStart = star;
}

int GreatWarEventData::StarCurrent(int starType) {
    if (starType < 0 || starType > 2) return 0;
    return BaseUser::Instance().InfoData().GetNumberStar(static_cast<Data::StarType>(starType));
}

int GreatWarEventData::StarLimit(int starType) {
    if (starType < 0 || starType > 2) return 0;
    return BaseUser::Instance().InfoData().GetLimitNumberStar(static_cast<Data::StarType>(starType));
}

// A milestone needs three things: not yet claimed, an Id at or past the track's start, and enough
// stars. With a start of 2, row 3 asking for 90 stars can be claimed at 95 but not at 89, and row
// 1 is refused however many stars there are. The lookup uses find, so asking adds no entry to the
// saved map.
bool GreatWarEventData::CanReceiveCampaignMap(int type, const ShopItemData& data, int starCurrent) {
    if (type < 0 || type > 2) return false;
    auto& claimed = GetCampaignClaimed(type);
    auto it = claimed.find(data.Id());
    const bool taken = it != claimed.end() && it->second > 0;
    return !taken && data.Id() >= GetIdStart(type) && starCurrent >= data.ItemBuyQuantity();
}

bool GreatWarEventData::CanReceiveCampaignMap(int starType) {
    if (starType < 0 || starType > 2) return false;
    const int stars = StarCurrent(starType);
    for (const auto& row : GetLocalData(starType))
        if (row && CanReceiveCampaignMap(starType, *row, stars)) return true;
    return false;
}

bool GreatWarEventData::IsReceivedCampaignMap(int type, const ShopItemData& data) const {
    const std::map<int, int>& claimed = type == 1 ? nightmareCampaignClaimed : type == 2 ? challengeCampaignClaimed : normalCampaignClaimed;
    auto it = claimed.find(data.Id());
    return it != claimed.end() && it->second > 0;
}

// Does no checking of its own; ClaimMilestone calls it only after CanReceiveCampaignMap has
// agreed. A first claim creates the entry at 0 and raises it to 1.
void GreatWarEventData::SetReceiveCampaigmMap(int type, const ShopItemData& data) { GetCampaignClaimed(type)[data.Id()] += 1; }

int GreatWarEventData::GetNumberReceivedCampaign(int starType) {
    int n = 0;
    for (const auto& [id, c] : GetCampaignClaimed(starType))
        if (c > 0) ++n;
    return n;
}

// Percentage of claimed milestones over the rows counted after the start, with the fraction cut
// off. With 10 rows, a start of 4 and 2 claims, it is 2 * 100 / 6, shown as 33.
int GreatWarEventData::GetProgress(int starType) {
    const int rows = int(GetLocalData(starType).size());
    const int divisor = rows - GetIdStart(starType);
    // A track whose start lies past its rows has nothing left: shown as complete.
    if (divisor <= 0) return 100;
    return static_cast<int>(double(GetNumberReceivedCampaign(starType)) * 100.0 / double(divisor));
}

// The bonus table is keyed by star type: the row's Id is the track it belongs to. Null when the
// track has no row, which CanReceiveBonus treats as nothing to claim.
static std::shared_ptr<SaleBundleItemData> BonusRow(int starType) {
    for (const auto& row : Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_CAMPAIGN_BONUS))
        if (row && row->Id() == starType) return row;
    return nullptr;
}

bool GreatWarEventData::CanReceiveBonus(int starType) { return CanReceiveBonus(starType, BonusRow(starType).get()); }

bool GreatWarEventData::CanReceiveBonus(int starType, const SaleBundleItemData* bonusData) const {
    if (!bonusData || starType < 0 || starType > 2) return false;
    return !IsReceivedBonus(starType) && bonusData->IsPassCondition();
}

// `claimsId` holds the star types whose bonus was taken, as SetClaimBonus adds them.
bool GreatWarEventData::IsReceivedBonus(int starType) const {
    for (int c : claimsId)
        if (c == starType) return true;
    return false;
}

// The limit is reached when the count equals it: with a limit of 2, the second purchase closes the
// row. The count lookup creates a zero entry for a new Id, which is why this method and its
// callers are not const.
bool GreatWarEventData::IsLimitBuyBundle(const SaleBundleItemData& bundle) {
    return GetOrCreateNumberBuyShop(bundle.Id()) >= bundle.LimitTotalNumber();
}

bool GreatWarEventData::IsUnlockBundle(const SaleBundleItemData& bundle) const { return bundle.IsPassCondition(); }

bool GreatWarEventData::CanBuyBundle(const SaleBundleItemData& bundle) {
    return IsUnlockBundle(bundle) && !IsLimitBuyBundle(bundle) && DataUtils::CanBuyBundle(bundle);
}

// A row counts as free when it has no store product and its price is below 1; TakeFreeShopRow
// applies the same rule.
bool GreatWarEventData::CanReceiveShop() {
    for (const auto& row : Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP))
        if (row && row->productID().empty() && row->ItemBuyQuantity() < 1 && CanBuyBundle(*row)) return true;
    return false;
}

// Row 3 is the rune-choice bundle, the same Id PaidGifts tests. Other rows leave the kept runes
// alone.
void GreatWarEventData::CheckAndClearRuneSelected(const ShopItemData& data) {
    if (data.Id() == 3) runeSelectedShop.clear();
}

bool GreatWarEventData::CanReceive() {
    if (CanReceiveShop()) return true;
    for (int t = 0; t < 3; ++t)
        if (CanReceiveBonus(t)) return true;
    for (int t = 0; t < 3; ++t)
        if (CanReceiveCampaignMap(t)) return true;
    return false;
}

// Narrower than CanReceive: a waiting bonus is enough, while milestones and free shop rows do not
// count.
bool GreatWarEventData::CanAutoShowPopup() {
    for (int t = 0; t < 3; ++t)
        if (CanReceiveBonus(t)) return true;
    return false;
}

// The event closes only when the three star counts are equal, match the normal limit, and nothing
// can be received. With a limit of 300 and counts of 300, 300 and 280 it stays open. The first
// open call with a quest manager also moves the old campaign achievements over to the tracks.
void GreatWarEventData::UpdateOpenEvent(bool canReceive) {
    const int L = StarLimit(0), N = StarCurrent(0), H = StarCurrent(1), C = StarCurrent(2);
    const bool open = N != L || canReceive || N != H || H != C;
    if (open && isConvertQuestFromCampaign < 1 && QuestManager::HasInstance()) {
        std::vector<BaseQuest*> kept;
        int f = 0, g = 0, h = 0;
        if (IEventQuest* achievements = QuestManager::Instance().GetQuest(QuestType::Achievement))
            if (auto all = achievements->GetQuests(-1))
                for (const auto& q : *all) {
                    if (!q || static_cast<int>(q->questType) != 5) continue;
                    const int target = static_cast<int>(q->targetType);
                    if (target != 3 && target != 4 && target != 18) continue;
                    kept.push_back(q.get());
                    // Every matching quest is kept for marking, but only those with a reward
                    // waiting are counted, per track.
                    if (!q->CanReceive()) continue;
                    if (target == 3) ++f;
                    else if (target == 4) ++g;
                    else ++h;
                }
        const double S = double(StateServices::Content().MaxNumberStarNormal);
        // Each waiting achievement takes one S of stars off, which lowers the start so its
        // milestone can still be claimed here. With S 30, 95 stars and one waiting, (95 - 30) / 30
        // is 2.17, so the start is 2; with none waiting it would be 3. The test keeps a zero S out
        // of the division.
        if (S > 0) {
            normalIdStart = static_cast<int>((N - f * S) / S);
            nightmareIdStart = static_cast<int>((H - g * S) / S);
            challengeIdStart = static_cast<int>((C - h * S) / S);
        }
        // The flag is saved with the record, so the take-over does not run again and claims made
        // later cannot shift the starts.
        isConvertQuestFromCampaign = 1;
        // Marking waits until the counting is over, because CanReceive was asked of these same
        // quests. Quests not yet complete are marked as well, since the tracks now stand in for
        // them.
        for (BaseQuest* q : kept)
            if (Data::QuestItem* item = q->GetData()) {
                item->Receive = 1;
                item->NumberReceive += 1;
            }
        // Both the quests and this record changed, so both are queued for saving.
        BaseUser::Instance().QuestData().AddStackSaveData();
        AddStackSaveData();
    }
    isOpenEvent = open;
}

void GreatWarEventData::InitData() {
    EventRecordWith::InitData();
    eventType = 25;
}

void GreatWarEventData::InsertData(const IChildrenData* data) {
    EventRecordWith::InsertData(data);
    // Set again after the base call, so the type stays 25 whatever that call wrote.
    eventType = 25;
    // The runes are not in the Members list, so they are copied by hand here and written and read
    // by hand in the JSON methods.
    if (auto* l = dynamic_cast<const GreatWarEventData*>(data)) runeSelectedShop = l->runeSelectedShop;
}

// The record's members stay from run to run: a new run of the event keeps them.
const EventMembers::List& GreatWarEventData::Members() const {
    using R = GreatWarEventData;
    using Seasonal::Member;
    constexpr auto kept = EventMembers::Never;
    // The strings are the names in the save: changing one would cut existing saves off from that
    // member.
    static const EventMembers::List list{
        Member("10", &R::claimsId, kept), Member("11", &R::numberBuys, kept), Member("12", &R::normalIdStart, kept),
        Member("13", &R::nightmareIdStart, kept), Member("14", &R::challengeIdStart, kept),
        Member("15", &R::normalCampaignClaimed, kept), Member("16", &R::nightmareCampaignClaimed, kept),
        Member("17", &R::challengeCampaignClaimed, kept), Member("18", &R::isConvertQuestFromCampaign, kept)};
    return list;
}

void GreatWarEventData::ToJson(nlohmann::json& out) const {
    EventRecordWith::ToJson(out);
    nlohmann::json runes = nlohmann::json::array();
    for (const Data::RuneItem& r : runeSelectedShop) {
        nlohmann::json j = nlohmann::json::object();
        r.ToJson(j);
        runes.push_back(std::move(j));
    }
    out["19"] = std::move(runes);
}

void GreatWarEventData::FromJson(const nlohmann::json& in) {
    EventRecordWith::FromJson(in);
    eventType = 25;
    // Cleared first, so a save without "19" leaves no runes from earlier contents.
    runeSelectedShop.clear();
    if (auto it = in.find("19"); it != in.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_object()) {
                Data::RuneItem r;
                // Each rune has its own try, so an unreadable one is dropped alone and the rest
                // still load.
                try {
                    r.FromJson(v);
                    runeSelectedShop.push_back(r);
                } catch (const std::exception&) {
                    Log::Error("[Event] A chosen rune of the Great War shop is unreadable; dropped");
                }
            }
}

namespace GreatWar {

GreatWarEventData& Record() { return Seasonal::RecordOf<GreatWarEventData>(25, "Great War"); }

namespace {

// The milestone row of that star type with that Id, read again after a pick.
std::shared_ptr<ShopItemData> MilestoneRow(int starType, int id) {
    for (const auto& r : GreatWarEventData::GetLocalData(starType))
        if (r && r->Id() == id) return r;
    return nullptr;
}

} // namespace

// The test runs twice because a gift pick may lie between the call and the grant, and stars,
// claims or tables can change meanwhile. The lambda therefore carries only the star type and the
// Id. A false from inside means nothing was granted or marked.
bool ClaimMilestone(int starType, const ShopItemData& row, Seasonal::Granted then) {
    if (!Record().CanReceiveCampaignMap(starType, row, GreatWarEventData::StarCurrent(starType))) return false;
    const int id = row.Id();
    return Seasonal::ClaimThrough(row.GetGifts(), [starType, id](const LocalData::GiftList& gifts) {
        GreatWarEventData& r = Record();
        auto fresh = MilestoneRow(starType, id);
        if (!fresh || !r.CanReceiveCampaignMap(starType, *fresh, GreatWarEventData::StarCurrent(starType))) return false;
        RewardUtils::AddData(gifts, true, "great_war_quest", "", false);
        // Marked before SaveGrant, so the gifts and the claim are saved together; saving between
        // them could keep one without the other.
        r.SetReceiveCampaigmMap(starType, *fresh);
        Seasonal::SaveGrant(r, gifts, nullptr);
        Seasonal::Post(3);
        return true;
    }, std::move(then));
}

bool ClaimBonus(int starType, Seasonal::Granted then) {
    auto bonus = BonusRow(starType);
    if (!bonus || !Record().CanReceiveBonus(starType, bonus.get())) return false;
    return Seasonal::ClaimThrough(bonus->GetGifts(), [starType](const LocalData::GiftList& gifts) {
        GreatWarEventData& r = Record();
        auto fresh = BonusRow(starType);
        if (!fresh || !r.CanReceiveBonus(starType, fresh.get())) return false;
        // Adding the star type here is what makes a second claim fail in CanReceiveBonus.
        r.SetClaimBonus(starType);
        RewardUtils::AddData(gifts, true, "great_war_bonus", std::to_string(fresh->Id()), false);
        Seasonal::SaveGrant(r, gifts, nullptr);
        Seasonal::Post(3);
        return true;
    }, std::move(then));
}

// Rows with a store product or a price of 1 or more are refused, both now and again on the fresh
// row.
bool TakeFreeShopRow(const SaleBundleItemData& row, Seasonal::Granted then) {
    if (!row.productID().empty() || row.ItemBuyQuantity() >= 1 || !Record().CanBuyBundle(row)) return false;
    const int id = row.Id();
    return Seasonal::ClaimThrough(row.GetGifts(), [id](const LocalData::GiftList& gifts) {
        GreatWarEventData& r = Record();
        auto fresh = Seasonal::RowById<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP, id);
        if (!fresh || !fresh->productID().empty() || fresh->ItemBuyQuantity() >= 1 || !r.CanBuyBundle(*fresh)) return false;
        RewardUtils::AddData(gifts, true, "great_war_shop", std::to_string(id), true);
        // A free take counts as a purchase, so it uses up the row's limit like a paid one.
        r.AddBuyBundle(id);
        Seasonal::SaveGrant(r, gifts, nullptr);
        Seasonal::Post(3);
        return true;
    }, std::move(then));
}

// Gifts other than runes are ignored, and a list without runes leaves an earlier choice in place.
// The commit is made at once so the choice is already in the save while the purchase is under way.
void KeepRuneChoice(const LocalData::GiftList& chosen) {
    std::vector<Data::RuneItem> runes;
    for (const LocalData::GiftItem& g : chosen)
        if (g.IsRune()) runes.emplace_back(g.Id, g.Quantity, g.star, g.level);
    if (runes.empty()) return;
    GreatWarEventData& r = Record();
    r.SetDataShopSelected(runes);
    r.AddStackSaveData();
    Seasonal::Commit();
}

void DropRuneChoice(const ShopItemData& row) {
    GreatWarEventData& r = Record();
    if (!r.HadSelectedRuneShop()) return;
    r.CheckAndClearRuneSelected(row);
    r.AddStackSaveData();
    Seasonal::Commit();
}

// Copies the row's gifts in order, putting the kept runes where the choice stood: a choice
// followed by gift X, with two runes kept, pays rune, rune, X. It does not clear the choice, so
// the caller has to do that afterwards.
LocalData::GiftList PaidGifts(const ShopItemData& row) {
    GreatWarEventData& r = Record();
    LocalData::GiftList out;
    for (const LocalData::GiftItem& g : row.GetGifts()) {
        const bool choice = row.Id() == 3 && g.GetItemType() == ItemType::SpecialItem &&
                            g.Id == int(SpecialItemType::SelectedRune5StarLevel5);
        if (!choice) {
            out.push_back(g);
            continue;
        }
        if (r.HadSelectedRuneShop()) {
            for (const Data::RuneItem& rune : r.runeSelectedShop)
                out.push_back(LocalData::GiftItem::MakeRune(rune.Id, rune.Quantity, rune.Star, rune.Level));
            continue;
        }
        // A paid bundle never loses its rune: without a kept choice the first rune of the choice.
        Log::Error("[Event] Great War rune bundle bought without a chosen rune; the first of the choice is paid");
        // At least one rune is paid: a quantity of 0 gives one, a quantity of 3 gives three.
        for (int i = 0; i < std::max(1, g.Quantity); ++i)
            out.push_back(LocalData::GiftItem::MakeRune(0, 1, SpecialItem::GetStarRune(SpecialItemType::SelectedRune5StarLevel5), 5));
    }
    return out;
}

void Register() {
    OfflineEventData::RegisterChild("03", [] { return std::make_unique<GreatWarEventData>(); });
    // Delivers a completed purchase; `rowPtr` must not be null. PaidGifts has to run before the
    // choice is cleared, or the bundle would pay the fallback rune instead of the chosen ones. The
    // record is queued for saving here without a commit, and the gifts go back to the caller.
    Shop::IAPManager::SetKindDelivery(ItemType::GreatWarShopBundle, [](const ShopItemData* rowPtr) {
        const ShopItemData& row = *rowPtr;
        GreatWarEventData& r = Record();
        LocalData::GiftList gifts = PaidGifts(row);
        RewardUtils::AddData(gifts, true, "great_war_shop", std::to_string(row.Id()), true);
        r.AddBuyBundle(row.Id());
        r.CheckAndClearRuneSelected(row);
        r.AddStackSaveData();
        return gifts;
    });
}

} // namespace GreatWar
