/*
 * Shows four cards for unlocking the purple towers, either for hell stars or through a store
 * purchase, and a popup that describes one tower. The tab pairs shop rows with tower types by
 * position, sorts them and hands each card a record holding the row, the sprites and callbacks.
 * Clicks travel back through those callbacks to the tab, which checks, buys and then refreshes the
 * card, so the cards hold no purchase logic. Ownership is read from the shop record at every
 * redraw, which is why an unlock must be stored before the card is reloaded. The popup takes a
 * tower type and reads skill values from the tower's template.
 */
#include "meta/shop/store/PurpleTowerUI.h"

#include "battle/towers/common/TowerComponents.h"
#include "data/hub/BaseData.h"
#include "data/towers/TowerData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/HudTextManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"
#include "meta/shop/vip/VipScene.h"
#include "state/progress/Money.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }
// A text, or nothing when the table has no text under that key.
std::string Optional(const std::string& key) {
    const std::string t = T(key);
    // The lookup hands back the key itself when there is no text, so equality means the text is
    // missing.
    return t == key ? std::string() : t;
}
} // namespace

// Builds the widgets without content; SetData fills them. The x position is -435 + 290 * index, so
// indices 0 to 3 land at -435, -145, 145 and 435, leaving gaps of 10 between cards 280 wide.
UnlockTowerPurpleUI* UnlockTowerPurpleUI::Create(Object* parent, int index) {
    Object* card = ScreenWidgets::Panel(parent, "Card" + std::to_string(index), {280, 520}, {-435.0f + 290 * index, -10},
                                        {0.2f, 0.13f, 0.24f, 0.97f});
    auto* ui = card->AddComponent<UnlockTowerPurpleUI>();
    ui->TitleLb = ScreenWidgets::Label(card, "TitleLb", "", {270, 40}, {0, 230}, 24);
    ui->effectGo = ScreenWidgets::Image(card, "Effect", {220, 220}, {0, 90}, {0.6f, 0.3f, 0.85f, 0.35f})->gameObject();
    auto* img = ScreenWidgets::Image(card, "TowerImg", {200, 200}, {0, 90}, {1, 1, 1, 1});
    img->SetPreserveAspect(true);
    ui->towerImg = img;
    auto* stateBg = ScreenWidgets::Image(card, "StateBg", {240, 44}, {0, -40}, {0.1f, 0.08f, 0.12f, 0.9f});
    ui->stateBg = stateBg;
    ui->stateLb = ScreenWidgets::Label(stateBg->gameObject(), "StateLb", "", {230, 40}, {0, 0}, 22);
    // The click listeners keep this reference and ask it again at each click, so a click that
    // finds the card gone does nothing.
    engine::Ref<UnlockTowerPurpleUI> ref(ui);
    auto* desc = ScreenWidgets::Button(card, "BtnDescription", T("shop/tower_details"), {200, 44}, {0, -90});
    desc->onClick().AddListener([ref] {
        if (auto* c = ref.Get()) c->OnClickBtnDescription();
    });
    ui->descriptionGo = desc->gameObject();
    // Each way to pay sits in its own container, so SetData can hide a button with all that
    // belongs to it. The VIP bonus is under the purchase container and disappears together with
    // the store price.
    Object* freeGo = ScreenWidgets::Stretch(card, "BuyFreeGo");
    ui->buyFreeGo = freeGo;
    auto* free = ScreenWidgets::Button(freeGo, "BtnUnlockFree", "", {240, 50}, {0, -148}, {0.45f, 0.25f, 0.65f, 1});
    auto* star = ScreenWidgets::Image(free->gameObject(), "Star", {34, 34}, {-90, 0}, {1, 1, 1, 1});
    star->SetSprite("UI/Hud/star_hell");
    star->SetPreserveAspect(true);
    ui->priceLb = ScreenWidgets::LabelOf(free->gameObject());
    free->onClick().AddListener([ref] {
        if (auto* c = ref.Get()) c->OnClickBtnUnlockForFree();
    });
    Object* buyGo = ScreenWidgets::Stretch(card, "PurchaseGo");
    ui->purchaseGo = buyGo;
    auto* buy = ScreenWidgets::Button(buyGo, "BtnPurchase", "", {130, 50}, {60, -208}, {0.2f, 0.55f, 0.3f, 1});
    ui->pricePurchaseLb = ScreenWidgets::LabelOf(buy->gameObject());
    buy->onClick().AddListener([ref] {
        if (auto* c = ref.Get()) c->OnClickBtnPurchase();
    });
    ui->vipBonusUI = VipBonusUI::Create(buyGo, "VipBonusUI", {-62, -208});
    ui->vipBonusUI.Get()->gameObject()->SetLocalScale({0.75f, 0.75f});
    return ui;
}

