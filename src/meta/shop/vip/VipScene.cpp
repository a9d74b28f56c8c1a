/*
 * Builds the VIP screen and the small VIP widgets in code, then fills them from the money record
 * and the VIP level table. Awake creates the controls once and keeps handles to them, which are
 * checked before use. LoadUI runs on each show: it reads points and level, creates the cards if
 * their number differs from the table's, sets the texts and the progress bar, and ends in
 * PlaceCards, which lays out the row. A card's index in listUI is its level and its index in list,
 * so the two vectors must stay parallel. LoadUI and Page share scrollPosition.
 */
#include "meta/shop/vip/VipScene.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/shop/vip/Offers.h"
#include "meta/shop/vip/VipService.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }
// Until the lock settings exist, the top level is taken to be 15.
int LimitVip() { return LockScene::Instance ? LockScene::Instance->LimitNumberVip : 15; }
// The premium edition shows the benefit button (the lock settings' IsBuy).
bool PremiumEdition() { return LockScene::Instance && LockScene::Instance->IsBuy; }
// The viewport width, the smallest content width and the page size are all derived from these two
// values. Four cards at a step of 290 give a view of 1160, and a card 270 wide leaves a gap of 20.
constexpr int CARDS_IN_VIEW = 4;
constexpr float CARD_STEP = 290;
} // namespace

std::string VipNumber(float v) { return FormatUtils::ToString(v); }

// ---- small widgets ----

VipInfo* VipInfo::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* o = ScreenWidgets::Panel(parent, name, {150, 56}, position, {0.55f, 0.3f, 0.05f, 1});
    auto* crown = ScreenWidgets::Image(o, "Crown", {44, 44}, {-48, 0}, {1, 1, 1, 1});
    crown->SetSprite("SpentsIcons/vip_point_icon");
    crown->SetPreserveAspect(true);
    auto* v = o->AddComponent<VipInfo>();
    v->VipLb = ScreenWidgets::Label(o, "VipLb", "", {100, 50}, {22, 0}, 26);
    return v;
}

// The handle is assigned only after AddComponent returns, so an OnEnable that runs inside that
// call finds no label and must do nothing.
void VipInfo::LoadUI() {
    if (!VipLb.Get()) return;
    LoadUI(BaseUser::Instance().MoneyData().VipCurrent());
}

// The level is clamped for display, so with a limit of 15 a value of 16 still reads as 15 and a
// negative one as 0.
void VipInfo::LoadUI(float vip) {
    if (auto* l = VipLb.Get()) l->SetText(T("mainmenu/vip_name") + " " + VipNumber(std::clamp(vip, 0.0f, float(LimitVip()))));
}

// The layout follows from the size alone. At 170 x 44 the icon is about 36 wide and centred at x
// -63, in a square as wide as the badge is high. The text is 122 wide and centred at 24, so it
// runs from -37 to the right edge at 85, in font size 22. The lower limits on text width and font
// size keep tiny badges from getting a negative width or an unreadable font.
VipBonusUI* VipBonusUI::Create(Object* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    Object* o = ScreenWidgets::Panel(parent, name, size, position, {0.35f, 0.2f, 0.05f, 0.95f});
    auto* b = o->AddComponent<VipBonusUI>();
    // The crown fills the badge's height at its left end, the points take the rest.
    const float icon = size.y * 0.82f;
    auto* img = ScreenWidgets::Image(o, "BonusImg", {icon, icon}, {-size.x / 2 + size.y / 2, 0}, {1, 1, 1, 1});
    img->SetSprite("SpentsIcons/vip_point_icon");
    img->SetPreserveAspect(true);
    // Neither the icon nor the label takes raycasts, so they don't catch presses meant for what
    // lies under the badge.
    img->SetRaycastTarget(false);
    b->bonusImg = img;
    const float textWidth = std::max(1.0f, size.x - size.y - 4);
    b->bonusLb = ScreenWidgets::Label(o, "BonusLb", "", {textWidth, size.y * 0.9f}, {size.y / 2 + 2, 0},
                                      std::max(10, int(size.y * 0.5f)));
    b->bonusLb->SetRaycastTarget(false);
    return b;
}

