/*
 * Runs the rune summon tab of the shop: two paid offers, a single and a multi summon, with free
 * and video variants, plus the drop rate popup. A tap on a cell passes the shield and time checks,
 * then Gate and Choose, which takes payment through ShopService and calls Summon. Summon stores
 * the drawn runes in ShopData as a pending result and commits them with the price; they reach the
 * bag only when Claim runs or a later Summon finds them still pending. Reveal then plays the chest
 * animation, whose event fills the rune views and whose completion shows the buttons. The view
 * list gifts is a copy for display, while ShopData's pending list decides what is granted.
 */
#include "meta/shop/store/ContentRune.h"

#include <algorithm>
#include <cmath>

#include "data/hub/BaseData.h"
#include "data/hub/PathImageUtils.h"
#include "data/runes/RuneSummonData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/core/Resources.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"
#include "meta/shop/vip/VipService.h"
#include "state/framework/SaveAtOnce.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/records/NotificationConfig.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

using engine::Object;
using Shop::RuneOpenType;

namespace {
std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }
// Highest star value, taken from LockScene when it exists and 5 otherwise. Star bars divide by
// this value plus one, and the drop rate popup builds this many rows.
int MaxStar() { return LockScene::Instance ? LockScene::Instance->LimitMaxStarRune : 5; }
// Looks up a summon offer by id: 0 is the single offer and 1 the multi offer, the same order as
// the cells in Items. Gives null while the table is not loaded, so callers test the result before
// using it.
std::shared_ptr<RuneSummomItemData> Row(int id) {
    if (!BaseData::Instance().HasLocalData(LocalDataType::RuneSummon)) return nullptr;
    return BaseData::Instance().GetLocalData<RuneSummomItemData>(LocalDataType::RuneSummon, id);
}
int64_t Now() { return TimeManager::Instance().NowInSeconds(); }
// The cloud backup is an optional hook; with none installed the call does nothing.
void Backup(const std::string& reason) {
    if (auto& f = StateServices::Hooks().autoSaveToCloud) f(reason);
}
// The dispatcher drops a post without a sender: the dispatcher itself stands as the sender.
void Post(EventID id, const std::any& p) {
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), id, p);
}
} // namespace

// ---- result view ----

Shop::RuneItemUI* Shop::RuneItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position, float size) {
    Object* o = ScreenWidgets::Stretch(parent, name);
    o->SetLocalPosition({position.x, position.y, 0});
    auto* ui = o->AddComponent<RuneItemUI>();
    auto* bg = ScreenWidgets::Image(o, "ImgBg", {size, size}, {0, 0}, {1, 1, 1, 1});
    bg->SetRaycastTarget(false);
    ui->imgBg = bg;
    auto* img = ScreenWidgets::Image(o, "Img", {size * 0.7f, size * 0.7f}, {0, 4}, {1, 1, 1, 1});
    img->SetPreserveAspect(true);
    img->SetRaycastTarget(false);
    ui->img = img;
    auto* star = ScreenWidgets::Image(o, "ImgStar", {size, size * 0.14f}, {0, -size * 0.45f}, {1.0f, 0.82f, 0.2f, 1});
    star->SetType(engine::ui::ImageType::Filled);
    star->SetFillMethod(engine::FillMethod::Horizontal);
    star->SetFillOrigin(0);
    star->SetRaycastTarget(false);
    ui->imgStar = star;
    return ui;
}

// Shows one rune, or hides the background and icon and empties the star bar when r is null.
void Shop::RuneItemUI::SetData(const Data::RuneItem* r) {
    if (auto* bg = imgBg.Get()) {
        bg->gameObject()->SetActive(r != nullptr);
        if (r) bg->SetSprite(PathUtils::RuneBg(r->Star));
    }
    if (auto* i = img.Get()) {
        i->gameObject()->SetActive(r != nullptr);
        if (r) i->SetSprite(PathUtils::RuneIcon(r->Id, r->Star));
    }
    // Star counts from zero, so both sides get one added: with a limit of 5, Star 2 fills 3/6,
    // half of the bar.
    if (auto* s = imgStar.Get()) s->SetFillAmount(r ? float(r->Star + 1) / float(MaxStar() + 1) : 0.0f);
}

// ---- shield ----

void RuneShieldClaim::Init() {
    // Returns the shield to its closed state. Create and OnShown both call it, so a shield left
    // open on an earlier visit cannot go on blocking the cells.
    isOpen = false;
    gameObject()->SetActive(false);
    if (auto* b = bg.Get()) b->SetAlpha(0);
}
void RuneShieldClaim::Show() {
    gameObject()->SetActive(true);
    if (auto* b = bg.Get()) b->SetAlpha(0.8f);
    isOpen = true;
}
void RuneShieldClaim::Hide(bool) {
    isOpen = false;
    if (auto* b = bg.Get()) b->SetAlpha(0);
    gameObject()->SetActive(false);
}
void RuneShieldClaim::ShowButton() {
    if (Object* g = groupButton.Get()) g->SetActive(true);
}
void RuneShieldClaim::HideButton() {
    if (Object* g = groupButton.Get()) g->SetActive(false);
}

// ---- offer cells ----

