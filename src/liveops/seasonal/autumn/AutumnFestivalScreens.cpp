#include "liveops/seasonal/autumn/AutumnFestivalScreens.h"

#include <algorithm>

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAdapters.h"
#include "engine/ui/Graphic.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/popups/PopUpUtils.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "liveops/seasonal/autumn/AutumnFestivalData.h"
#include "meta/shop/store/ShopService.h"

using Seasonal::Text;

namespace AutumnFestivalScreens {

namespace {

bool Open() { return Autumn::Record().IsOpenEvent(); }
int64_t Remain() { return Autumn::Record().TimeRemain(); }

using Bundle = RecordBundle<AutumnFestivalData>;
const Bundle kRabbitBundle{LocalDataType::AUTUMN_FESTIVAL_RABBIT_BUNDLE, "event/autumn_rabbit_bundle",
                           &AutumnFestivalData::numberBuyRabbitBundle, &AutumnFestivalData::CanBuyRabbitBundle,
                           &ShopService::BuyAutumnFestivalRabbitBundle};
const Bundle kMoonBundle{LocalDataType::AUTUMN_FESTIVAL_MOON_BUNDLE, "event/autumn_moon_bundle",
                         &AutumnFestivalData::numberBuyMoonBundle, &AutumnFestivalData::CanBuyMoonBundle,
                         &ShopService::BuyAutumnFestivalMoonBundle};
std::vector<SeasonalRow> BundleRows(bool moon) {
    return PaidBundleRows(&Autumn::Record, moon ? kMoonBundle : kRabbitBundle);
}

// The lanterns of one cycle, lit as the player lights them; the one just lit fades in.
constexpr int kMaxLanterns = 10;
constexpr float TIME_LIGHT_LANTERN = 0.5f;
const char* const kLanternLit = "UI/Autumn/lantern_lit";
const char* const kLanternUnlit = "UI/Autumn/lantern_unlit";
std::vector<engine::Ref<engine::ui::Image>> lanterns_;
int animating_ = -1;  // the lantern whose light is fading in, -1 for none

int LanternCycle() {
    auto exchange = Seasonal::Row<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_EXCHANGE_DATA, 0);
    return exchange ? std::clamp(exchange->DayNumberReceive(), 0, kMaxLanterns) : 0;
}

void BuildLanterns(engine::Object* content) {
    lanterns_.clear();
    animating_ = -1;
    const int n = LanternCycle();
    engine::Object* holder = ScreenWidgets::Panel(content, "Lanterns", {420, 420}, {-95, -40}, {0.16f, 0.1f, 0.2f, 1});
    // Two rows of lanterns at most, centred in the panel.
    const int perRow = n > 5 ? (n + 1) / 2 : n;
    for (int i = 0; i < n; ++i) {
        const int row = i / std::max(perRow, 1), col = i % std::max(perRow, 1);
        const int inRow = std::min(perRow, n - row * perRow);
        const float x = 80.0f * (float(col) - 0.5f * float(inRow - 1));
        const float y = n > perRow ? 80.0f - 170.0f * float(row) : 0.0f;
        engine::ui::Image* img = ScreenWidgets::Image(holder, "Lantern" + std::to_string(i), {96, 96}, {x, y}, {1, 1, 1, 1});
        img->SetPreserveAspect(true);
        img->SetSprite(kLanternUnlit);
        lanterns_.emplace_back(img);
    }
}

void RefreshLanterns(engine::Object*) {
    const int n = int(lanterns_.size());
    const int lit = n > 0 ? Autumn::Record().indexLanternOpened % n : 0;
    for (int i = 0; i < n; ++i) {
        engine::ui::Image* img = lanterns_[size_t(i)].Get();
        if (!img || i == animating_) continue;
        img->SetSprite(i < lit ? kLanternLit : kLanternUnlit);
        img->SetColor(i < lit ? engine::Color{1, 1, 1, 1} : engine::Color{0.55f, 0.55f, 0.6f, 1});
    }
}

// Lights one lantern: the light just lit fades in, then the cycle's reward (when it completed
// one) shows. The lighting is paid and saved before the effect.
void LightLantern() {
    const int before = Autumn::Record().indexLanternOpened;
    LocalData::GiftList gifts;
    if (!Autumn::Light(&gifts)) return;
    const int n = int(lanterns_.size());
    engine::ui::Image* img = n > 0 ? lanterns_[size_t(std::clamp(before, 0, n - 1))].Get() : nullptr;
    if (!img) {
        Seasonal::ShowGifts(gifts);
        return;
    }
    const int light = std::clamp(before, 0, n - 1);
    engine::Tweens::Kill(static_cast<const engine::Tracked*>(img));
    animating_ = light;
    img->SetSprite(kLanternLit);
    img->SetColor({1, 1, 1, 0});
    auto done = [gifts, light] {
        if (animating_ == light) animating_ = -1;
        RefreshLanterns(nullptr);
        Seasonal::ShowGifts(gifts);
    };
    engine::TweenFor::Fade(img, 1.0f, TIME_LIGHT_LANTERN)
        .OnComplete(done)
        // A window closed during the effect: the lighting was paid already.
        .OnKill([light] {
            if (animating_ == light) animating_ = -1;
        });
}

std::vector<SeasonalRow> LanternRows() {
    std::vector<SeasonalRow> rows;
    AutumnFestivalData& r = Autumn::Record();
    auto exchange = Seasonal::Row<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_EXCHANGE_DATA, 0);
    if (exchange) {
        SeasonalRow light;
        const int cycle = exchange->DayNumberReceive();
        light.title = LocalizeUtils::GetFormattedText("event/autumn_lights", cycle > 0 ? r.indexLanternOpened % cycle : 0, cycle);
        light.gifts = exchange->GetRawGiftsItemsData(false);
        light.gifts.insert(light.gifts.begin(), LocalData::GiftItem(0, exchange->ItemBuyQuantity(), exchange->ItemBuyType()));
        light.status = Text("event/count_name") + ": " + std::to_string(r.numberLanternOpened);
        light.button = Text("event/light");
        light.enabled = r.CanExchangeLantern();
        light.onClick = LightLantern;
        rows.push_back(light);
    }
    auto bonus = Seasonal::Rows<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_BONUS_DATA);
    for (size_t i = 0; i < bonus.size(); ++i) {
        // A bonus row whose id differs from its position is not shown.
        if (!bonus[i] || bonus[i]->Id() != int(i)) continue;
        SeasonalRow row;
        row.title = LocalizeUtils::GetFormattedText("event/autumn_bonus", bonus[i]->ItemBuyQuantity());
        row.gifts = bonus[i]->GetRawGiftsItemsData(false);
        const bool received = r.IsReceivedBonus(bonus[i]->Id());
        const int index = int(i);
        SetClaimRow(row, received, r.CanReceiveBonus(*bonus[i]),
                    [index](LocalData::GiftList* gifts) { return Autumn::ClaimBonus(index, gifts); });
        rows.push_back(row);
    }
    return rows;
}