VipBonusUI* VipBonusUI::CreateInCorner(Object* cell, const std::string& name, engine::Vec2 cellSize, engine::Vec2 corner,
                                       float margin) {
    // As wide as half the cell (never wider than the badge of a screen), a quarter of its width high.
    const float w = std::min(170.0f, cellSize.x * 0.5f);
    // The height is 0.3 of the width, held between 18 and 44: a width of 170 would give 51 and is
    // cut to 44, a width of 50 would give 15 and is raised to 18.
    const float h = std::min(44.0f, std::max(18.0f, w * 0.3f));
    // The offset runs from the cell's centre to the badge's centre. For a 270 x 380 cell, corner
    // {1, 1} and margin 4, the badge is 135 x 40.5 and sits at {63.5, 165.75}, which leaves 4
    // units to the top and right edges. A corner component of 0 centres the badge on that axis.
    const engine::Vec2 at{corner.x * (cellSize.x / 2 - margin - w / 2), corner.y * (cellSize.y / 2 - margin - h / 2)};
    return Create(cell, name, at, {w, h});
}

// Create leaves vipLb unset, so a badge made there shows only the bonus; the level is written as
// well where a caller has assigned that label.
void VipBonusUI::SetData(const std::string& bonus) {
    if (auto* l = bonusLb.Get()) l->SetText(bonus);
    if (auto* v = vipLb.Get()) v->SetText(T("mainmenu/vip_name") + " " + VipNumber(BaseUser::Instance().MoneyData().VipCurrent()));
}

void VipBonusUI::SetData(float bonus) { SetData(" " + VipNumber(bonus)); }

void VipBuffItemUI::SetData(const std::string& text) {
    if (auto* l = ContentLb.Get()) l->SetText(text);
}

// ---- a level card ----

VipItemUI* VipItemUI::Create(Object* parent, int index) {
    // All cards start at the same point; PlaceCards gives them their place in the row later.
    Object* card = ScreenWidgets::Panel(parent, "Card" + std::to_string(index), {270, 380}, {0, 0}, {0.2f, 0.17f, 0.14f, 0.97f});
    auto* ui = card->AddComponent<VipItemUI>();
    // The card is its own scaling target, so the enlargement of the current level applies to its
    // labels and marks too.
    ui->myTfScale = card;
    ui->contentGo = card;
    auto* title = ScreenWidgets::Label(card, "VipIndexLb", "", {250, 50}, {0, 160}, 30);
    ui->vipIndexLb.emplace_back(title);
    auto* crown = ScreenWidgets::Image(card, "Crown", {56, 56}, {0, 110}, {1, 1, 1, 1});
    crown->SetSprite("SpentsIcons/vip_point_icon");
    crown->SetPreserveAspect(true);
    ui->detailsLb = ScreenWidgets::Label(card, "DetailsLb", "", {250, 200}, {0, -10}, 18);
    ui->buyLb = ScreenWidgets::Label(card, "BuyLb", "", {250, 60}, {0, -150}, 20);
    ui->achievedGo = ScreenWidgets::Image(card, "Achieved", {30, 30}, {110, 165}, {0.3f, 0.85f, 0.3f, 1})->gameObject();
    ui->vipCurrentGo = ScreenWidgets::Image(card, "Current", {250, 8}, {0, 188}, {1.0f, 0.8f, 0.25f, 1})->gameObject();
    return ui;
}