void RuneShopItemUI::OnClickBtn() {
    // Taps are dropped while a result is on display. The "again" button reaches this same method,
    // which is why OnAgainButtonClick hides the shield before it calls the stored action.
    if (RuneShieldClaim* s = _shield.Get(); s && s->isOpen) return;
    // The callback may run after the cell is gone, so it holds a Ref and tests it. The open type
    // is read when the callback runs, not when the tap happens, so a refresh in between is
    // respected.
    engine::Ref<RuneShopItemUI> self(this);
    TimeManager::Instance().ExecuteIfSyncedTime([self] {
        if (auto* c = self.Get())
            if (c->OnClickOpen) c->OnClickOpen(c->runeOpenType);
    });
}

namespace {
void ShowPrice(RuneShopItemUI& c) {
    if (auto* l = c.priceLb.Get()) l->SetText("   " + FormatUtils::ToString(c.price));
    if (auto* i = c.image.Get()) {
        const auto icon = PathImageUtils::GetIcon(static_cast<ItemType>(c.itemType), 0);
        i->SetSprite(icon ? icon->path : std::string());
    }
}
// Keys when the player holds enough of the key price; the VIP-reduced currency price otherwise.
void KeyOrCrystal(RuneShopItemUI& c, const RuneSummomItemData& row, bool keyAbsolute) {
    auto key = row.ItemChange();
    // The key offer applies only when the row carries a price of kind RuneKeyOpen and the player
    // can pay it. Otherwise control falls through to the currency price below.
    if (key && key->GetItemType() == ItemType::RuneKeyOpen) {
        const Data::BaseItem k(key->Id(), -std::abs(key->Quantity()), key->Type());
        if (BaseUser::Instance().MoneyData().CheckCanBuyItem(&k, false, {}, std::string())) {
            c.runeOpenType = RuneOpenType::Key;
            c.price = float(keyAbsolute ? std::abs(key->Quantity()) : key->Quantity());
            c.itemType = int(ItemType::RuneKeyOpen);
            return;
        }
    }
    c.runeOpenType = RuneOpenType::Crystal;
    c.itemType = row.itemBuyType;
    // This reduced price is for the label. Choose works out the same reduction from the row again
    // and rounds it to a whole quantity before charging, so a change to the formula must be made
    // in both places.
    c.price = VipService::Instance().GetValueBonus(std::abs(row.price()), VipBuffType::ReducePricebuyRuneShop);
}
} // namespace

// Picks the state of the single offer in a fixed order: free if the waiting time is over, then
// keys, then currency. The chosen type is what OnClickBtn later hands to the tab.
void RuneOpenOnceItemUI::SetData(ShopRow row) {
    ShopItemUI::SetData(row);
    runeOpenType = RuneOpenType::None;
    const auto* r = dynamic_cast<const RuneSummomItemData*>(data.get());
    if (!r) return;
    const int64_t t = BaseUser::Instance().ShopData().TimeFreeOpenRune();
    // The stored time is when the next free summon opens, and the comparison is strict: at exactly
    // that second the cell is not yet free and the countdown reads zero.
    const bool free = t < Now();
    if (Object* f = freeButtonGo.Get()) f->SetActive(free);
    if (free) {
        runeOpenType = RuneOpenType::Free;
        price = 0;
        itemType = int(ItemType::Crystal);
    }
    if (auto* l = nameLb.Get()) l->SetText(T("shop/rune_name_0"));
    if (auto* l = detailsLb.Get())
        l->SetText(free ? T("shop/rune_free") : LocalizeUtils::GetFormattedText("shop/rune_free_in", TimeManager::FormatSecondsToHHMMSS(t - Now())));
    // None here means the free branch was not taken; a free summon keeps its type and its price of
    // 0.
    if (runeOpenType == RuneOpenType::None) KeyOrCrystal(*this, *r, true);
    // ShowPrice writes the icon and the number first. The free text has to come after it, or the
    // label would show 0 instead.
    ShowPrice(*this);
    if (free)
        if (auto* l = priceLb.Get()) l->SetText(T("shop/rune_free"));
}

void RuneOpenMultiItemUI::SetData(ShopRow row) {
    ShopItemUI::SetData(row);
    const auto* r = dynamic_cast<const RuneSummomItemData*>(data.get());
    if (!r) return;
    // The name splits the row's quantity into ordinary runes and one special rune: a quantity of
    // 10 passes 9 and 1 to the text.
    if (auto* l = nameLb.Get()) l->SetText(LocalizeUtils::GetFormattedText("shop/rune_name_1", r->Quantity() - 1, 1));
    if (auto* l = detailsLb.Get()) l->SetText(LocalizeUtils::GetFormattedText("shop/rune_details_bonus", 3));
    // The three stars promised here match Summon, which sets the first rune of a multi draw to
    // Star 2, displayed as 2 + 1 = 3. With a limit of 5 the bar fills 3/6. Change the text, this
    // bar and Summon together.
    if (auto* s = starImg.Get()) s->SetFillAmount(3.0f / float(MaxStar() + 1));
    if (Object* f = freeButtonGo.Get()) f->SetActive(false);  // no free multi summon
    runeOpenType = RuneOpenType::None;
    KeyOrCrystal(*this, *r, false);
    ShowPrice(*this);
}

// ---- the tab ----