std::vector<SeasonalRow> ShopRows() {
    AutumnFestivalData& r = Autumn::Record();
    auto fill = [&r](const SaleBundleItemData& data, int position, SeasonalRow& row) {
        row.gifts = data.GetRawGiftsItemsData(true);
        if (AutumnFestivalData::IsFree(data)) {
            const bool can = r.CanReceiveFreeShop(data);
            row.title = Text("event/free_name");
            row.done = !can;
            row.button = can ? Text("button/btnclaim") : Text("button/reward_video_received");
            row.enabled = can;
        } else if (data.productID().empty()) {
            row.title = LocalizeUtils::GetFormattedText("event/autumn_price", data.ItemBuyQuantity());
            row.status = std::to_string(r.GetOrCreateNumberBuy(data.Id()));
            row.button = Text("event/buy");
            row.enabled = true;
        } else {
            row.title = Text("event/autumn_pack");
            row.button = data.GetLocalPrice();
            row.enabled = true;
        }
        row.onClick = [position] {
            auto d = Seasonal::Row<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_SHOP_DATA, position);
            if (!d) return;
            if (d->productID().empty()) {
                LocalData::GiftList gifts;
                if (Autumn::TakeShopRow(*d, &gifts)) Seasonal::ShowGifts(gifts);
                return;
            }
            const int id = d->Id();
            ShopService::Instance().BuyAutumnFestivalShop(d.get(), [id](bool ok, const LocalData::GiftList& gifts) {
                if (!ok) return;
                Autumn::Record().SetReceivedBundle(id);
                Autumn::Record().AddStackSaveData();
                Seasonal::Commit();
                Seasonal::ShowGifts(gifts);
                Seasonal::Post(3);
            });
        };
    };
    return TableRows<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_SHOP_DATA, fill);
}

} // namespace

void Register() {
    SeasonalWindowDef w{"AutumnFestivalScene", "event/autumn_title", {}};
    SeasonalTab rabbit = MakeTab(21, "event/tab_autumn_rabbit", Seasonal::TextOf("event/autumn_festival_rule"),
                                 [] { return BundleRows(false); }, Open, Remain);
    rabbit.info = Seasonal::TextOf("event/autumn_festival_rule");
    rabbit.onShow = [] {
        AutumnFestivalData& r = Autumn::Record();
        r.FirstOpened = true;
        if (r.firstOpenedRule == 0) {
            r.firstOpenedRule = 1;
            r.AddStackSaveData();
            PopUpUtils::ShowNotifyRequireLargePopup(Text("popup/title_require"), Text("event/autumn_festival_rule"));
        }
    };
    w.tabs.push_back(rabbit);
    SeasonalTab moon = rabbit;
    moon.eventType = 22;
    moon.nameKey = "event/tab_autumn_moon";
    moon.rows = [] { return BundleRows(true); };
    moon.onShow = nullptr;
    w.tabs.push_back(moon);
    SeasonalTab lantern = MakeTab(
        23, "event/tab_autumn_lantern",
        [] { return LocalizeUtils::GetFormattedText("event/autumn_lantern_balance", Autumn::Record().lantern); }, LanternRows,
        Open, Remain, [] { return Autumn::Record().CanExchangeLantern() || Autumn::Record().CanReceiveBonus(); });
    lantern.info = Seasonal::TextOf("event/autumn_festival_rule");
    lantern.rightColumnOnly = true;
    lantern.build = BuildLanterns;
    lantern.refresh = RefreshLanterns;
    w.tabs.push_back(lantern);
    SeasonalTab shop = MakeTab(
        24, "event/tab_autumn_shop",
        [] { return LocalizeUtils::GetFormattedText("event/autumn_mooncake_balance", Autumn::Record().mooncacke); }, ShopRows,
        Open, Remain, [] { return Autumn::Record().CanReceiveFreeShop(); });
    shop.info = Seasonal::TextOf("event/autumn_festival_mid_rule");
    w.tabs.push_back(shop);
    SeasonalScene::Register(std::move(w));
}

} // namespace AutumnFestivalScreens