// Maps a bonus kind to its localized sentence. A kind without a case here yields an empty string,
// so a new kind needs both a case and a text key.
std::string VipItemUI::GetText(const VipBuffItemData& bonus) {
    const char* key = nullptr;
    switch (bonus.BuffType()) {
    case VipBuffType::ReduceUpgradeHero: key = "mainmenu/vip_redure_upgrade_hero"; break;
    case VipBuffType::BonusTournamentEnergyNewDay: key = "mainmenu/vip_free_tournament"; break;
    case VipBuffType::BonusCampaignGem: key = "mainmenu/vip_bonnus_gem_campaign"; break;
    case VipBuffType::BonusDailyGiftGem: key = "mainmenu/vip_bonus_gem_dailygift"; break;
    case VipBuffType::BonusDailyGiftCrystal: key = "mainmenu/vip_bonus_crystal_dailygift"; break;
    case VipBuffType::ReduceTimeReviveHero: key = "mainmenu/vip_redure_time_revive_hero"; break;
    case VipBuffType::RedurePriceBuyPowerItem: key = "mainmenu/vip_redure_price_buy_poweritem"; break;
    case VipBuffType::BonusCrystalBuyShop: key = "mainmenu/vip_bonus_crystal_buyshop"; break;
    case VipBuffType::ReducePricebuyRuneShop: key = "mainmenu/vip_reduce_price_buy_rune"; break;
    default: return {};
    }
    const std::string v = VipNumber(bonus.ValuePercent());
    // The same number is passed for both format arguments.
    return LocalizeUtils::GetFormattedText(key, v, v);
}

std::vector<std::string> VipItemUI::GetTexts(const VipItemData& data, int indexCurrent) {
    std::vector<std::string> lines;
    for (const auto& b : data.GetBuffsItem())
        if (b) lines.push_back(GetText(*b));
    // The mine table starts at level 1, so level 3 reads entry 2. Level 0, a level past the
    // table's end and an amount of 0 add no line.
    if (indexCurrent > 0) {
        auto mine = BaseData::Instance().GetAllLocalData<int>(LocalDataType::VipCrystalMine);
        if (mine && indexCurrent - 1 < int(mine->size()) && (*mine)[size_t(indexCurrent - 1)] > 0)
            lines.push_back(LocalizeUtils::GetFormattedText("mainmenu/vip_bonus_crystal_mine", (*mine)[size_t(indexCurrent - 1)]));
    }
    return lines;
}

// Fills the card and picks one of three states by comparing the player's level with the card's. At
// level 3, card 2 is achieved in normal size, card 3 is achieved, highlighted and enlarged, and
// card 4 names the points it needs. Each branch sets both scale and colour, because cards are
// reused between loads and would otherwise keep the look of an earlier level.
void VipItemUI::SetData(const VipItemData* data, float vipCurrent, int indexCurrent) {
    if (!data) return;
    std::string text;
    const auto lines = GetTexts(*data, indexCurrent);
    // Each bonus ends with a line break and each one after the first also starts with one, which
    // puts an empty line between them: "* a", blank, "* b".
    for (size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "* " : "\n* ") + lines[i] + "\n";
    auto* details = detailsLb.Get();
    if (details) details->SetText(text);
    Object* scaled = myTfScale.Get();
    const float index = float(indexCurrent);
    if (vipCurrent > index) {
        if (auto* b = buyLb.Get()) b->SetText(T("mainmenu/vip_achieved"));
        if (scaled) scaled->SetLocalScale({1, 1});
        if (details) details->SetColor(normalColor);
    } else if (vipCurrent == index) {
        if (auto* b = buyLb.Get()) b->SetText(T("mainmenu/vip_achieved"));
        if (details) details->SetColor(currentColor);
        if (scaled) scaled->SetLocalScale({1.1f, 1.1f});
    } else {
        if (auto* b = buyLb.Get()) b->SetText(LocalizeUtils::GetFormattedText("mainmenu/vip_reach_to_unlock", VipNumber(data->VipPoint())));
        if (scaled) scaled->SetLocalScale({1, 1});
        if (details) details->SetColor(normalColor);
    }
    // The achieved mark includes the current level, while the bar along the top belongs to the
    // current level alone.
    if (auto* a = achievedGo.Get()) a->SetActive(vipCurrent >= index);
    if (auto* c = vipCurrentGo.Get()) c->SetActive(vipCurrent == index);
    for (auto& l : vipIndexLb)
        if (auto* t = l.Get()) t->SetText(T("mainmenu/vip_name") + " " + std::to_string(indexCurrent));
}