std::string UnlockTowerPurpleUI::GetTitleName() const {
    // Without a row the name is empty, so callers need no check of their own.
    return Data.Data ? LocalizeUtils::GetTowerName(Data.Data->Id(), 5) : std::string();
}

// Draws one of three states. A tower that is available and not owned shows both buttons and no
// state strip; an available and owned one shows the strip with the owned text and no buttons; an
// unavailable one is darkened, says coming soon and hides its buttons, effect and details.
void UnlockTowerPurpleUI::SetData(const UnlockTowerPurpleData& d) {
    Data = d;
    const auto* row = d.Data.get();
    // The new record is stored before this return, so a card without a row keeps its previous look
    // while the click handlers already see the missing row and refuse to buy.
    if (!row) return;
    if (auto* t = TitleLb.Get()) t->SetText(GetTitleName());
    const bool available = row->CheckUnlockTowerPurple();
    // Ownership is asked by tower type, while the title uses the row's id, so the type and the row
    // in a record must describe the same tower.
    const bool owned = BaseUser::Instance().ShopData().CheckUnlockTowerPurple(int(d.unlockTowerPurpleType));
    if (auto* i = towerImg.Get()) {
        i->SetSprite(available ? d.ActiveSprite : d.ComingSoonSprite);
        i->SetColor(available ? engine::Color{1, 1, 1, 1} : engine::Color{0.3f, 0.3f, 0.3f, 1});
    }
    auto* bg = stateBg.Get();
    // The card can be filled again, and an earlier pass may have switched the strip off. It is
    // switched on first because the unavailable branch relies on it to carry its label.
    if (bg) bg->gameObject()->SetActive(true);
    if (available) {
        if (bg) bg->SetEnabled(true);
        if (Object* o = descriptionGo.Get()) o->SetActive(true);
        if (Object* o = effectGo.Get()) o->SetActive(true);
        // The strip is shown for an owned tower alone, since a tower on sale has no state to
        // report.
        if (bg) bg->gameObject()->SetActive(owned);
    } else {
        if (auto* s = stateLb.Get()) s->SetText(T("default/coming_soon"));
        // Turns off the strip's picture but leaves its object active, so the label inside it still
        // shows.
        if (bg) bg->SetEnabled(false);
        if (Object* o = descriptionGo.Get()) o->SetActive(false);
        if (Object* o = effectGo.Get()) o->SetActive(false);
    }
    // Placed after the branches so that the owned text replaces coming soon on a tower that is
    // owned but not available.
    if (owned)
        if (auto* s = stateLb.Get()) s->SetText(T("shop/owned"));
    if (Object* o = buyFreeGo.Get()) o->SetActive(available && !owned);
    if (Object* o = purchaseGo.Get()) o->SetActive(available && !owned);
    // This is the hell star price, the same quantity that HandleOnClickBuyFree compares with the
    // balance.
    if (auto* p = priceLb.Get()) p->SetText(std::to_string(row->ItemBuyQuantity()));
    if (auto* v = vipBonusUI.Get()) v->SetData(row->vipPoint);
    if (auto* p = pricePurchaseLb.Get()) p->SetText("$" + FormatUtils::ToString(row->PurchasePrice()));
}

void UnlockTowerPurpleUI::OnClickBtnDescription() {
    // The card passes itself, so the tab can read its record and redraw that very card after an
    // unlock. A record without a callback makes the click do nothing.
    if (Data.OnClickDescription) Data.OnClickDescription(this);
}
void UnlockTowerPurpleUI::OnClickBtnPurchase() {
    if (Data.OnClickBuyPurchase) Data.OnClickBuyPurchase(this);
}
void UnlockTowerPurpleUI::OnClickBtnUnlockForFree() {
    if (Data.OnClickUnlockFree) Data.OnClickUnlockFree(this);
}

// ---- the tab ----

std::string ContentUnlockTower::GetActiveSprite(UnlockTowerPurpleType t) { return PathUtils::GuideTowerIcon(int(t), 5); }
std::string ContentUnlockTower::GetInactiveSprite(UnlockTowerPurpleType t) { return PathUtils::GuideTowerIcon(int(t), 4); }