namespace {
// Builds the parts shared by both offers and binds them to the cell component C. The click goes
// through a Ref, so a tap that arrives after the cell is destroyed does nothing.
template <class C>
C* OfferCell(Object* parent, const std::string& name, engine::Vec2 position, const std::string& chest) {
    Object* cell = ScreenWidgets::Panel(parent, name, {420, 430}, position, {0.22f, 0.18f, 0.14f, 0.97f});
    auto* ui = cell->AddComponent<C>();
    ui->nameLb = ScreenWidgets::Label(cell, "NameLb", "", {400, 50}, {0, 180}, 28);
    auto* pic = ScreenWidgets::Image(cell, "Chest", {200, 200}, {0, 40}, {1, 1, 1, 1});
    pic->SetSprite(chest);
    pic->SetPreserveAspect(true);
    ui->detailsLb = ScreenWidgets::Label(cell, "DetailsLb", "", {400, 40}, {0, -90}, 22);
    auto* star = ScreenWidgets::Image(cell, "StarImg", {180, 16}, {0, -120}, {1.0f, 0.82f, 0.2f, 1});
    star->SetType(engine::ui::ImageType::Filled);
    star->SetFillMethod(engine::FillMethod::Horizontal);
    ui->starImg = star;
    auto* b = ScreenWidgets::Button(cell, "BtnOpen", "", {240, 60}, {0, -175}, {0.2f, 0.55f, 0.3f, 1});
    ui->priceLb = ScreenWidgets::LabelOf(b->gameObject());
    auto* icon = ScreenWidgets::Image(b->gameObject(), "PriceIcon", {40, 40}, {-80, 0}, {1, 1, 1, 1});
    icon->SetPreserveAspect(true);
    ui->image = icon;
    ui->freeButtonGo = ScreenWidgets::Image(b->gameObject(), "Free", {20, 20}, {110, 24}, {0.95f, 0.2f, 0.2f, 1})->gameObject();
    engine::Ref<C> ref(ui);
    b->onClick().AddListener([ref] {
        if (auto* c = ref.Get()) c->OnClickBtn();
    });
    return ui;
}
} // namespace

// Builds the whole tab in code: cells, notice switch, result shield and buttons. Listeners capture
// a Ref to the tab rather than a raw pointer, because they may outlive it.
ContentRune* ContentRune::Create(Object* o) {
    auto* c = o->AddComponent<ContentRune>();
    c->ContentGo = ScreenWidgets::Stretch(o, "ContentGo");
    Object* go = c->ContentGo.Get();
    auto* once = OfferCell<RuneOpenOnceItemUI>(go, "Cell0", {-230, 10}, "Shop/shop_image_3");
    auto* multi = OfferCell<RuneOpenMultiItemUI>(go, "Cell1", {230, 10}, "Shop/shop_image_4");
    // The single summon promises no minimum star, so its star bar is hidden.
    if (auto* s = once->starImg.Get()) s->gameObject()->SetActive(false);
    // The order is relied on elsewhere: index 0 is the single offer and 1 the multi offer in
    // SetData, Reveal and the row ids of Choose.
    c->Items = {once, multi};
    engine::Ref<ContentRune> self(c);
    auto* rates = ScreenWidgets::Button(o, "BtnDropRate", T("shop/rune_type_drop_rates"), {220, 50}, {-480, -250});
    rates->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnRuneDropRateButtonClick();
    });
    // The free-summon notice switch.
    Object* box = ScreenWidgets::Panel(o, "CheckboxShowNotice", {36, 36}, {260, -250}, {0.1f, 0.08f, 0.06f, 1});
    auto* toggle = box->AddComponent<engine::ui::Toggle>();
    auto* tick = ScreenWidgets::Image(box, "Tick", {24, 24}, {0, 0}, {0.3f, 0.85f, 0.3f, 1});
    toggle->SetGraphic(tick);
    ScreenWidgets::Label(o, "NoticeLb", T("shop/rune_free_notice"), {360, 36}, {460, -250}, 20);
    toggle->onValueChanged().AddListener([self](bool) {
        if (auto* s = self.Get()) s->UpdateStateCheckBox();
    });
    c->checkboxShowNotice = toggle;
    // The result: a shield over the tab, the chest, the runes and the choices.
    Object* sh = ScreenWidgets::Stretch(o, "Shield");
    auto* bg = ScreenWidgets::Image(sh, "Bg", {1260, 600}, {0, -10}, {0, 0, 0, 0.8f});
    auto* shield = sh->AddComponent<RuneShieldClaim>();
    shield->bg = bg;
    c->shield = shield;
    // Both cells get the shield so that OnClickBtn can refuse taps while it is open.
    for (auto* cell : {static_cast<RuneShopItemUI*>(once), static_cast<RuneShopItemUI*>(multi)}) cell->_shield = shield;
    auto* chest = ScreenWidgets::Image(sh, "Chest", {220, 220}, {0, 120}, {1, 1, 1, 1});
    chest->SetPreserveAspect(true);
    c->chestImg = chest;
    // The chest opens through its skeletal animation; its first event shows the runes.
    auto* anim = chest->gameObject()->AddComponent<engine::SkeletonAnimation>();
    anim->SetSkeletonData(ContentRune::CHEST_SKELETON);
    // Stays disabled until Reveal starts it; Update copies the animation's picture to the chest
    // only while it is enabled.
    anim->SetEnabled(false);
    c->skeletonGrapphic = anim;
    c->rune = Shop::RuneItemUI::Create(sh, "Rune", {0, -20}, 150);
    Object* runesGo = ScreenWidgets::Stretch(sh, "Runes");
    c->runesGo = runesGo;
    // Ten views in two rows of five: index 0 sits at x -440 and index 4 at 440, both at y 40, and
    // index 5 starts the lower row at x -440, y -110. ShowResult hides the views beyond the drawn
    // count, and a longer result would show its first ten.
    for (int i = 0; i < 10; ++i)
        c->runes.emplace_back(Shop::RuneItemUI::Create(runesGo, "Rune" + std::to_string(i),
                                                       {-440.0f + 220.0f * float(i % 5), i < 5 ? 40.0f : -110.0f}, 120));
    Object* options = ScreenWidgets::Stretch(sh, "Options");
    c->_claimPopupOptions = options;
    auto* claim = ScreenWidgets::Button(options, "BtnClaim", T("button/btnclaim"), {220, 60}, {-130, -230});
    claim->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClaimButtonClick();
    });
    auto* again = ScreenWidgets::Button(options, "BtnAgain", T("shop/rune_again"), {220, 60}, {130, -230}, {0.2f, 0.55f, 0.3f, 1});
    c->_textLabelAgain = ScreenWidgets::Label(again->gameObject(), "Price", "", {120, 30}, {40, -44}, 20);
    auto* fee = ScreenWidgets::Image(again->gameObject(), "Fee", {30, 30}, {-40, -44}, {1, 1, 1, 1});
    fee->SetPreserveAspect(true);
    c->_imgFeeAgain = fee;
    again->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnAgainButtonClick();
    });
    // Watch a video to throw the result away and summon the same offer again for nothing.
    auto* retry = ScreenWidgets::Button(options, "BtnRetry", T("shop/rune_retry"), {220, 60}, {390, -230},
                                        {0.85f, 0.55f, 0.15f, 1});
    retry->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnRetryButtonClick();
    });
    // The single summon for a video, with the day's videos left.
    auto* video = ScreenWidgets::Button(once->gameObject(), "BtnWatchAds", T("button/watch_video"), {240, 50}, {0, -262},
                                        {0.85f, 0.55f, 0.15f, 1});
    c->_textProgress = ScreenWidgets::Label(video->gameObject(), "Progress", "", {100, 30}, {175, 0}, 20);
    video->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnWatchAdsToOpenOneRuneButtonClick();
    });
    c->_watchAdsToOpenOnceRuneButton = video;
    shield->groupButton = options;
    shield->Init();
    return c;
}

