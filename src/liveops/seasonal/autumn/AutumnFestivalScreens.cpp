/*
 * Builds the pages of the festival window and keeps them in step with the festival record.
 * Register describes the tabs with callbacks that read the record when called. A page's Create
 * lays out widgets without data and LoadData fills them from the record and the data tables, so
 * Create must come first. Taps go the other way: the handlers pay through Autumn or ShopService
 * and then show the gifts received. Handlers and tweens hold a page by engine::Ref and test it
 * before use, as the page can be gone by then.
 */
#include "liveops/seasonal/SeasonalEventParts.h"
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
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "liveops/seasonal/autumn/AutumnFestivalData.h"
#include "liveops/seasonal/autumn/AutumnFestivalViews.h"
#include "liveops/seasonal/SeasonalViews.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"

using Seasonal::Text;

namespace {

bool Open() { return Autumn::Record().IsOpenEvent(); }
int64_t Remain() { return Autumn::Record().TimeRemain(); }

// The rabbit and moon tabs: one bundle each, row 0 of its table, bought once.
SeasonalBundleSale BundleSale(bool moon) {
    // The lambdas capture only the moon flag and fetch the record or the shop service on each
    // call, so they see the counters as they are at that moment and not as they were when the page
    // was built.
    SeasonalBundleSale sale;
    sale.table = moon ? LocalDataType::AUTUMN_FESTIVAL_MOON_BUNDLE : LocalDataType::AUTUMN_FESTIVAL_RABBIT_BUNDLE;
    sale.titleKey = moon ? "event/autumn_moon_bundle" : "event/autumn_rabbit_bundle";
    sale.art = moon ? "HerosIcons/Hero_3/hero_large_3_0" : "HerosIcons/Hero_9/hero_large_9_0";
    sale.canBuy = [moon](const SaleBundleItemData& row) {
        return moon ? Autumn::Record().CanBuyMoonBundle(row) : Autumn::Record().CanBuyRabbitBundle(row);
    };
    // The return type is spelled out because the caller gets the live counter itself. A deduced
    // type would be a plain int32_t copy, and writing to that would not reach the record.
    sale.bought = [moon]() -> int32_t& { return moon ? Autumn::Record().numberBuyMoonBundle : Autumn::Record().numberBuyRabbitBundle; };
    sale.buy = [moon](const SaleBundleItemData* row, ShopService::ItemsCallback done) {
        if (moon) ShopService::Instance().BuyAutumnFestivalMoonBundle(row, std::move(done));
        else ShopService::Instance().BuyAutumnFestivalRabbitBundle(row, std::move(done));
    };
    sale.save = [] { Autumn::Record().AddStackSaveData(); };
    return sale;
}

const char* const kLanternLit = "UI/Autumn/lantern_lit";
const char* const kLanternUnlit = "UI/Autumn/lantern_unlit";

// The number of lanterns to draw, from row 0 of the exchange table. A missing row or a negative
// number gives 0 and so a page without lanterns; 7 stays 7, and 12 is cut to the MAX_LANTERNS
// limit of 10.
int LanternCycle() {
    auto exchange = Seasonal::Row<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_EXCHANGE_DATA, 0);
    return exchange ? std::clamp(exchange->DayNumberReceive(), 0, AutumnFestivalMidContent::MAX_LANTERNS) : 0;
}

} // namespace

// ---- bundles ----

AutumnFestivalRabbitContent* AutumnFestivalRabbitContent::Create(engine::Object* content) {
    return CreateAs<AutumnFestivalRabbitContent>(content, BundleSale(false));
}

AutumnFestivalMoonContent* AutumnFestivalMoonContent::Create(engine::Object* content) {
    return CreateAs<AutumnFestivalMoonContent>(content, BundleSale(true));
}

// ---- lanterns ----