ContentUnlockTower* ContentUnlockTower::Create(Object* o) {
    auto* c = o->AddComponent<ContentUnlockTower>();
    c->ContentGo = ScreenWidgets::Stretch(o, "ContentGo");
    // The number of cards also sets the number of records in SetData, where the index becomes the
    // tower type. It must stay in step with the four kinds in GetTowerData.
    for (int i = 0; i < 4; ++i) c->itemUI.emplace_back(UnlockTowerPurpleUI::Create(c->ContentGo.Get(), i));
    engine::Ref<ContentUnlockTower> self(c);
    auto* info = ScreenWidgets::Button(o, "BtnInfo", "?", {50, 50}, {380, 262});
    info->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->ShowInfo();
    });
    return c;
}

// Returns the indices of the records in display order: on sale first, then owned, then
// unavailable. The three conditions exclude each other and cover all cases, so each index appears
// exactly once. Every pass walks from the last record to the first. With four records where 1 is
// owned and 3 is unavailable, the passes give 2 and 0, then 1, then 3, so the order is 2, 0, 1, 3.
std::vector<int> ContentUnlockTower::GetListShort(const std::vector<UnlockTowerPurpleData>& list) {
    const ShopData& shop = BaseUser::Instance().ShopData();
    // A record without a row counts as unavailable and so ends up in the last group.
    auto available = [](const UnlockTowerPurpleData& d) { return d.Data && d.Data->CheckUnlockTowerPurple(); };
    auto owned = [&](const UnlockTowerPurpleData& d) { return shop.CheckUnlockTowerPurple(int(d.unlockTowerPurpleType)); };
    std::vector<int> order;
    for (int pass = 0; pass < 3; ++pass)
        for (int i = int(list.size()) - 1; i >= 0; --i) {
            const auto& d = list[size_t(i)];
            const bool take = pass == 0 ? available(d) && !owned(d) : pass == 1 ? available(d) && owned(d) : !available(d);
            if (take) order.push_back(i);
        }
    return order;
}

void ContentUnlockTower::SetData(const ShopRows* list) {
    // A null list leaves the tab as it was, cards included.
    if (!list) return;
    data = *list;
    engine::Ref<ContentUnlockTower> self(this);
    std::vector<UnlockTowerPurpleData> records(itemUI.size());
    for (size_t i = 0; i < records.size(); ++i) {
        auto& r = records[i];
        // The position in the list decides the tower type, so the shop rows must come in the order
        // of the enum. Sorting happens afterwards, on indices, and leaves this pairing intact.
        r.unlockTowerPurpleType = static_cast<UnlockTowerPurpleType>(i);
        // A missing row, or one of another type, leaves the record's row null. The cast pointer
        // shares ownership, so the row stays alive as long as a record holds it.
        if (i < list->size()) r.Data = std::dynamic_pointer_cast<const ShopUnlockHeroItemData>((*list)[i]);
        r.OnClickDescription = [self](UnlockTowerPurpleUI* c) {
            if (auto* s = self.Get()) s->HandleOnClickDescription(c);
        };
        r.OnClickBuyPurchase = [self](UnlockTowerPurpleUI* c) {
            if (auto* s = self.Get()) s->HandleOnClickBuyPurchase(c);
        };
        r.OnClickUnlockFree = [self](UnlockTowerPurpleUI* c) {
            if (auto* s = self.Get()) s->HandleOnClickBuyFree(c);
        };
        r.ActiveSprite = GetActiveSprite(r.unlockTowerPurpleType);
        r.ComingSoonSprite = GetInactiveSprite(r.unlockTowerPurpleType);
    }
    // From here a card's place no longer tells its tower: with the order 2, 0, 1, 3 the first card
    // shows record 2. Handlers therefore go by the record in the card, not by its index.
    const std::vector<int> order = GetListShort(records);
    for (size_t i = 0; i < itemUI.size() && i < order.size(); ++i)
        if (auto* card = itemUI[i].Get()) card->SetData(records[size_t(order[i])]);
}

// Reloads the cards where they stand and does not work out the order again; that happens in
// SetData.
void ContentUnlockTower::ReloadData() {
    for (auto& c : itemUI)
        if (auto* card = c.Get()) card->ReloadData();
}

void ContentUnlockTower::HandleOnClickDescription(UnlockTowerPurpleUI* card) {
    if (!card) return;
    // The popup receives the enum value itself, because its OnSet looks for exactly that type and
    // ignores another.
    if (auto* m = NxSceneManager::Instance()) m->PopUp(NotifyUnlockTowerPurpleScene::SCENE_NAME, card->Data.unlockTowerPurpleType);
}