// Clears whatever an earlier visit left on screen before it looks for a pending result, because
// Reveal opens the shield that Init closes here.
void ContentRune::OnShown() {
    ContentShopTab::OnShown();
    if (auto* r = rune.Get()) r->gameObject()->SetActive(false);
    if (Object* g = runesGo.Get()) g->SetActive(false);
    if (auto* s = shield.Get()) s->Init();
    if (Object* go = ContentGo.Get()) go->SetActive(true);
    // A result still pending (the tab was left before claiming) is shown again to be claimed.
    if (!BaseUser::Instance().ShopData().OpenRuneReward().empty()) {
        // The view list is refilled from the saved pending list. More than one rune means the
        // result came from the multi offer, so that layout is used.
        gifts = BaseUser::Instance().ShopData().OpenRuneReward();
        Reveal(gifts.size() > 1);
    }
}

// Hands each row to the cell at the same index and installs the click handlers. A null list hides
// the cells.
void ContentRune::SetData(const ShopRows* list) {
    if (!list) {
        for (auto& c : Items)
            if (auto* cell = c.Get()) cell->gameObject()->SetActive(false);
        return;
    }
    engine::Ref<ContentRune> self(this);
    for (size_t i = 0; i < Items.size(); ++i) {
        RuneShopItemUI* cell = Items[i].Get();
        if (!cell) continue;
        // A missing row, or one that is not a ShopItemData, leaves the cell with the data it had;
        // its handler is still installed.
        if (i < list->size() && dynamic_cast<const ShopItemData*>((*list)[i].get())) cell->SetData((*list)[i]);
        cell->OnClickOpen = [self, i](RuneOpenType t) {
            if (auto* s = self.Get()) {
                if (i == 0) s->HandleOnClickOpenOnce(t);
                else s->HandleOnClickOpenMulti(t);
            }
        };
    }
    // Set without notifying, so that loading the saved choice does not run the change listener as
    // if the player had touched the switch.
    if (auto* box = checkboxShowNotice.Get()) box->SetIsOnWithoutNotify(BaseUser::Instance().NotificationConfigData().EnableNotifiRuneChest());
    UpdateVideoCounter();
}

void ContentRune::UpdateStateCheckBox() {
    auto* box = checkboxShowNotice.Get();
    if (!box) return;
    NotificationConfig& config = BaseUser::Instance().NotificationConfigData();
    // Nothing is written when the switch already agrees with the record, which avoids queueing a
    // pointless save.
    if (box->isOn() == config.EnableNotifiRuneChest()) return;
    config.SetEnableNotifiRuneChest(box->isOn());
    config.AddStackSaveData();
}