AutumnFestivalMidContent* AutumnFestivalMidContent::Create(engine::Object* content) {
    auto* t = content->AddComponent<AutumnFestivalMidContent>();
    engine::Ref<AutumnFestivalMidContent> self(t);
    // The count is fixed here: ShowLanterns and LightLantern take the size of the lantern list as
    // the cycle length, so a changed table shows in the lanterns only when the page is built
    // again.
    const int n = LanternCycle();
    engine::Object* holder = ScreenWidgets::Panel(content, "Lanterns", {420, 400}, {-95, 0}, {0.16f, 0.1f, 0.2f, 1});
    // Two rows of lanterns at most, centred in the panel.
    const int perRow = n > 5 ? (n + 1) / 2 : n;
    // With 7 lanterns perRow is 4, so row 0 holds 4 and row 1 the other 3; up to 5 lanterns stay
    // in one row. The max with 1 inside keeps the divisor above zero.
    for (int i = 0; i < n; ++i) {
        const int row = i / std::max(perRow, 1), col = i % std::max(perRow, 1);
        const int inRow = std::min(perRow, n - row * perRow);
        // Each row is centred on its own count, so a shorter second row is centred too: 4 lanterns
        // stand at -120, -40, 40 and 120, and 3 at -80, 0 and 80.
        const float x = 80.0f * (float(col) - 0.5f * float(inRow - 1));
        // Two rows stand at 80 and -90; a single row stays on the middle line.
        const float y = n > perRow ? 80.0f - 170.0f * float(row) : 0.0f;
        engine::ui::Image* img = ScreenWidgets::Image(holder, "Lantern" + std::to_string(i), {96, 96}, {x, y}, {1, 1, 1, 1});
        img->SetPreserveAspect(true);
        img->SetSprite(kLanternUnlit);
        t->lanterns.emplace_back(img);
    }
    t->lightButton = EventButtons::StateButton(content, "BtnLight", {240, 64}, {-95, -262}, [self] {
        if (auto* s = self.Get()) s->LightLantern();
    });
    engine::Object* side = ScreenWidgets::Panel(content, "Cycle", {420, 420}, {355, -40}, {0.16f, 0.12f, 0.1f, 1});
    t->cycleLb = ScreenWidgets::Label(side, "CycleLb", "", {400, 36}, {0, 175}, 24);
    ScreenWidgets::Label(side, "PriceName", Text("event/light"), {160, 30}, {-110, 128}, 20);
    t->priceItemUI = ItemViewUI::Create(side, "PriceItemUI", {150, 48}, {60, 128});
    t->priceItemUI->SetCanClick(false);
    engine::Object* list = ScreenWidgets::Stretch(side, "CycleGifts");
    engine::ui::RectTransform::Of(list)->SetAnchoredPosition({0, 30});
    auto* gifts = list->AddComponent<ListItemViewUI>();
    gifts->itemSize = {96, 96};
    gifts->spacing = 106;
    t->cycleGiftsUI = gifts;
    t->countLb = ScreenWidgets::Label(side, "CountLb", "", {400, 34}, {0, -70}, 22);
    auto* bonus = ScreenWidgets::Button(side, "BtnBonus", Text("event/autumn_bonus_title"), {240, 60}, {0, -150}, {0.7f, 0.4f, 0.15f, 1});
    t->bonusBadge = ScreenWidgets::Image(bonus->gameObject(), "Badge", {22, 22}, {110, 24}, {0.95f, 0.2f, 0.2f, 1})->gameObject();
    // The bonus panel over the tab, hidden until its button opens it.
    engine::Object* panel = ScreenWidgets::Panel(content, "BonusPanel", {900, 500}, {135, -40}, {0.13f, 0.1f, 0.12f, 1});
    ScreenWidgets::Label(panel, "Title", Text("event/autumn_bonus_title"), {600, 44}, {0, 200}, 28);
    for (int i = 0; i < BONUS_VIEWS; ++i)
        t->bonusUI.emplace_back(AutumnFestivalBonusItemUI::Create(panel, "Bonus" + std::to_string(i), {190, 260},
                                                                  {-315.0f + 210.0f * float(i), -10}));
    auto* close = ScreenWidgets::Button(panel, "BtnClose", Text("button/btnclose"), {180, 54}, {0, -205}, {0.5f, 0.2f, 0.2f, 1});
    engine::Ref<engine::Object> panelRef(panel);
    // One handler serves both buttons by flipping the panel's own active state, so there is no
    // separate open flag to keep in step with HideBonusPanel.
    auto toggle = [panelRef] {
        if (auto* p = panelRef.Get()) p->SetActive(!p->activeSelf());
    };
    bonus->onClick().AddListener(toggle);
    close->onClick().AddListener(toggle);
    panel->SetActive(false);
    t->bonusPanel = panel;
    return t;
}