// Unlocks the tower for hell stars, with no store involved. Availability is checked again here, so
// the handler does not depend on the button having been hidden.
void ContentUnlockTower::HandleOnClickBuyFree(UnlockTowerPurpleUI* card) {
    if (!card || !card->Data.Data || !card->Data.Data->CheckUnlockTowerPurple()) return;
    const auto* row = card->Data.Data.get();
    // Having exactly the price is enough: at a price of 10, 9 stars bring up the notice and 10 go
    // through.
    if (BaseUser::Instance().MoneyData().HellStar() < row->ItemBuyQuantity()) {
        PopUpUtils::ShowNotifyPopup(T("shop/notice_unlock_purple_tower"));
        return;
    }
    // The flag is false here and true in the store delivery, which calls the same helper. The
    // commit follows before the card is redrawn, so what the player sees as unlocked has already
    // been handed to the save.
    RewardUtils::AddUnlockTowerPurpleData(row, false);
    CommitShopPurchase();
    UpdateUnlockTowerPurpleUI(card);
}

// Hands the row to the shop service and grants nothing itself; the callback only refreshes the
// screen.
void ContentUnlockTower::HandleOnClickBuyPurchase(UnlockTowerPurpleUI* card) {
    if (!card || !card->Data.Data || !card->Data.Data->CheckUnlockTowerPurple()) return;
    // The answer may arrive after the tab or the card has gone, so both are held as references and
    // looked up again in the callback.
    engine::Ref<ContentUnlockTower> self(this);
    engine::Ref<UnlockTowerPurpleUI> c(card);
    ShopService::Instance().BuyUnlockTowerPurple(card->Data.Data.get(), [self, c](bool ok) {
        if (!ok) return;
        // Posted before the tab is looked up, so VIP views elsewhere are told of the purchase even
        // if this tab no longer exists.
        if (EventDispatcher::Instance) EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::RELOAD_VIP_UI);
        if (auto* s = self.Get()) s->UpdateUnlockTowerPurpleUI(c.Get());
    });
}

// The common end of both ways to unlock. It must run after the unlock is recorded, because both
// the reloaded card and the badge read the shop record.
void ContentUnlockTower::UpdateUnlockTowerPurpleUI(UnlockTowerPurpleUI* card) {
    if (!card) return;
    card->ReloadData();
    if (HudTextManager* h = HudTextManager::Instance()) h->ShowGiftText(T("worldmap/unlock") + " " + card->GetTitleName(), {0, 0}, 150, 1);
    // Creates the notification centre if there is none yet, so the badge change is not dropped.
    // The badge is 1 while another purple tower can be unlocked and 0 otherwise, which takes it
    // down after the last one.
    if (!NotificationCenter::DefaultCenter()) NotificationCenter::CreateDefaultCenter();
    if (NotificationCenter* n = NotificationCenter::DefaultCenter())
        n->PostNotificationBadge(BadgeType::UnlockNewTowerPurple, BaseUser::Instance().ShopData().CheckCanUnlockNewTowerPurple() ? 1 : 0);
}

void ContentUnlockTower::ShowInfo() {
    PopUpUtils::ShowNotifyRequireLargePopup(T("popup/title_require"), T("shop/shop_tower_description"));
}

// ---- description popup ----

void NotifyUnlockTowerPurpleScene::Awake() {
    // Builds the empty page; OnSet fills in the name, picture and text for the chosen tower.
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    // A parchment page: the description's colours are written for it.
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {760, 560}, {0, 0}, {0.86f, 0.78f, 0.6f, 1});
    towerNameLb = ScreenWidgets::Label(panel, "TowerNameLb", "", {700, 50}, {0, 240}, 30);
    towerNameLb.Get()->SetColor({0.29f, 0.21f, 0.11f, 1});
    auto* img = ScreenWidgets::Image(panel, "TowerImg", {160, 160}, {-250, 110}, {1, 1, 1, 1});
    img->SetPreserveAspect(true);
    towerImg = img;
    towerDescriptionLb = ScreenWidgets::Label(panel, "TowerDescriptionLb", "", {700, 300}, {0, -30}, 22);
    towerDescriptionLb.Get()->SetColor({0.29f, 0.21f, 0.11f, 1});
    auto* close = ScreenWidgets::Button(panel, "BtnClose", T("button/btnclose"), {200, 60}, {0, -240});
    // The button gets no click listener here; closing is left to this component.
    close->gameObject()->AddComponent<ButtonExit>();
}

std::shared_ptr<BaseTowerData> NotifyUnlockTowerPurpleScene::GetTowerData(UnlockTowerPurpleType type) {
    const int kind = int(type);
    // The position in this table is the value of the tower type, so a change in the enum's order
    // must be repeated here. A type outside 0 to 3, or a table that is not loaded, gives null,
    // which the callers handle.
    const LocalDataType table[] = {LocalDataType::Archer, LocalDataType::Barrack, LocalDataType::Mage, LocalDataType::Golem};
    if (kind < 0 || kind >= 4 || !BaseData::Instance().HasLocalData(table[kind])) return nullptr;
    return BaseData::Instance().GetLocalData<BaseTowerData>(table[kind], 5);
}