void ContentRune::ReloadData() {
    ContentShopTab::ReloadData();
    for (auto& c : Items)
        if (auto* cell = c.Get()) cell->ReloadData();
    UpdateVideoCounter();
}

void ContentRune::UpdateVideoCounter() {
    AdsData& ads = AdsManager::Data();
    const int limit = ads.GetLimitAdsInDay(AdsPlacementType::OPEN_ONE_RUNE);
    // Clamped at zero, so a count above the limit still reads sensibly: a limit of 5 with 6
    // watched shows (0/5).
    const int remaining = std::max(0, limit - ads.GetCurrAdsInDay(AdsPlacementType::OPEN_ONE_RUNE));
    if (auto* t = _textProgress.Get()) t->SetText("(" + std::to_string(remaining) + "/" + std::to_string(limit) + ")");
}

void ContentRune::HandleOnClickOpenOnce(RuneOpenType type) { Gate(false, type); }
void ContentRune::HandleOnClickOpenMulti(RuneOpenType type) { Gate(true, type); }

// Goes straight to Choose when the connection and the server time are both good; otherwise Choose
// is handed to TimeManager. With no connection hook installed the game counts as connected.
void ContentRune::Gate(bool multi, RuneOpenType type) {
    auto& connected = StateServices::Hooks().isConnect;
    if ((!connected || connected()) && TimeManager::Instance().IsSyncedTimeWithServer()) {
        Choose(multi, type);
        return;
    }
    engine::Ref<ContentRune> self(this);
    TimeManager::Instance().ExecuteIfSyncedTime([self, multi, type] {
        if (auto* s = self.Get()) s->Choose(multi, type);
    });
}

// Checks the bag, takes payment according to the open type, then draws and reveals. A free type on
// the multi offer, or None, matches no branch and ends without drawing.
void ContentRune::Choose(bool multi, RuneOpenType type) {
    auto row = Row(multi ? 1 : 0);
    if (!row) return;
    // Room for the full quantity is checked before any payment. When it is lacking, the bag
    // expansion opens instead and the player has to tap again.
    if (!RuneUtils::CheckInventoryLimit(row->Quantity())) {
        RuneUtils::ExpandRuneBag({}, true, 0);
        return;
    }
    Money& money = BaseUser::Instance().MoneyData();
    std::vector<Data::RuneItem> drawn;
    if (type == RuneOpenType::Free && !multi) {
        drawn = SummonFree();
    } else if (type == RuneOpenType::Crystal) {
        RewardItemData s = row->SummonSpent();
        const float reduced = VipService::Instance().GetValueBonus(std::abs(row->price()), VipBuffType::ReducePricebuyRuneShop);
        // The id and kind come from the row's spend entry, while the quantity is the VIP-reduced
        // price as a positive whole number. Summon negates it when it is taken.
        const Data::BaseItem spent(s.Id(), VipService::RoundHalfEven(reduced), s.Type());
        if (!money.CheckCanBuyItem(&spent, true, {}, multi ? "rune_summon_multi" : "rune_summon_one")) return;
        // BuyRune has to call back before it returns: ok is a local captured by reference and read
        // on the line after the call. An answer that came later would be missed and would write to
        // a dead variable.
        bool ok = false;
        const RewardItemData price(spent.Id, spent.Quantity, spent.Type);
        ShopService::Instance().BuyRune(multi ? "RuneMultiCrystal" : "RuneOnceGem", &price, [&ok](bool b) { ok = b; });
        if (ok) drawn = Summon(multi, &spent);
    } else if (type == RuneOpenType::Key) {
        auto key = row->ItemChange();
        if (!key || key->GetItemType() != ItemType::RuneKeyOpen) {
            PopUpUtils::ShowNotifyError();
            return;
        }
        const Data::BaseItem spent(key->Id(), std::abs(key->Quantity()), key->Type());
        // The balance is tested again here, since the keys may have changed after the cell chose
        // the key offer.
        if (!money.CheckCanBuyItem(&spent, false, {}, std::string())) {
            PopUpUtils::ShowNotifyError();
            return;
        }
        bool ok = false;
        ShopService::Instance().BuyRune(multi ? "RuneMultiKey" : "RuneOnceKey", &*key, [&ok](bool b) { ok = b; });
        if (ok) drawn = Summon(multi, &spent);
    } else {
        return;
    }
    // An empty list covers every refusal: a purchase not confirmed, a free summon not yet due, or
    // a draw that gave nothing. The screen then stays as it was.
    if (drawn.empty()) return;
    isWatchVideo = false;
    gifts = drawn;
    // Must follow the draw, because it reads the size of the pending list that Summon has just
    // stored.
    UpdateAnalysticParams();
    Reveal(multi);
    // Runs after Reveal, which has just set the "again" action and label that this call may
    // replace. Here isWatchVideo is false, so it refreshes the counter and shows the fee icon.
    SetAgainForVideo();
}