// The counter is taken within the current cycle: with 5 lanterns a counter of 7 lights 2, and a
// counter of 5 lights none, the same as one reset to 0. An empty list gives 0 without dividing.
void AutumnFestivalMidContent::ShowLanterns() {
    const int n = int(lanterns.size());
    const int lit = n > 0 ? Autumn::Record().indexLanternOpened % n : 0;
    for (int i = 0; i < n; ++i) {
        engine::ui::Image* img = lanterns[size_t(i)].Get();
        // The lantern that is fading in is left alone, since setting its colour here would
        // overwrite the alpha the tween is changing.
        if (!img || i == animating) continue;
        img->SetSprite(i < lit ? kLanternLit : kLanternUnlit);
        img->SetColor(i < lit ? engine::Color{1, 1, 1, 1} : engine::Color{0.55f, 0.55f, 0.6f, 1});
    }
}

void AutumnFestivalMidContent::LightLantern() {
    // Read before Light, which moves the counter. With 4 of 5 lanterns lit, 4 is the index of the
    // one to fade in, and after the call that number is no longer in the record.
    const int before = Autumn::Record().indexLanternOpened;
    LocalData::GiftList gifts;
    // On false nothing on the page is touched. On true the price is already spent and the list
    // holds the cycle's reward, if the lighting completed one.
    if (!Autumn::Light(&gifts)) return;
    const int n = int(lanterns.size());
    // The clamp keeps a counter beyond the cycle on a lantern that exists: 7 with 5 lanterns picks
    // the last one, index 4.
    engine::ui::Image* img = n > 0 ? lanterns[size_t(std::clamp(before, 0, n - 1))].Get() : nullptr;
    // With no lantern to animate there is no fade to wait for, so the gifts are shown at once.
    if (!img) {
        Seasonal::ShowGifts(gifts);
        return;
    }
    const int light = std::clamp(before, 0, n - 1);
    // An earlier fade on this image has to end before animating is set. Its OnKill clears
    // animating when the index matches, and after the assignment it could wipe out the mark of the
    // new fade.
    engine::Tweens::Kill(static_cast<const engine::Tracked*>(img));
    animating = light;
    img->SetSprite(kLanternLit);
    // White removes the grey tint of an unlit lantern, and alpha 0 gives the fade to 1 its
    // starting point.
    img->SetColor({1, 1, 1, 0});
    engine::Ref<AutumnFestivalMidContent> self(this);
    // The gifts are copied because the local list is gone when the fade ends. They are shown even
    // if the page no longer exists; only the redraw needs the page.
    auto done = [self, gifts, light] {
        if (auto* s = self.Get()) {
            // Another lantern may have started to fade in the meantime, and the index check leaves
            // its mark in place. Clearing comes before ShowLanterns so that this lantern is
            // redrawn too; it goes dark again when it completed the cycle.
            if (s->animating == light) s->animating = -1;
            s->ShowLanterns();
        }
        Seasonal::ShowGifts(gifts);
    };
    engine::TweenFor::Fade(img, 1.0f, TIME_LIGHT_LANTERN)
        .OnComplete(done)
        // A window closed during the effect: the lighting was paid already.
        .OnKill([self, light] {
            // Without this a killed fade would leave its index in animating, and ShowLanterns
            // would go on skipping that lantern.
            if (auto* s = self.Get(); s && s->animating == light) s->animating = -1;
        });
}

// Acts on the row and the flag that the last LoadData put in the cell, so a tap does what the cell
// shows. A cell without a row is ignored.
void AutumnFestivalMidContent::TapBonus(AutumnFestivalBonusItemUI& view) {
    if (!view.data) return;
    if (!view.canReceive) {
        // Not yet: what it will pay.
        Seasonal::ShowGifts(view.data->GetRawGiftsItemsData(false));
        return;
    }
    // The gifts are shown from the callback, not after the call, because a reward with a choice is
    // known only once the player has picked.
    Autumn::ClaimBonus(view.data->Id(), [](const LocalData::GiftList& gifts) { Seasonal::ShowGifts(gifts); });
}

void AutumnFestivalMidContent::HideBonusPanel() {
    if (auto* p = bonusPanel.Get()) p->SetActive(false);
}