std::shared_ptr<const engine::ObjectTemplate> NotifyUnlockTowerPurpleScene::GetTowerPrefabData(UnlockTowerPurpleType type) {
    std::shared_ptr<BaseTowerData> record = GetTowerData(type);
    // Without a record there is no id, level or branch to build the path from, so the answer is
    // null and OnSet reports the missing template.
    if (!record) return nullptr;
    return engine::Resources::LoadTemplate(PrefabPathUtils::Tower(record->Id, record->level, record->branch));
}

// Reads the skill values straight from the tower's template, without placing a tower in a scene.
// The results keep the order of the components in the template, and OnSet matches them by that
// order to the numbered skill texts, so reordering skills in a template shifts the numbers shown.
std::vector<SkillUnlockDetailsData> NotifyUnlockTowerPurpleScene::GetSkillUnlockDetails(const engine::ObjectTemplate& tower) {
    std::vector<SkillUnlockDetailsData> out;
    // The shop may open before any battle has registered the towers' kinds.
    for (const engine::ComponentTemplate& c : tower.components)
        if (!engine::ComponentRegistry::Has(c.type)) {
            // One unknown type is enough to register the towers' components, so the search stops
            // there.
            TowerComponents::Register();
            break;
        }
    for (const engine::ComponentTemplate& c : tower.components) {
        // A type that is still unknown after registration is passed over, since no component can
        // be created for it.
        if (!engine::ComponentRegistry::Has(c.type)) continue;
        std::unique_ptr<engine::Component> made = engine::ComponentRegistry::Create(c.type);
        // Components that are not skills are dropped here. The temporary object is owned by the
        // pointer above and is freed at the end of each round, so only the copied details outlive
        // it.
        auto* skill = dynamic_cast<BaseSkill*>(made.get());
        if (!skill) continue;
        // A loose copy of the template's skill: its table read, its values of all three levels.
        skill->ReadFields(c.fields);
        skill->EnsureData();
        out.push_back(skill->GetUnlockDetails());
    }
    return out;
}

void NotifyUnlockTowerPurpleScene::OnSet(const std::any& d) {
    // A payload of another type leaves the current tower type unchanged.
    if (const auto* t = std::any_cast<UnlockTowerPurpleType>(&d)) type = *t;
    const int kind = int(type);
    std::shared_ptr<BaseTowerData> record = GetTowerData(type);
    const int id = record ? record->Id : kind;
    // The text key joins the id with level plus branch: id 2 with level 4 and branch 1 gives 2_5.
    // Without a record the type's number and 5 stand in, so a description can still be found.
    const std::string k = std::to_string(id) + "_" + std::to_string(record ? record->level + record->branch : 5);
    if (auto* n = towerNameLb.Get()) n->SetText(LocalizeUtils::GetTowerName(id, 5));
    if (auto* i = towerImg.Get()) i->SetSprite(PathUtils::GuideTowerIcon(kind, 5));
    std::vector<SkillUnlockDetailsData> details;
    // A missing template costs only the numbers: the details stay empty and the texts below are
    // still built.
    if (auto tower = GetTowerPrefabData(type)) details = GetSkillUnlockDetails(*tower);
    else Log::Error("[Shop] No template of the purple tower of kind " + std::to_string(kind));
    std::string text = "\n<color=#493A2AFF>" + T("tower/tower_description_" + k) + "</color>\n";
    text += Optional("tower/tower_skill_unlock_details_" + k);
    for (int j = 0; j < 2; ++j) {
        const std::string skill = k + "_" + std::to_string(j);
        const std::string name = Optional("tower/tower_skill_name_" + skill);
        // Skips a skill that has no name text. The index still advances, so the second skill keeps
        // its own details when the first is skipped.
        if (name.empty()) continue;
        // With fewer details than named skills, a default record supplies the parameters, which
        // keeps the index inside the list.
        const SkillUnlockDetailsData p = size_t(j) < details.size() ? details[size_t(j)] : SkillUnlockDetailsData{};
        text += "\n\n*<color=#4A351CFF>" + name + ":</color>";
        text += "\n<color=#493A2AFF>" +
                LocalizeUtils::GetFormattedText("tower/tower_skill_details_" + skill, p.param0, p.param1, p.param2,
                                                p.param3, p.param4, p.param5) +
                "</color>";
    }
    text += "\n";
    if (auto* t = towerDescriptionLb.Get()) t->SetText(text);
}