// Draws the runes, stores them as the pending result and takes the price. A null spent means
// nothing is charged, as for the free, video and retry summons. An empty answer means that nothing
// was stored or charged.
std::vector<Data::RuneItem> ContentRune::Summon(bool multi, const Data::BaseItem* spent) {
    auto row = Row(multi ? 1 : 0);
    if (!row) return {};
    std::vector<Data::RuneItem> runes = RuneUtils::SummonRune(row->Quantity());
    if (runes.empty()) return {};
    // The first rune of a multi draw is set to Star 2, the three stars that the multi cell
    // advertises.
    if (multi) runes.front().Star = 2;
    ShopData& shop = BaseUser::Instance().ShopData();
    // A result still unclaimed goes to the bag first: a new summon never replaces paid-for runes.
    if (!shop.OpenRuneReward().empty()) {
        Log::Info("[Rune] Claim the pending chest before a new summon");
        shop.ClaimOpenRuneChestReward();
    }
    shop._openRuneReward = runes;
    // A spend is the grant of a negative quantity: a price of 100 is added as -100. Taking abs
    // first gives the same result whichever sign the caller used.
    if (spent) RewardUtils::AddData(Data::BaseItem(spent->Id, -std::abs(spent->Quantity), spent->Type), true, "rune_summon", "", false);
    // The pending result and the price: one commit.
    CommitShopPurchase();
    Backup("[Rune] Back up when open rune chest");
    // The events go out after the commit, so listeners find the pending result and the charge
    // already in place. The multi offer posts a fixed count of 10 rather than the number of runes
    // drawn.
    if (!multi) {
        Post(EventID::OPEN_RUNE_CHEST, 1);
        Post(EventID::SUMMON_RUNE, runes);
    } else {
        Post(EventID::SUMMON_RUNE, runes);
        Post(EventID::OPEN_GOLDEN_RUNE, runes);
        Post(EventID::OPEN_RUNE_CHEST, 10);
    }
    return runes;
}

std::vector<Data::RuneItem> ContentRune::SummonFree() {
    ShopData& shop = BaseUser::Instance().ShopData();
    if (!shop.CheckCanFreeOpenRune()) return {};
    // The next free time is set before Summon, so it is already in ShopData when Summon commits
    // the result.
    shop.SetTimeFreeOpenRune(Now() + ShopData::FREE_OPEN_RUNE_SECONDS);
    return Summon(false, nullptr);
}

// Moves the pending runes on to the player and asks for a backup. The claim button, "again" and
// the escape key all lead here, so an empty list has to be harmless.
void ContentRune::Claim() {
    ShopData& shop = BaseUser::Instance().ShopData();
    if (shop.OpenRuneReward().empty()) return;
    shop.ClaimOpenRuneChestReward();
    Backup("[Rune] Back up when claim rune chest");
}

// Starts the result display for runes that are already stored; it grants nothing itself. Leaving
// in the middle of the animation therefore loses nothing, as OnShown finds the pending list again.
void ContentRune::Reveal(bool multi) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayUISound(UI_SOUND::PURCHASE);
    // The cells are refreshed first because the "again" button copies its price text and icon from
    // the cell just below.
    ReloadData();
    RuneShopItemUI* cell = Items.size() > size_t(multi ? 1 : 0) ? Items[multi ? 1 : 0].Get() : nullptr;
    if (cell) {
        engine::Ref<RuneShopItemUI> ref(cell);
        _againOnClick = [ref] {
            if (auto* c = ref.Get()) c->OnClickBtn();
        };
        if (auto* l = _textLabelAgain.Get()) l->SetText(cell->priceLb.Get() ? cell->priceLb.Get()->text() : std::string());
        if (auto* f = _imgFeeAgain.Get(); f && cell->image.Get()) f->SetSprite(cell->image.Get()->sprite());
    }
    if (auto* s = shield.Get()) {
        s->Show();
        // The buttons stay hidden until OnChestOpened, so the player cannot claim or retry while
        // the chest is still opening.
        s->HideButton();
    }
    if (Object* go = ContentGo.Get()) go->SetActive(false);
    if (auto* r = rune.Get()) r->gameObject()->SetActive(false);
    if (Object* g = runesGo.Get()) g->SetActive(false);
    if (Object* o = _claimPopupOptions.Get()) o->SetActive(false);
    if (!multi)
        if (NotificationCenter* n = NotificationCenter::DefaultCenter()) n->PostNotificationBadge(BadgeType::ReceiveKeyOpenRune, 0);
    engine::SkeletonAnimation* anim = skeletonGrapphic.Get();
    const std::string open = multi ? "open_11" : "open_1";
    std::shared_ptr<engine::TrackEntry> entry;
    if (anim && anim->skeletonData()) {
        anim->SetEnabled(true);
        anim->SetSkin(multi ? "hom_vang" : "hom_bac");
        anim->ClearTracks();
        entry = anim->SetAnimation(0, open, false);
    }
    // The entry is null when the skeleton data is absent or the animation could not be started.
    // The fallback passes the event name that ShowResult expects, so the runes are still filled in
    // and the buttons still appear.
    if (!entry) {
        // Without the chest's animation the runes show at once.
        Log::Error("[Rune] The chest has no animation \"" + open + "\"; the runes show at once");
        ShowResult(multi, multi ? "set_data_11" : "set_data_1");
        OnChestOpened();
        return;
    }
    // Each flag lets its callback act once. The first event shows the runes and later events are
    // ignored; CloseChest clears both flags so that a late callback cannot reopen a closed result.
    waitingEvent_ = true;
    waitingComplete_ = true;
    // The closed chest trembles until it springs open.
    if (auto* c = chestImg.Get()) {
        // Tweens from an earlier opening are stopped and the scale reset, otherwise an interrupted
        // shake or punch could leave the chest at the wrong size.
        engine::Tweens::Kill(static_cast<const engine::Tracked*>(c->gameObject()));
        c->gameObject()->SetLocalScale({1, 1});
        engine::Tweens::ShakeScale(c->gameObject(), multi ? 1.0f : 0.7f, {0.12f, 0.12f}, 16);
    }
    engine::Ref<ContentRune> self(this);
    entry->onEvent = [self, multi](engine::TrackEntry&, const engine::SkeletonEvent& e) {
        ContentRune* s = self.Get();
        if (!s || !s->waitingEvent_) return;
        s->waitingEvent_ = false;
        if (auto* c = s->chestImg.Get()) engine::Tweens::PunchScale(c->gameObject(), {0.25f, 0.25f}, 0.4f, 6);
        s->ShowResult(multi, e.name);
    };
    entry->onComplete = [self](engine::TrackEntry&) {
        ContentRune* s = self.Get();
        if (!s || !s->waitingComplete_) return;
        s->waitingComplete_ = false;
        s->OnChestOpened();
    };
    // The idle loop is queued behind the opening animation on the same track, so it takes over
    // when the opening ends.
    anim->AddAnimation(0, multi ? "idle_11" : "idle_1", true, 0);
}