// Can be called again whenever the record changes, since it sets the widgets from current values.
// Without an exchange row the price and the cycle's gifts are left untouched, while the rest is
// still filled.
void AutumnFestivalMidContent::LoadData() {
    ShowLanterns();
    AutumnFestivalData& r = Autumn::Record();
    auto exchange = Seasonal::Row<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_EXCHANGE_DATA, 0);
    // 0 stands for a missing row. The label below then gets 0 and 0 instead of a remainder by
    // zero; a cycle of 5 with a counter of 3 gives 3 and 5.
    const int cycle = exchange ? exchange->DayNumberReceive() : 0;
    if (auto* b = lightButton.Get()) b->SetData(r.CanExchangeLantern(), false, Text("event/light"), Text("event/light"), false);
    if (auto* l = cycleLb.Get())
        l->SetText(LocalizeUtils::GetFormattedText("event/autumn_lights", cycle > 0 ? r.indexLanternOpened % cycle : 0, cycle));
    if (auto* p = priceItemUI.Get(); p && exchange) {
        const LocalData::GiftItem price = exchange->GetSpentItem();
        p->SyncData(std::any(Data::BaseItem(price.Id, price.Quantity, price.Type)), ItemViewType::BASE_IMAGE_QUANTITY_MINI, {});
    }
    if (auto* g = cycleGiftsUI.Get(); g && exchange) {
        const LocalData::GiftList gifts = exchange->GetRawGiftsItemsData(false);
        std::vector<std::any> items(gifts.begin(), gifts.end());
        g->SetData(&items, {});
    }
    if (auto* c = countLb.Get()) c->SetText(Text("event/count_name") + ": " + std::to_string(r.numberLanternOpened));
    if (auto* b = bonusBadge.Get()) b->SetActive(r.CanReceiveBonus());
    auto bonus = Seasonal::Rows<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_BONUS_DATA);
    engine::Ref<AutumnFestivalMidContent> self(this);
    // The loop goes over the cells and not the rows, so a cell left without a row is cleared and
    // hidden instead of keeping an old one.
    for (size_t i = 0; i < bonusUI.size(); ++i) {
        AutumnFestivalBonusItemUI* v = bonusUI[i].Get();
        if (!v) continue;
        // A bonus row whose id differs from its position is not shown.
        if (i >= bonus.size() || !bonus[i] || bonus[i]->Id() != int(i)) {
            v->SetData(nullptr, false, false, {});
            continue;
        }
        v->SetData(bonus[i], r.CanReceiveBonus(*bonus[i]), r.IsReceivedBonus(bonus[i]->Id()), [self](AutumnFestivalBonusItemUI& view) {
            if (auto* s = self.Get()) s->TapBonus(view);
        });
    }
}

// ---- shop ----

AutumnFestivalShopContent* AutumnFestivalShopContent::Create(engine::Object* content) {
    auto* c = content->AddComponent<AutumnFestivalShopContent>();
    for (int i = 0; i < VIEWS; ++i) {
        // Eight views make two lines of four: the columns stand at -198, 24, 246 and 468, the
        // lines at 100 and -168.
        const int row = i / 4, col = i % 4;
        c->listItemUI.emplace_back(AutumnFestivalShopItemUI::Create(content, "ShopItem" + std::to_string(i), {205, 250},
                                                                    {135.0f + 222.0f * (float(col) - 1.5f), 100.0f - 268.0f * float(row)}));
    }
    return c;
}

void AutumnFestivalShopContent::LoadData() {
    AutumnFestivalData& r = Autumn::Record();
    auto rows = Seasonal::Rows<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_SHOP_DATA);
    engine::Ref<AutumnFestivalShopContent> self(this);
    for (size_t i = 0; i < listItemUI.size(); ++i) {
        AutumnFestivalShopItemUI* v = listItemUI[i].Get();
        if (!v) continue;
        if (i >= rows.size() || !rows[i]) {
            v->SetData(nullptr, 0, false, false, {});
            continue;
        }
        const SaleBundleItemData& row = *rows[i];
        const bool can = r.CanReceiveFreeShop(row);
        const bool received = r.IsReceivedFreeInShop(row);
        // Only a free row that cannot be taken now gets a countdown. Paid rows and claimable free
        // rows pass 0, which the cell also reads when it decides on the claimed mark.
        const int64_t countdown = AutumnFestivalData::IsFree(row) && !can ? r.GetTimeRemainReceiveFree() : 0;
        v->SetData(rows[i], countdown, can, received, [self](const SaleBundleItemData& tapped) {
            if (auto* s = self.Get()) s->TapShopRow(tapped);
        });
    }
}