// ---- the screen ----

float VipScene::FillOf(float current, float target) {
    // A target of 0 or less counts as reached, which also avoids dividing by zero. For example, 50
    // of 200 gives 0.25, and 300 of 200 is held at 1.
    if (target <= 0) return 1;
    return std::clamp(current / target, 0.0f, 1.0f);
}

void VipScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1240, 700});
    // The arrow listeners capture this handle instead of a raw pointer, so a click that arrives
    // after the scene is gone does nothing.
    engine::Ref<VipScene> self(this);
    ScreenWidgets::Label(panel, "Title", T("mainmenu/vip_member_name"), {500, 60}, {0, 310}, 36);
    ScreenWidgets::Label(panel, "TotalSpentTitle", T("mainmenu/vip_total_spent"), {240, 40}, {-470, 250}, 22);
    totalSpentLb = ScreenWidgets::Label(panel, "TotalSpentLb", "", {240, 44}, {-470, 215}, 28);
    vipCurrInfo = VipInfo::Create(panel, "VipCurrInfo", {-300, 230});
    vipNextInfo = VipInfo::Create(panel, "VipNextInfo", {300, 230});
    ScreenWidgets::Panel(panel, "BarBack", {440, 30}, {0, 230}, {0.1f, 0.08f, 0.06f, 1});
    auto* fill = ScreenWidgets::Image(panel, "Fill", {440, 30}, {-220, 230}, {0.95f, 0.65f, 0.15f, 1});
    // LoadUI shows progress by scaling this image horizontally. With the pivot on its left edge,
    // placed at x -220 where the 440 wide back begins, it grows to the right; a centred pivot
    // would make it grow both ways.
    engine::ui::RectTransform::Of(fill->gameObject())->SetPivot({0, 0.5f});
    fill->SetRaycastTarget(false);
    fillAmountImg = fill;
    progressLb = ScreenWidgets::Label(panel, "ProgressLb", "", {440, 30}, {0, 230}, 22);
    chargeLb = ScreenWidgets::Label(panel, "ChargeLb", "", {700, 40}, {0, 185}, 22);
    // The cards of levels 1 and up in a row inside a horizontal scroll view.
    Object* viewport = Object::Create("Scroller", panel);
    engine::ui::RectTransform::Of(viewport)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {CARD_STEP * CARDS_IN_VIEW, 420});
    viewport->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.01f});
    viewport->AddComponent<engine::ui::RectMask2D>();
    auto* sr = viewport->AddComponent<engine::ui::ScrollRect>();
    sr->SetVertical(false);
    sr->SetMovementType(engine::ui::MovementType::Clamped);
    Object* cards = Object::Create("Cards", viewport);
    // Anchors and pivot sit at the viewport's left middle, so widening the content extends it to
    // the right and card positions can be counted from its left edge.
    engine::ui::RectTransform::Of(cards)->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {CARD_STEP * CARDS_IN_VIEW, 420});
    sr->SetContent(engine::ui::RectTransform::Of(cards));
    sr->SetViewport(engine::ui::RectTransform::Of(viewport));
    scroller = sr;
    contentGo = cards;
    auto* prev = ScreenWidgets::Button(panel, "BtnPrev", "<", {60, 100}, {-590, -20});
    prev->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->Page(-1);
    });
    auto* next = ScreenWidgets::Button(panel, "BtnNext", ">", {60, 100}, {590, -20});
    next->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->Page(1);
    });
    auto* shop = ScreenWidgets::Button(panel, "BtnShop", T("worldmap/shop"), {220, 64}, {90, -300});
    ScreenWidgets::OnClick(shop, this, &VipScene::GoToShop);
    auto* benefit = ScreenWidgets::Button(panel, "BtnPremiumBenefit", T("mainmenu/vip_premium_benefit"), {260, 64}, {-440, -230});
    ScreenWidgets::OnClick(benefit, this, &VipScene::OnPremiumUserBenefitButtonClick);
    benefitObj = benefit->gameObject();
    // The notice is a child of the benefit button, so it disappears along with the button when
    // LoadUI turns that off.
    _noticePremiumUserBenefit = ScreenWidgets::Image(benefit->gameObject(), "Notice", {22, 22}, {120, 26}, {0.95f, 0.2f, 0.2f, 1})->gameObject();
    // This listener and the invest one use nothing of the scene, so they need no handle to it.
    auto* first = ScreenWidgets::Button(panel, "BtnFirstIAP", T("shop/first_purchase_title"), {220, 64}, {-380, -300});
    first->onClick().AddListener([] {
        if (auto* m = NxSceneManager::Instance()) m->PopUp(FirstIAPPopupScene::SCENE_NAME);
    });
    auto* invest = ScreenWidgets::Button(panel, "BtnInvest", T("worldmap/invest_name"), {220, 64}, {-150, -300});
    invest->onClick().AddListener([] { Offers::OpenInvest(); });
    auto* close = ScreenWidgets::Button(panel, "BtnClose", T("button/btnclose"), {200, 64}, {330, -300});
    close->gameObject()->AddComponent<ButtonExit>();
}