// Chooses the layout from multi, but fills in the runes only when the event has the name for that
// layout: set_data_1 for one rune, set_data_11 for many. Renaming these events in the skeleton
// would leave the views with old data.
void ContentRune::ShowResult(bool multi, const std::string& eventName) {
    if (auto* r = rune.Get()) r->gameObject()->SetActive(!multi);
    if (Object* g = runesGo.Get()) g->SetActive(multi);
    if (!multi && eventName == "set_data_1" && !gifts.empty())
        if (auto* r = rune.Get()) r->SetData(&gifts.front());
    if (multi && eventName == "set_data_11")
        for (size_t i = 0; i < runes.size(); ++i)
            if (auto* v = runes[i].Get()) {
                v->gameObject()->SetActive(i < gifts.size());
                if (i < gifts.size()) v->SetData(&gifts[i]);
            }
}

void ContentRune::OnChestOpened() {
    if (auto* s = shield.Get()) s->ShowButton();
    if (Object* o = _claimPopupOptions.Get()) o->SetActive(true);
}

void ContentRune::CloseChest() {
    // Cleared before the tracks are, so that no callback of the ending animation acts on the
    // closed view.
    waitingEvent_ = waitingComplete_ = false;
    if (engine::SkeletonAnimation* a = skeletonGrapphic.Get()) {
        a->ClearTracks();
        a->SetEnabled(false);
    }
    if (Object* go = ContentGo.Get()) go->SetActive(true);
    if (auto* r = rune.Get()) r->gameObject()->SetActive(false);
    if (Object* g = runesGo.Get()) g->SetActive(false);
    if (Object* o = _claimPopupOptions.Get()) o->SetActive(false);
}

void ContentRune::OnClaimButtonClick() {
    isWatchVideo = false;
    if (auto* s = shield.Get()) s->Hide(false);
    // The grant comes before the refresh, so the reloaded cells reflect the state after the claim.
    Claim();
    gifts.clear();
    CloseChest();
    ReloadData();
}

// Claims the current runes before asking for another summon, so the bag check in Choose sees them
// already claimed. The shield is hidden before the stored action runs, because an open shield
// makes the cell ignore the tap.
void ContentRune::OnAgainButtonClick() {
    Claim();
    gifts.clear();
    CloseChest();
    if (auto* s = shield.Get()) s->Hide(true);
    ReloadData();
    if (_againOnClick) _againOnClick();
}

void ContentRune::OnRetryButtonClick() {
    if (!AdsManager::Instance || BaseUser::Instance().ShopData().OpenRuneReward().empty()) return;
    engine::Ref<ContentRune> self(this);
    AdsManager::Instance->ShowAds(AdsPlacementType(_retryAdsPlacement), [self](bool watched) {
        ContentRune* s = self.Get();
        if (!watched || !s) return;
        ShopData& shop = BaseUser::Instance().ShopData();
        // Checked again after the video, since the result may have been claimed while it played.
        if (shop.OpenRuneReward().empty()) return;
        // The pending count tells which offer to repeat: 1 rune is the single offer, 2 or more the
        // multi offer.
        const bool multi = shop.OpenRuneReward().size() >= 2;
        // The row is tested before the old runes are cleared, so a missing table row leaves the
        // pending result intact.
        if (!Row(multi ? 1 : 0)) return;
        // The unclaimed runes are thrown away; the new draw replaces them in one commit.
        shop._openRuneReward.clear();
        // The list has to be empty at this point: Summon sends any pending runes to the bag first,
        // so the player would keep both the old and the new result.
        std::vector<Data::RuneItem> drawn = Summon(multi, nullptr);
        if (drawn.empty()) return;
        s->gifts = drawn;
        s->UpdateAnalysticParams();
        s->Reveal(multi);
        s->SetAgainForVideo();
    });
}