// A free row has to be claimable now, a row without a product id is settled by TakeShopRow, and a
// row with one is bought through the shop service.
void AutumnFestivalShopContent::TapShopRow(const SaleBundleItemData& tapped) {
    // The row as the table holds it now (the view keeps its own copy).
    auto row = Seasonal::RowById<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_SHOP_DATA, tapped.Id());
    if (!row) return;
    AutumnFestivalData& rec = Autumn::Record();
    // The cell's state dates from the last LoadData, so the record is asked again before anything
    // is given.
    if (AutumnFestivalData::IsFree(*row) && !rec.CanReceiveFreeShop(*row)) return;
    if (row->productID().empty()) {
        Autumn::TakeShopRow(*row, [](const LocalData::GiftList& gifts) {
            Seasonal::ShowGifts(gifts);
            Seasonal::Post(3);
        });
        return;
    }
    // The callback keeps only the id, which is enough to count the purchase when the store
    // answers.
    const int id = row->Id();
    ShopService::Instance().BuyAutumnFestivalShop(row.get(), [id](bool ok, const LocalData::GiftList& gifts) {
        if (!ok) return;
        // The count goes up before AddStackSaveData and Commit, so the saved record includes the
        // purchase by the time the gifts are shown. A failed purchase returns above and counts
        // nothing.
        Autumn::Record().SetReceivedBundle(id);
        Autumn::Record().AddStackSaveData();
        Seasonal::Commit();
        Seasonal::ShowGifts(gifts);
        Seasonal::Post(3);
    });
}

namespace AutumnFestivalScreens {

void Register() {
    SeasonalWindowDef w{"AutumnFestivalScene", "event/autumn_title", {}};
    SeasonalTab rabbit = MakeTab(21, "event/tab_autumn_rabbit", nullptr, Open, Remain);
    rabbit.info = Seasonal::TextOf("event/autumn_festival_rule");
    UseContent<AutumnFestivalRabbitContent>(rabbit);
    rabbit.onShow = [] {
        AutumnFestivalData& r = Autumn::Record();
        r.FirstOpened = true;
        // The rules pop up by themselves once: the flag is set and handed to the save before the
        // popup opens, and later visits find it at 1 and skip the block.
        if (r.firstOpenedRule == 0) {
            r.firstOpenedRule = 1;
            r.AddStackSaveData();
            PopUpUtils::ShowNotifyRequireLargePopup(Text("popup/title_require"), Text("event/autumn_festival_rule"));
        }
    };
    w.tabs.push_back(rabbit);
    // The copy brings along the rules text, the open check and the remaining time. Type, name and
    // content must be replaced and onShow cleared, or this tab would build the rabbit page and run
    // the rabbit tab's first-visit step.
    SeasonalTab moon = rabbit;
    moon.eventType = 22;
    moon.nameKey = "event/tab_autumn_moon";
    UseContent<AutumnFestivalMoonContent>(moon);
    moon.onShow = nullptr;
    w.tabs.push_back(moon);
    // The balance in the text is read at each call, so it follows the record. The last predicate
    // holds when a lantern can be lit or a bonus can be claimed; either one is enough.
    SeasonalTab lantern = MakeTab(
        23, "event/tab_autumn_lantern",
        [] { return LocalizeUtils::GetFormattedText("event/autumn_lantern_balance", Autumn::Record().lantern); },
        Open, Remain, [] { return Autumn::Record().CanExchangeLantern() || Autumn::Record().CanReceiveBonus(); });
    lantern.info = Seasonal::TextOf("event/autumn_festival_rule");
    UseContent<AutumnFestivalMidContent>(lantern);
    w.tabs.push_back(lantern);
    SeasonalTab shop = MakeTab(
        24, "event/tab_autumn_shop",
        [] { return LocalizeUtils::GetFormattedText("event/autumn_mooncake_balance", Autumn::Record().mooncacke); },
        Open, Remain, [] { return Autumn::Record().CanReceiveFreeShop(); });
    shop.info = Seasonal::TextOf("event/autumn_festival_mid_rule");
    UseContent<AutumnFestivalShopContent>(shop);
    w.tabs.push_back(shop);
    // The definition is moved away here, so every tab has to be in the list before this call.
    SeasonalScene::Register(std::move(w));
}

} // namespace AutumnFestivalScreens