void VipScene::PlaceCards() {
    // Level 0 has no card; the others stand in a row from the content's left edge.
    int slot = 0;
    for (size_t i = 0; i < listUI.size(); ++i) {
        VipItemUI* c = listUI[i].Get();
        if (!c || i == 0) continue;
        auto* rt = engine::ui::RectTransform::Of(c->gameObject());
        // Anchored to the left edge and centred on its own pivot, slot 0 stands at x 145 and slot
        // 1 at 435. The size is passed back in because Set overwrites it.
        rt->Set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {CARD_STEP * (float(slot) + 0.5f), 0}, rt->sizeDelta());
        ++slot;
    }
    if (Object* c = contentGo.Get()) {
        auto* rt = engine::ui::RectTransform::Of(c);
        // The content is never narrower than the view: three cards need 870 but get 1160, while
        // fifteen get 4350.
        rt->SetSizeDelta({std::max(CARD_STEP * float(slot), CARD_STEP * CARDS_IN_VIEW), rt->sizeDelta().y});
    }
    // The position is a fraction of the scrollable width, so it is applied only after the content
    // has its final width.
    if (auto* s = scroller.Get()) s->SetHorizontalNormalizedPosition(std::clamp(scrollPosition, 0.0f, 1.0f));
}

// Starts from the scroller's actual position, not the stored one, so a drag made since the last
// click is taken into account.
void VipScene::Page(int step) {
    auto* s = scroller.Get();
    const int cards = std::max(0, int(listUI.size()) - 1);
    // Four cards or fewer fit in the view. Leaving here also keeps the divisor below above zero.
    if (!s || cards <= CARDS_IN_VIEW) return;
    // The range 0..1 spans only the cards outside the view. With 15 cards that is 11, so a page of
    // 4 moves the position by 4/11, about 0.36.
    const float pageStep = float(CARDS_IN_VIEW) / float(cards - CARDS_IN_VIEW);
    scrollPosition = std::clamp(s->horizontalNormalizedPosition() + pageStep * float(step), 0.0f, 1.0f);
    s->SetHorizontalNormalizedPosition(scrollPosition);
}