void ContentRune::OnWatchAdsToOpenOneRuneButtonClick() {
    // The row is looked up before the video starts, so the player does not watch one for an offer
    // that cannot be drawn.
    if (!AdsManager::Instance || !Row(0)) return;
    engine::Ref<ContentRune> self(this);
    AdsManager::Instance->ShowAds(AdsPlacementType::OPEN_ONE_RUNE, [self](bool watched) {
        ContentRune* s = self.Get();
        if (!watched || !s) return;
        std::vector<Data::RuneItem> drawn = Summon(false, nullptr);
        if (drawn.empty()) return;
        // Set before SetAgainForVideo reads it. It stays true through a retry and is reset by a
        // claim or by a summon made through Choose.
        s->isWatchVideo = true;
        s->gifts = drawn;
        s->UpdateAnalysticParams();
        s->Reveal(false);
        s->SetAgainForVideo();
    });
}

void ContentRune::SetAgainForVideo() {
    // The counter is refreshed first because its text is copied to the "again" button at the end
    // of this method.
    UpdateVideoCounter();
    if (auto* f = _imgFeeAgain.Get()) f->gameObject()->SetActive(!isWatchVideo);
    if (!isWatchVideo) return;
    // After a video summon, "again" is another video summon.
    engine::Ref<ContentRune> self(this);
    _againOnClick = [self] {
        if (auto* s = self.Get()) s->OnWatchAdsToOpenOneRuneButtonClick();
    };
    if (auto* l = _textLabelAgain.Get()) l->SetText(_textProgress.Get() ? _textProgress.Get()->text() : std::string());
}

void ContentRune::UpdateAnalysticParams() {
    // Decided by the pending list in ShopData, not by gifts, so call this after Summon and before
    // Claim. OnRetryButtonClick casts the chosen number to AdsPlacementType.
    const bool one = BaseUser::Instance().ShopData().OpenRuneReward().size() == 1;
    _retryAdsPlacement = one ? 7 : 8;
    claimButtonName = one ? "video_claim_onerune" : "video_claim_tenrune";
    retryButtonName = one ? "video_retry_onerune" : "video_retry_tenrune";
}

void ContentRune::OnRuneDropRateButtonClick() {
    if (auto* m = NxSceneManager::Instance()) m->PopUp(RuneDropRateScene::SCENE_NAME);
}

// The sprite is replaced only when the animation has one and it differs from the picture shown,
// which spares a set on every frame. The escape check needs a pending result, so without one the
// key claims nothing.
void ContentRune::Update() {
    // The chest's skeletal view draws into its picture.
    if (engine::SkeletonAnimation* a = skeletonGrapphic.Get(); a && a->enabled())
        if (auto* c = chestImg.Get(); c && !a->currentSprite().empty() && c->sprite() != a->currentSprite())
            c->SetSprite(a->currentSprite());
    // Leaving the tab by the back key still grants a pending result.
    if (engine::Input::GetKeyUp(SDLK_ESCAPE) && !BaseUser::Instance().ShopData().OpenRuneReward().empty()) Claim();
}

// ---- drop rates ----

void RuneDropRateScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {620, 520});
    ScreenWidgets::Label(panel, "Title", T("shop/rune_type_drop_rates"), {560, 50}, {0, 220}, 30);
    _runeTypeDropRatesText = ScreenWidgets::Label(panel, "TypeRates", "", {560, 60}, {0, 160}, 22);
    // One row per star value above the lowest. With a limit of 5 the names take 2 to 6, and the
    // rows run from y 100 down to -100.
    for (int i = 0; i < MaxStar(); ++i) {
        ScreenWidgets::Label(panel, "StarName" + std::to_string(i), LocalizeUtils::GetFormattedText("shop/rune_star_name", i + 2),
                             {240, 40}, {-120, 100.0f - 50 * i}, 22);
        _runeStarDropRatesTexts.emplace_back(
            ScreenWidgets::Label(panel, "StarRate" + std::to_string(i), "", {200, 40}, {150, 100.0f - 50 * i}, 22));
    }
    auto* close = ScreenWidgets::Button(panel, "BtnClose", T("button/btnclose"), {200, 60}, {0, -210});
    close->gameObject()->AddComponent<ButtonExit>();
}

void RuneDropRateScene::OnShow() {
    // Rate()[0] is a fraction and is scaled for display: 0.25 becomes 25. A missing table or an
    // empty list shows 0.
    auto typeRow = BaseData::Instance().HasLocalData(LocalDataType::RUNE_RATE_TYPE_DATA)
                       ? BaseData::Instance().GetLocalData<RuneRateTypeItemData>(LocalDataType::RUNE_RATE_TYPE_DATA, 0)
                       : nullptr;
    if (auto* t = _runeTypeDropRatesText.Get())
        t->SetText(LocalizeUtils::GetFormattedText("shop/rune_type_drop_rates_format",
                                                   FormatUtils::ToString(typeRow && !typeRow->Rate().empty() ? typeRow->Rate()[0] * 100 : 0.0f)));
    // The star rates are read from the single offer's row. Row i shows Rates()[i + 1], so the line
    // named with 2 stars shows index 1. These values are printed as percentages without scaling,
    // and a star with no entry is left blank.
    auto row = Row(0);
    for (size_t i = 0; i < _runeStarDropRatesTexts.size(); ++i)
        if (auto* t = _runeStarDropRatesTexts[i].Get())
            t->SetText(row && i + 1 < row->Rates().size() ? FormatUtils::ToString(row->Rates()[i + 1]) + "%" : std::string());
}