void VipScene::LoadUI() {
    Money& money = BaseUser::Instance().MoneyData();
    const float points = money.VipPoint();
    if (auto* t = totalSpentLb.Get()) t->SetText(VipNumber(points));
    if (auto* b = benefitObj.Get()) b->SetActive(PremiumEdition());
    // The table is read only while the list is empty. The list holds raw pointers and owns
    // nothing, so the records must outlive this screen.
    if (list.empty())
        if (auto all = BaseData::Instance().GetAllLocalData<VipItemData>(LocalDataType::VipItem))
            for (const auto& r : *all) list.push_back(r.get());
    // Cards are made again only when their number differs from the records; otherwise the existing
    // ones are just refilled.
    if (listUI.size() != list.size()) {
        if (Object* c = contentGo.Get())
            for (Object* child : c->children()) Object::Destroy(child);
        listUI.clear();
        for (size_t i = 0; i < list.size(); ++i) listUI.emplace_back(VipItemUI::Create(contentGo.Get(), int(i)));
    }
    const float level = money.VipCurrent();
    for (size_t i = 0; i < listUI.size(); ++i)
        if (VipItemUI* c = listUI[i].Get()) {
            // Level 0 gets a card too, but a hidden one, which keeps card index and level equal.
            c->gameObject()->SetActive(i != 0);
            if (i != 0) c->SetData(list[i], level, int(i));
        }
    const int current = int(level);
    // Past the last row GetVipPoint answers with that row's points, so at the top level the target
    // is the threshold already reached and nothing remains. Below it, 120 points towards 200 leave
    // 80 and fill 0.6 of the bar.
    const float target = VipService::Instance().GetVipPoint(float(current + 1));
    const float remaining = std::max(target - points, 0.0f);
    if (auto* v = vipCurrInfo.Get()) v->LoadUI(float(current));
    if (auto* f = fillAmountImg.Get()) {
        Object* o = f->gameObject();
        o->SetLocalScale({FillOf(points, target), o->localScale().y});
    }
    const std::string progress = VipNumber(points) + "/" + VipNumber(target);
    // At the level limit there is no next level to announce, so its label is hidden and the charge
    // text emptied; the points stay visible in both cases.
    if (current < LimitVip()) {
        if (auto* n = vipNextInfo.Get()) {
            n->gameObject()->SetActive(true);
            n->LoadUI(float(current + 1));
        }
        if (auto* p = progressLb.Get()) p->SetText(progress);
        if (auto* c = chargeLb.Get())
            c->SetText(LocalizeUtils::GetFormattedText("mainmenu/vip_charge_for", VipNumber(remaining)) + " <color=#DA7100FF>VIP" +
                       std::to_string(current + 1) + "</color>");
    } else {
        if (auto* n = vipNextInfo.Get()) n->gameObject()->SetActive(false);
        if (auto* c = chargeLb.Get()) c->SetText("");
        if (auto* p = progressLb.Get()) p->SetText(progress);
    }
    if (!list.empty()) {
        // The opening scroll position follows the level. With 16 records, level 5 gives 5/16,
        // about 0.31. At a limit of 15 the extra step makes 16/16, the far right end.
        const int at = current >= LimitVip() ? current + 1 : current;
        scrollPosition = float(at) / float(list.size());
    }
    // Must come after scrollPosition is set, since PlaceCards applies it to the scroller.
    PlaceCards();
    // The level just displayed is copied into the money record, so loading the screen changes
    // player data as well as reading it.
    money.WorldmapVipCurrent = level;
    money.AddStackSaveData();
    UpdatePremiumUserBenefitNotice();
}

// The dot needs both the premium edition and an info record whose notice has not been viewed yet.
void VipScene::UpdatePremiumUserBenefitNotice() {
    Object* n = _noticePremiumUserBenefit.Get();
    if (!n) return;
    n->SetActive(PremiumEdition() && !BaseUser::Instance().InfoData().hasViewVipNotice);
}

void VipScene::GoToShop() { SceneUtils::GoToShop(-1); }

void VipScene::OnPremiumUserBenefitButtonClick() {
    Info& info = BaseUser::Instance().InfoData();
    // The record is marked first, so that the save includes the mark and the refresh below reads
    // the new state. Both happen before the popup opens, and do so even when there is no scene
    // manager to open it.
    info.ViewVipNotice();
    SaveRecordsAtOnce({&info});
    UpdatePremiumUserBenefitNotice();
    if (auto* m = NxSceneManager::Instance()) m->PopUp("RewardPremiumVersion");
}
