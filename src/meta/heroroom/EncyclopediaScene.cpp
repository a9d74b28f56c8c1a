#include "meta/heroroom/EncyclopediaScene.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "data/towers/TowerData.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/HeroRoomText.h"
#include "meta/heroroom/HeroRoomWallet.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "state/user/BaseUser.h"
#include "state/user/Guide.h"

using engine::Object;

namespace {
using HeroRoomText::Fixed2;
using HeroRoomText::Shortest;
using HeroRoomText::Show;
void SetText(engine::ui::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
// A text of a key, empty when the key has none.
std::string TextOrEmpty(const std::string& key) { return LocalizeUtils::HasText(key) ? LocalizeUtils::GetText(key) : std::string(); }

// The tower kind of a tower row: 0 archer, 1 barrack, 2 mage, 3 golem; -1 for others (elf sentinel).
int TowerKind(const BaseUnitData& row) {
    if (dynamic_cast<const ElfSentinelTowerData*>(&row)) return -1;
    if (dynamic_cast<const ArcherTowerData*>(&row)) return 0;
    if (dynamic_cast<const BarrackTowerData*>(&row)) return 1;
    if (dynamic_cast<const MageTowerData*>(&row)) return 2;
    if (dynamic_cast<const GolemTowerData*>(&row)) return 3;
    return -1;
}
const BaseTowerData* AsTower(const BaseUnitData& row) { return dynamic_cast<const BaseTowerData*>(&row); }
bool KnownTower(const BaseTowerData& t) { return BaseUser::Instance().GuideData().CheckUnlockTower(TowerKind(t), t.level + t.branch); }
bool KnownEnemy(int id) { return BaseUser::Instance().GuideData().CheckUnlockEnemy(id); }

std::string LastVoiceStore;

// A vertical scroll list "List" of `size` at `pos` whose content "Content" lays its items out in a
// grid of `cols` columns of `cell`, `gap` apart.
BaseScrollView* GridList(Object* page, engine::Vec2 size, engine::Vec2 pos, int cols, float cell, float gap) {
    Object* viewport = Object::Create("List", page);
    engine::ui::RectTransform::Of(viewport)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    viewport->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.2f});
    viewport->AddComponent<engine::ui::RectMask2D>();
    auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ui::MovementType::Clamped);
    Object* content = Object::Create("Content", viewport);
    engine::ui::RectTransform::Of(content)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, size.y});
    auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize({cell, cell});
    grid->SetSpacing({gap, gap});
    grid->SetConstraint(engine::ui::GridConstraint::FixedColumnCount, cols);
    grid->SetPadding({6, 6, 6, 6});
    scroll->SetContent(engine::ui::RectTransform::Of(content));
    scroll->SetViewport(engine::ui::RectTransform::Of(viewport));
    auto* view = viewport->AddComponent<BaseScrollView>();
    view->scrollType = ScrollType::VERTICAL;
    return view;
}

// A toggle cell: frame, picture, the mark shown while it is the chosen one.
engine::ui::Toggle* ToggleCell(Object* parent, const std::string& name, float size, engine::ui::Image*& icon) {
    Object* o = ScreenWidgets::Panel(parent, name, {size, size}, {0, 0}, {0.22f, 0.24f, 0.32f, 1});
    auto* toggle = o->AddComponent<engine::ui::Toggle>();
    auto* mark = ScreenWidgets::Image(o, "Selected", {size + 6, size + 6}, {0, 0}, {0.95f, 0.7f, 0.2f, 0.55f});
    mark->SetRaycastTarget(false);
    toggle->SetGraphic(mark);
    icon = ScreenWidgets::Image(o, "Icon", {size - 10, size - 10}, {0, 0}, {1, 1, 1, 1});
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    toggle->SetTargetGraphic(o->GetComponent<engine::ui::Image>());
    toggle->SetIsOnWithoutNotify(false);
    o->AddComponent<BaseToggleUI>();
    return toggle;
}

// Runs `select` with the toggle's own click sound and animation off, then puts them back.
void Quietly(Object* o, const std::function<void()>& select) {
    BaseToggleUI* t = o ? o->GetComponent<BaseToggleUI>() : nullptr;
    const bool sound = t && t->IsSound, anim = t && t->IsAnimation;
    if (t) t->IsSound = t->IsAnimation = false;
    select();
    if (t) {
        t->IsSound = sound;
        t->IsAnimation = anim;
    }
}
} // namespace

// ---- tower voices ----

std::string GuideTowerVoices::GetTowerVoice(int id, int level, int branch) const {
    const std::vector<std::string>& clips = id == 1 ? barrackTower : id == 2 ? mageTower : id == 3 ? golemTower : archerTower;
    if (clips.empty()) return "";
    const int at = level + branch;
    return at >= 0 && at < int(clips.size()) ? clips[size_t(at)] : clips.back();
}

// ---- list page bases ----

Object* BaseContentUI::Content() const {
    BaseScrollView* v = ScrollView.Get();
    engine::ui::ScrollRect* sr = v ? v->View() : nullptr;
    return sr && sr->content() ? sr->content()->gameObject() : nullptr;
}

void BaseContentUI::SetData(const std::vector<std::any>& list) {
    Object* content = Content();
    if (content && listItemUI.size() < list.size() && itemTemplate) {
        for (Object* child : std::vector<Object*>(content->children())) {
            child->SetName(child->name() + "(old)");
            child->SetActive(false);
            Object::Destroy(child);
        }
        listItemUI.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            BaseDataUI* item = itemTemplate(content, int(i));
            if (!item) break;
            item->gameObject()->SetActive(true);
            listItemUI.emplace_back(item);
        }
    }
    for (size_t i = 0; i < listItemUI.size(); ++i) {
        BaseDataUI* item = listItemUI[i].Get();
        if (!item) continue;
        if (i < list.size()) {
            item->gameObject()->SetActive(true);
            item->SetData(list[i], int(i));
        } else {
            item->gameObject()->SetActive(false);
        }
    }
    // The content is as tall as the grid of shown items, so the list scrolls over all of them.
    if (content)
        if (auto* grid = content->GetComponent<engine::ui::GridLayoutGroup>()) {
            auto* rt = engine::ui::RectTransform::Of(content);
            const int cols = std::max(1, grid->Columns(int(list.size())));
            const int rows = (int(list.size()) + cols - 1) / cols;
            const engine::ui::Padding pad = grid->padding();
            const float h = pad.top + pad.bottom + float(rows) * grid->cellSize().y + float(std::max(0, rows - 1)) * grid->spacing().y;
            rt->SetSizeDelta({rt->sizeDelta().x, h});
            grid->Arrange();
        }
}

void BaseContentUI::Select(int i, bool scroll, float duration) {
    if (i >= 0 && i < int(listItemUI.size()))
        if (BaseDataUI* item = listItemUI[size_t(i)].Get()) item->Select();
    if (scroll)
        if (BaseScrollView* v = ScrollView.Get()) v->Scroll(i, duration);
}

// ---- unit list item ----

GuideUnitItemUI* GuideUnitItemUI::Create(Object* parent, const std::string& name, float size) {
    engine::ui::Image* icon = nullptr;
    engine::ui::Toggle* toggle = ToggleCell(parent, name, size, icon);
    Object* o = toggle->gameObject();
    auto* item = o->AddComponent<GuideUnitItemUI>();
    item->toggle = toggle;
    item->guideIcon = icon;
    item->questionMark = ScreenWidgets::Label(o, "QuestionMark", "?", {size, size}, {0, 0}, 40)->gameObject();
    engine::Ref<GuideUnitItemUI> self(item);
    toggle->onValueChanged().AddListener([self](bool on) {
        if (auto* s = self.Get()) s->OnChangedToggle(on);
    });
    return item;
}

void GuideUnitItemUI::SetData(const std::any& data, int i) {
    dataIndex = i;
    index = i;
    const auto* row = std::any_cast<std::shared_ptr<BaseUnitData>>(&data);
    unit = row ? *row : nullptr;
    if (!unit) return;
    const BaseTowerData* tower = AsTower(*unit);
    const bool known = tower ? KnownTower(*tower) : KnownEnemy(unit->Id);
    if (auto* img = guideIcon.Get())
        img->SetSprite(!known ? PathUtils::GuideUnknown()
                       : tower ? PathUtils::GuideTowerIcon(unit->Id, tower->level + tower->branch)
                               : PathUtils::GuideEnemyIcon(unit->Id));
    Show(questionMark.Get(), !known);
}

void GuideUnitItemUI::OnChangedToggle(bool on) {
    if (on) {
        if (const BaseTowerData* tower = unit ? AsTower(*unit) : nullptr; tower && KnownTower(*tower)) {
            lastVoice = GuideTowerVoices::Instance ? GuideTowerVoices::Instance->GetTowerVoice(unit->Id, tower->level, tower->branch) : "";
            LastVoiceStore = lastVoice;
            if (!lastVoice.empty())
                if (SoundManager* s = SoundManager::Instance()) s->PlayVoiceSound(lastVoice);
        }
        if (callback) callback(std::any(unit), dataIndex);
    }
    if (auto* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
}

void GuideUnitItemUI::Select() {
    Quietly(gameObject(), [this] { OnChangedToggle(true); });
}

// ---- unit page ----

GuideContentUnit::UnitProperties::UnitProperties(const BaseUnitData& row, bool locked)
    : isLock(locked), health(int(row.health)), minDamage(int(row.minDamage)), minRangeDamage(int(row.minRangedDamage)),
      maxDamage(int(row.maxDamage)), maxRangeDamage(int(row.maxRangedDamage)), armor(int(row.armor)),
      resistance(int(row.resistance)), moveSpeed(row.moveSpeed), attackSpeed(row.attackSpeed), critRate(row.critChance),
      critDamage(row.critDamage), range(row.attackRange) {}

std::string GuideContentUnit::FormatStat(bool locked, float value, const std::string& word) {
    if (locked) return PROPERTIES_LOCK;
    if (value == std::numeric_limits<float>::max()) return "0";
    if (!word.empty()) return Fixed2(value) + " (" + word + ")";
    return Shortest(value);
}

void GuideContentUnit::SetUnits(const std::vector<std::shared_ptr<BaseUnitData>>& list) {
    std::vector<std::any> rows;
    rows.reserve(list.size());
    for (auto& r : list) rows.emplace_back(r);
    units = list;
    SetData(rows);
}

void GuideContentUnit::SetData(const std::vector<std::any>& list) {
    BaseContentUI::SetData(list);
    engine::Ref<GuideContentUnit> self(this);
    for (auto& ref : listItemUI)
        if (auto* item = dynamic_cast<GuideUnitItemUI*>(ref.Get())) {
            item->callback = [self](const std::any& data, int i) {
                if (auto* s = self.Get()) s->OnSelectUnit(data, i);
            };
            if (auto* t = item->toggle.Get()) t->SetGroup(toggleGroup.Get());
        }
    Select(0, false, 0);
}

GuideUnitItemUI* GuideContentUnit::Item(int i) const {
    return i >= 0 && i < int(listItemUI.size()) ? dynamic_cast<GuideUnitItemUI*>(listItemUI[size_t(i)].Get()) : nullptr;
}

void GuideContentUnit::OnSelectUnit(const std::any& data, int i) {
    dataIndex = i;
    const auto* row = std::any_cast<std::shared_ptr<BaseUnitData>>(&data);
    if (!row || !*row) {
        if (auto* img = unitImage.Get()) img->SetSprite("");
        ShowProperties(UnitProperties());
        return;
    }
    if (AsTower(**row)) ShowTower(**row);
    else ShowEnemy(**row);
}

void GuideContentUnit::ShowEnemy(const BaseUnitData& row) {
    const bool locked = !KnownEnemy(row.Id);
    for (int s : {MOVE_SPEED, HEALTH, ARMOR, RESISTANCE}) Show(statRows[s].Get(), true);
    const std::string id = std::to_string(row.Id);
    if (locked) {
        int map = 0;
        const auto& lists = ConfigStatics::ENEMY_IN_MAP;
        for (size_t m = 0; m < lists.size(); ++m)
            if (std::find(lists[m].begin(), lists[m].end(), row.Id) != lists[m].end()) {
                map = int(m) + 1;
                break;
            }
        if (auto* img = unitImage.Get()) img->SetSprite(lockSprite);
        SetText(descriptionText.Get(), LocalizeUtils::GetFormattedText("default/guide_unlock_enemy", map));
        SetText(skillText.Get(), SKILL_LOCK);
        SetText(nameText.Get(), NAME_LOCK);
    } else {
        if (auto* img = unitImage.Get()) img->SetSprite(PathUtils::GuideEnemyIcon(row.Id));
        SetText(descriptionText.Get(), LocalizeUtils::GetText("enemy/enemy_details" + id));
        SetText(skillText.Get(), LocalizeUtils::GetText("enemy/enemy_skill_" + id));
        SetText(nameText.Get(), LocalizeUtils::GetText("enemy/enemy_name" + id));
    }
    Show(difficultyPanel.Get(), true);
    ShowProperties(UnitProperties(row, locked));
}

void GuideContentUnit::ShowTower(const BaseUnitData& row) {
    const BaseTowerData& tower = *AsTower(row);
    const bool locked = !KnownTower(tower);
    const bool barrack = dynamic_cast<const BarrackTowerData*>(&row) != nullptr;
    Show(statRows[MOVE_SPEED].Get(), false);
    for (int s : {HEALTH, ARMOR, RESISTANCE}) Show(statRows[s].Get(), barrack);
    const std::string suffix = std::to_string(row.Id) + "_" + std::to_string(tower.level + tower.branch);
    if (locked) {
        if (auto* img = unitImage.Get()) img->SetSprite(lockSprite);
        SetText(descriptionText.Get(), LocalizeUtils::GetText("default/guide_unlock_tower"));
        SetText(skillText.Get(), SKILL_LOCK);
        SetText(nameText.Get(), NAME_LOCK);
    } else {
        if (auto* img = unitImage.Get()) img->SetSprite(PathUtils::GuideTowerIcon(row.Id, tower.level + tower.branch));
        SetText(nameText.Get(), LocalizeUtils::GetText("tower/tower_name_" + suffix));
        SetText(descriptionText.Get(), LocalizeUtils::GetText("tower/tower_description_" + suffix));
        const std::string a = TextOrEmpty("tower/tower_skill_name_" + suffix + "_0");
        const std::string b = TextOrEmpty("tower/tower_skill_name_" + suffix + "_1");
        SetText(skillText.Get(), a.empty() && b.empty() ? std::string() : a + ", " + b);
    }
    Show(difficultyPanel.Get(), false);
    ShowProperties(UnitProperties(row, locked));
}

void GuideContentUnit::ShowProperties(const UnitProperties& p) {
    SetText(difficultyText.Get(), LocalizeUtils::GetDifficultyText(selectedDifficulty));
    const bool l = p.isLock;
    SetText(stats[HEALTH].Get(), FormatStat(l, float(p.health), ""));
    SetText(stats[ARMOR].Get(), FormatStat(l, float(p.armor), ""));
    SetText(stats[RESISTANCE].Get(), FormatStat(l, float(p.resistance), ""));
    SetText(stats[CRIT_RATE].Get(), FormatStat(l, p.critRate, ""));
    SetText(stats[CRIT_DAMAGE].Get(), FormatStat(l, p.critDamage, ""));
    SetText(stats[MOVE_SPEED].Get(), FormatStat(l, p.moveSpeed, DescriptionUtils::GetMoveText(p.moveSpeed)));
    const float interval = p.attackSpeed == 0 ? std::numeric_limits<float>::max() : 1 / p.attackSpeed;
    SetText(stats[ATTACK_SPEED].Get(), FormatStat(l, interval, DescriptionUtils::GetAttackSpeedText(p.attackSpeed)));
    SetText(stats[RANGE].Get(), FormatStat(l, p.range, DescriptionUtils::GetRangeText(p.range)));
    const bool attack = p.minDamage > 0 || p.minRangeDamage > 0;
    Show(statRows[ATTACK].Get(), attack);
    if (attack) {
        const int mn = p.minDamage >= 1 ? p.minDamage : p.minRangeDamage;
        const int mx = p.maxDamage > 0 ? p.maxDamage : p.maxRangeDamage;
        SetText(stats[ATTACK].Get(), l ? std::string(PROPERTIES_LOCK) : std::to_string(mn) + "-" + std::to_string(mx));
    }
}

void GuideContentUnit::ChangeDifficulty(int step) {
    selectedDifficulty = static_cast<Data::DifficultyType>((int(selectedDifficulty) + step + 3) % 3);
    SetText(difficultyText.Get(), LocalizeUtils::GetDifficultyText(selectedDifficulty));
    const int keep = dataIndex;
    // The screen shows the enemy tab again from the new difficulty's table (item 0 selected) ...
    EventDispatcherExtension::PostEvent(EventDispatcher::Sender(this), EventID::OnChangeDifficulty);
    // ... and the selection goes back to its place in the list.
    Select(keep, false, 0);
}

void GuideContentUnit::OnClickNextDifficulty() { ChangeDifficulty(1); }
void GuideContentUnit::OnClickPrevDifficulty() { ChangeDifficulty(-1); }

// ---- rune page ----

namespace UI::Guide::Rune {
void RuneItem::Init(const RuneItemData& model, int level, int star) {
    SetText(levelText.Get(), FormatUtils::Format(LEVEL_FORMAT, {level}));
    if (auto* s = starImage.Get()) {
        s->SetEnabled(true);
        s->SetFillAmount(float(star + 1) / float(HeroRoomLimits::MaxStarRune() + 1));
    }
    if (auto* i = iconImage.Get()) i->SetSprite(PathUtils::RuneIcon(model.Id(), star));
}
} // namespace UI::Guide::Rune

GuideRuneItem* GuideRuneItem::Create(Object* parent, const std::string& name, float size) {
    engine::ui::Image* icon = nullptr;
    engine::ui::Toggle* toggle = ToggleCell(parent, name, size, icon);
    auto* item = toggle->gameObject()->AddComponent<GuideRuneItem>();
    item->toggle = toggle;
    item->icon = icon;
    engine::Ref<GuideRuneItem> self(item);
    toggle->onValueChanged().AddListener([self](bool on) {
        if (auto* s = self.Get()) s->OnChangedToggle(on);
    });
    return item;
}

BaseToggleUI* GuideRuneItem::GetBaseToggle() {
    if (!baseToggle_) baseToggle_ = gameObject()->GetComponent<BaseToggleUI>();
    return baseToggle_.Get();
}

void GuideRuneItem::SetData(const std::any& data, int i) {
    dataIndex = i;
    const auto* row = std::any_cast<std::shared_ptr<RuneItemData>>(&data);
    if (row) model = *row;
    if (model)
        if (auto* img = icon.Get()) img->SetSprite(PathUtils::GuideRuneIcon(model->Id()));
    if (auto* t = toggle.Get()) t->SetInteractable(true);
}

void GuideRuneItem::OnChangedToggle(bool on) {
    if (on && callback) callback(std::any(model), dataIndex);
}

void GuideRuneItem::Select() {
    Quietly(gameObject(), [this] {
        if (auto* t = toggle.Get()) t->SetIsOnWithoutNotify(true);
        OnChangedToggle(true);
    });
}

void GuideContentRune::SetRunes(const std::vector<std::shared_ptr<RuneItemData>>& list) {
    std::vector<std::any> rows;
    for (auto& r : list) rows.emplace_back(r);
    runes = list;
    SetData(rows);
}

void GuideContentRune::SetData(const std::vector<std::any>& list) {
    BaseContentUI::SetData(list);
    if (!isInit) {
        isInit = true;
        star = HeroRoomLimits::MaxStarRune();
        level = HeroRoomLimits::MaxEnhanceRune();
    }
    engine::Ref<GuideContentRune> self(this);
    for (size_t i = 0; i < listItemUI.size(); ++i)
        if (auto* item = dynamic_cast<GuideRuneItem*>(listItemUI[i].Get())) {
            if (i < list.size()) item->SetData(list[i], int(i));
            item->callback = [self](const std::any& data, int k) {
                if (auto* s = self.Get()) s->OnSelectRune(data, k);
            };
            if (auto* t = item->toggle.Get()) t->SetGroup(toggleGroup.Get());
        }
    Init();
    Select(0, false, 0);
}

void GuideContentRune::Init() {
    ShowStars();
    ShowLevel();
}

void GuideContentRune::ShowStars() {
    if (Object* root = starsRoot.Get()) {
        int i = 0;
        for (Object* child : root->children()) child->SetActive(i++ <= star);
    }
}

void GuideContentRune::ShowLevel() {
    SetText(runeLevelText.Get(), FormatUtils::Format(RUNE_LEVEL_FORMAT, {LocalizeUtils::GetText("gameplay/level"), level}));
}

void GuideContentRune::OnSelectRune(const std::any& data, int) {
    const auto* row = std::any_cast<std::shared_ptr<RuneItemData>>(&data);
    if (!row || !*row) return;
    currRuneType = *row;
    ShowRune();
}

void GuideContentRune::ShowRune() {
    if (!currRuneType) return;
    const auto bonus = currRuneType->GetBonus(star, level);
    SetText(bonusValueText.Get(), bonus.empty() ? std::string() : RuneUtils::GetDetails(bonus[0], ""));
    Show(bonusValueText2.Get() ? bonusValueText2->gameObject() : nullptr, bonus.size() >= 2);
    if (bonus.size() >= 2) SetText(bonusValueText2.Get(), RuneUtils::GetDetails(bonus[1], ""));
    const auto set = currRuneType->GetBonusSet();
    SetText(bonusSetTitleText.Get(), LocalizeUtils::GetFormattedText("rune/rune_setof", int(currRuneType->numberBonus)));
    SetText(bonusSetValueText.Get(), set.empty() ? std::string() : RuneUtils::GetDetailsSet(set[0]));
    Show(bonusSetValueText2.Get() ? bonusSetValueText2->gameObject() : nullptr, set.size() >= 2);
    if (set.size() >= 2) SetText(bonusSetValueText2.Get(), RuneUtils::GetDetailsSet(set[1]));
    if (auto* preview = targetRune.Get()) preview->Init(*currRuneType, level, star);
    SetText(runeNameText.Get(), currRuneType->MyName);
}

void GuideContentRune::OnAddRuneStarButtonClick(int offset) {
    const int m = HeroRoomLimits::MaxStarRune();
    star = ((offset + star + m + 1) % (m + 1) + (m + 1)) % (m + 1);
    ShowStars();
    ShowRune();
}

void GuideContentRune::ChangeRuneStar(int value) {
    star = value;
    ShowStars();
    ShowRune();
}

void GuideContentRune::OnAddRuneLevelButtonClick(int offset) {
    const int m = HeroRoomLimits::MaxEnhanceRune();
    level = ((offset + level + m + 1) % (m + 1) + (m + 1)) % (m + 1);
    ShowLevel();
    ShowRune();
}

// ---- tips page ----

namespace Encyclopedia {
void GameplayTipItemUI::SetData(int i, std::function<void(int)> cb) {
    index = i;
    callback = std::move(cb);
    SetText(NameLb.Get(), LocalizeUtils::GetText("tips/tip_name_" + std::to_string(i)));
}

void GameplayTipItemUI::OnClickBtn() {
    if (callback) callback(index);
}
} // namespace Encyclopedia

void GameplayTipsContent::OnEnable() {
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
    Invoke::InvokeProxy::Iinvoke().Invoke(Invoke::Caller(this), Invoke::InvokeCallback::Owned(this, [this] {
        if (auto* l = Scroller.Get(); l && l->dataSource() == this) l->JumpToDataIndex(0);
    }), DELAY_JUMP_TO_FIRST_ITEM);
}

void GameplayTipsContent::OnDisable() {
    if (auto* l = Scroller.Get()) l->SetDataSource(nullptr);
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
}

void GameplayTipsContent::SetData() {
    if (auto* l = Scroller.Get()) l->SetDataSource(this);
}

Object* GameplayTipsContent::GetCellView(engine::ui::RecyclingListView& list, int i, int) {
    Object* view = list.GetCellView("GameplayTip", [&] { return cellTemplate ? cellTemplate(list.contentRect()->gameObject()) : nullptr; });
    if (!view) return nullptr;
    view->SetName("Tip" + std::to_string(i));
    if (auto* cell = view->GetComponent<Encyclopedia::GameplayTipItemUI>()) {
        engine::Ref<GameplayTipsContent> self(this);
        cell->SetData(i, [self](int k) {
            if (auto* s = self.Get()) s->OnTip(k);
        });
    }
    return view;
}

void GameplayTipsContent::OnTip(int i) {
    const std::string id = std::to_string(i);
    SetText(TipLb.Get(), LocalizeUtils::GetText("tips/tip_description_" + id));
    SetText(TipNameLb.Get(), LocalizeUtils::GetText("tips/tip_name_" + id));
    if (auto* img = TipImg.Get()) img->SetSprite(PathUtils::EncyclopediaTips(i));
}

// ---- the screen ----

void EncyclopediaScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1260, 700});
    auto* voices = gameObject()->AddComponent<GuideTowerVoices>();
    for (int k = 0; k < 2; ++k) {
        const std::string n = std::to_string(k);
        voices->archerTower.push_back("voices/tower_archer_" + n);
        voices->barrackTower.push_back("voices/tower_barrack_" + n);
        voices->mageTower.push_back("voices/tower_mage_" + n);
        voices->golemTower.push_back("voices/tower_golem_" + n);
    }
    BuildMenu(panel);
    BuildInfo(panel);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnclose"), {160, 56}, {540, -310});
    close->gameObject()->AddComponent<ButtonExit>();
}

void EncyclopediaScene::BuildMenu(Object* panel) {
    Object* menu = ScreenWidgets::Stretch(panel, "ContentMenu");
    contentMenuGo_ = menu;
    ScreenWidgets::Label(menu, "Title", LocalizeUtils::GetText("worldmap/encyclopedia"), {600, 60}, {0, 250}, 40);
    const char* keys[4] = {"default/guide_name_gameplaytips", "default/guide_name_enemys", "default/guide_name_towers",
                           "default/guide_name_runes"};
    const std::string pictures[4] = {PathUtils::EncyclopediaTips(0), PathUtils::GuideEnemyIcon(8), PathUtils::GuideTowerIcon(0, 3),
                                     PathUtils::GuideRuneIcon(0)};
    engine::Ref<EncyclopediaScene> self(this);
    for (int i = 0; i < 4; ++i) {
        auto* b = ScreenWidgets::Button(menu, "Entry" + std::to_string(i), LocalizeUtils::GetText(keys[i]), {260, 320},
                                        {-435.0f + 290.0f * float(i), -20}, {0.2f, 0.3f, 0.45f, 1});
        ScreenWidgets::LabelOf(b->gameObject())->rectTransform()->SetAnchoredPosition({0, -120});
        auto* img = ScreenWidgets::Image(b->gameObject(), "Picture", {220, 220}, {0, 30}, {1, 1, 1, 1});
        img->SetSprite(pictures[i]);
        img->SetPreserveAspect(true);
        img->SetRaycastTarget(false);
        b->onClick().AddListener([self, i] {
            if (auto* s = self.Get()) s->SetData(i);
        });
    }
}

void EncyclopediaScene::BuildInfo(Object* panel) {
    Object* info = ScreenWidgets::Stretch(panel, "ContentInfo");
    contentInfoGo_ = info;
    titleLb_ = ScreenWidgets::Label(info, "TitleLb", "", {360, 50}, {-420, 310}, 32);
    Object* tabs = ScreenWidgets::Stretch(info, "Tabs");
    auto* bar = tabs->AddComponent<ShopTabbarWidget>();
    tabbarWidget_ = bar;
    bar->colorActive = {0.95f, 0.7f, 0.2f, 1};
    bar->colorInactive = {0.2f, 0.45f, 0.8f, 1};
    bar->initialIndex = -1;
    Object* pages = ScreenWidgets::Stretch(info, "Pages");
    pagesGo_ = pages;
    BuildUnits(ScreenWidgets::Stretch(pages, "Units"));
    BuildRunes(ScreenWidgets::Stretch(pages, "Runes"));
    BuildTips(ScreenWidgets::Stretch(pages, "Tips"));
    const char* keys[4] = {"default/guide_name_gameplaytips", "default/guide_name_enemys", "default/guide_name_towers",
                           "default/guide_name_runes"};
    for (int i = 0; i < 4; ++i) {
        auto* b = ScreenWidgets::Button(tabs, "Tab" + std::to_string(i), LocalizeUtils::GetText(keys[i]), {185, 50},
                                        {-120.0f + 195.0f * float(i), 310});
        ScreenWidgets::LabelOf(b->gameObject())->SetFontSize(22);
        bar->AddTab(b, i);
    }
    bar->OnTabClickedListeners.emplace_back(gameObject());
    OnMessage(ShopTabbarWidget::ON_TABBAR_CHANGED, [this](const std::any& a) {
        if (const int* i = std::any_cast<int>(&a)) OnTabbarChanged(*i);
    });
}

void EncyclopediaScene::BuildUnits(Object* page) {
    auto* u = page->AddComponent<GuideContentUnit>();
    unitsContent = u;
    u->toggleGroup = page->AddComponent<engine::ui::ToggleGroup>();
    u->ScrollView = GridList(page, {470, 560}, {-365, -30}, 6, 68, 6);
    u->itemTemplate = [](Object* content, int i) -> BaseDataUI* { return GuideUnitItemUI::Create(content, "Unit" + std::to_string(i), 68); };
    u->unitImage = ScreenWidgets::Image(page, "UnitImage", {200, 200}, {-40, 160}, {1, 1, 1, 1});
    u->unitImage->SetPreserveAspect(true);
    u->nameText = ScreenWidgets::Label(page, "Name", "", {400, 44}, {340, 250}, 30);
    u->skillText = ScreenWidgets::Label(page, "Skills", "", {420, 40}, {340, 205}, 20);
    u->descriptionText = ScreenWidgets::Label(page, "Description", "", {420, 120}, {340, 120}, 20);
    const char* keys[GuideContentUnit::STAT_COUNT] = {"gameplay/namehp", "gameplay/nameatk", "gameplay/namedef",
                                                      "gameplay/nameresistance", "gameplay/namemove_speed",
                                                      "gameplay/nameatk_speed", "gameplay/name_range",
                                                      "gameplay/namecrit_rate", "gameplay/namecrit_damage"};
    const int icons[GuideContentUnit::STAT_COUNT] = {0, 5, 3, 4, 1, 2, 9, 6, 7};
    // The stat rows in a column: a hidden row leaves no gap.
    Object* statsGo = Object::Create("Stats", page);
    engine::ui::RectTransform::Of(statsGo)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {310, 37}, {520, 34.0f * static_cast<float>(GuideContentUnit::STAT_COUNT)});
    auto* column = statsGo->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    for (int s = 0; s < GuideContentUnit::STAT_COUNT; ++s) {
        Object* row = Object::Create(std::string("Row") + std::to_string(s), statsGo);
        engine::ui::RectTransform::Of(row)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 34});
        u->statRows[s] = row;
        ScreenWidgets::Image(row, "Icon", {28, 28}, {-220, 0}, {1, 1, 1, 1})->SetSprite(PathUtils::StatIcon(icons[s]));
        auto* name = ScreenWidgets::Label(row, "Name", LocalizeUtils::GetText(keys[s]), {230, 32}, {-85, 0}, 20);
        name->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
        u->stats[s] = ScreenWidgets::Label(row, "Value", "", {250, 32}, {160, 0}, 20);
        u->stats[s]->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    }
    Object* diff = ScreenWidgets::Stretch(page, "Difficulty");
    u->difficultyPanel = diff;
    u->difficultyText = ScreenWidgets::Label(diff, "DifficultyText", "", {130, 44}, {-35, 20}, 22);
    auto* prev = ScreenWidgets::Button(diff, "BtnPrev", "<", {50, 50}, {-125, 20});
    ScreenWidgets::OnClick(prev, u, &GuideContentUnit::OnClickPrevDifficulty);
    auto* next = ScreenWidgets::Button(diff, "BtnNext", ">", {50, 50}, {55, 20});
    ScreenWidgets::OnClick(next, u, &GuideContentUnit::OnClickNextDifficulty);
}

void EncyclopediaScene::BuildRunes(Object* page) {
    auto* r = page->AddComponent<GuideContentRune>();
    runesContent = r;
    r->toggleGroup = page->AddComponent<engine::ui::ToggleGroup>();
    r->ScrollView = GridList(page, {420, 560}, {-390, -30}, 4, 90, 10);
    r->itemTemplate = [](Object* content, int i) -> BaseDataUI* { return GuideRuneItem::Create(content, "Rune" + std::to_string(i), 90); };
    engine::Ref<GuideContentRune> self(r);
    // The preview: the rune's picture, its star bar and "+level".
    auto* previewButton = ScreenWidgets::Button(page, "TargetRune", "", {170, 190}, {40, 150}, {0.16f, 0.15f, 0.2f, 1});
    Object* po = previewButton->gameObject();
    if (auto* l = ScreenWidgets::LabelOf(po)) Object::Destroy(l->gameObject());
    auto* preview = po->AddComponent<UI::Guide::Rune::RuneItem>();
    preview->iconImage = ScreenWidgets::Image(po, "Icon", {150, 150}, {0, 12}, {1, 1, 1, 1});
    preview->iconImage->SetPreserveAspect(true);
    preview->iconImage->SetRaycastTarget(false);
    ScreenWidgets::Image(po, "StarBack", {150, 14}, {0, -80}, {0.1f, 0.1f, 0.12f, 1})->SetRaycastTarget(false);
    preview->starImage = ScreenWidgets::Image(po, "StarBar", {150, 14}, {0, -80}, {0.95f, 0.8f, 0.2f, 1});
    preview->starImage->SetType(engine::ui::ImageType::Filled);
    preview->starImage->SetFillMethod(engine::FillMethod::Horizontal);
    preview->starImage->SetRaycastTarget(false);
    preview->levelText = ScreenWidgets::Label(po, "LevelText", "", {80, 36}, {50, 75}, 24);
    r->targetRune = preview;
    r->runeNameText = ScreenWidgets::Label(page, "RuneName", "", {380, 44}, {360, 230}, 30);
    r->bonusValueText = ScreenWidgets::Label(page, "Bonus1", "", {380, 34}, {360, 170}, 22);
    r->bonusValueText2 = ScreenWidgets::Label(page, "Bonus2", "", {380, 34}, {360, 135}, 22);
    r->bonusSetTitleText = ScreenWidgets::Label(page, "SetTitle", "", {380, 34}, {360, 80}, 22);
    r->bonusSetValueText = ScreenWidgets::Label(page, "SetBonus1", "", {380, 34}, {360, 45}, 20);
    r->bonusSetValueText2 = ScreenWidgets::Label(page, "SetBonus2", "", {380, 34}, {360, 10}, 20);
    Object* stars = ScreenWidgets::Stretch(page, "Stars");
    r->starsRoot = stars;
    const int maxStar = HeroRoomLimits::MaxStarRune();
    for (int i = 0; i <= maxStar; ++i) {
        auto* b = ScreenWidgets::Button(stars, "Star" + std::to_string(i), "", {44, 44}, {-20.0f + 52.0f * float(i), -80},
                                        {0.95f, 0.8f, 0.2f, 1});
        auto* starImg = b->gameObject()->GetComponent<engine::ui::Image>();
        starImg->SetColor({1, 1, 1, 1});
        starImg->SetSprite("UI/Hud/star");
        starImg->SetPreserveAspect(true);
        b->onClick().AddListener([self, i] {
            if (auto* s = self.Get()) s->OnChangeRuneStarButtonClick(i);
        });
    }
    auto arrow = [&](const std::string& name, const std::string& label, engine::Vec2 pos, bool starArrow, int offset) {
        auto* b = ScreenWidgets::Button(page, name, label, {56, 50}, pos);
        b->onClick().AddListener([self, starArrow, offset] {
            if (auto* s = self.Get()) {
                if (starArrow) s->OnAddRuneStarButtonClick(offset);
                else s->OnAddRuneLevelButtonClick(offset);
            }
        });
    };
    arrow("BtnStarPrev", "<", {-90, -80}, true, -1);
    arrow("BtnStarNext", ">", {-20.0f + 52.0f * float(maxStar + 1) + 10, -80}, true, 1);
    r->runeLevelText = ScreenWidgets::Label(page, "LevelText", "", {200, 40}, {100, -160}, 24);
    arrow("BtnLevelPrev", "<", {-30, -160}, false, -1);
    arrow("BtnLevelNext", ">", {230, -160}, false, 1);
}

void EncyclopediaScene::BuildTips(Object* page) {
    auto* t = page->AddComponent<GameplayTipsContent>();
    tipsContent = t;
    int tips = 0;
    while (LocalizeUtils::HasText("tips/tip_name_" + std::to_string(tips))) ++tips;
    t->NumberTips = tips;
    t->Scroller = ScreenWidgets::ScrollList(page, "List", {400, 560}, {-400, -30}, {0, 0, 0, 0.2f});
    t->cellTemplate = [](Object* content) {
        Object* o = Object::Create("Tip", content);
        engine::ui::RectTransform::Of(o)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, GameplayTipsContent::CELL_SIZE});
        auto* b = ScreenWidgets::Button(o, "Btn", "", {380, 56}, {0, 0}, {0.22f, 0.24f, 0.32f, 1});
        auto* cell = o->AddComponent<Encyclopedia::GameplayTipItemUI>();
        cell->NameLb = ScreenWidgets::LabelOf(b->gameObject());
        cell->NameLb->SetFontSize(20);
        b->gameObject()->AddComponent<BaseButtonUI>();
        engine::Ref<Encyclopedia::GameplayTipItemUI> self(cell);
        b->onClick().AddListener([self] {
            if (auto* s = self.Get()) s->OnClickBtn();
        });
        return o;
    };
    t->TipImg = ScreenWidgets::Image(page, "TipImg", {300, 300}, {200, 110}, {1, 1, 1, 1});
    t->TipImg->SetPreserveAspect(true);
    t->TipNameLb = ScreenWidgets::Label(page, "TipNameLb", "", {560, 44}, {200, -80}, 28);
    t->TipLb = ScreenWidgets::Label(page, "TipLb", "", {600, 140}, {200, -180}, 22);
    // Before a tap the page shows the first tip.
    if (tips > 0) t->OnTip(0);
}

void EncyclopediaScene::FindPages() {
    Object* pages = pagesGo_.Get();
    if (!pages) return;
    for (Object* child : pages->children()) {
        if (!unitsContent)
            if (auto* u = child->GetComponent<GuideContentUnit>()) unitsContent = u;
        if (!runesContent)
            if (auto* r = child->GetComponent<GuideContentRune>()) runesContent = r;
        if (!tipsContent)
            if (auto* t = child->GetComponent<GameplayTipsContent>()) tipsContent = t;
    }
}

void EncyclopediaScene::Start() {
    FindPages();
    if (subscribed_) return;
    subscribed_ = true;
    auto h = EventManager::NoParamEvent::Handler::Bind(this, &EncyclopediaScene::HandleOnRestoreData);
    AddOnce(EventManager::OnRestoreData, h);
    if (auto* d = EventDispatcher::Instance)
        d->RegisterListener(EventID::OnChangeDifficulty, this, &EncyclopediaScene::HandleChangeDifficulty);
}

void EncyclopediaScene::OnEnable() {
    if (isRefreshData) {
        isRefreshData = false;
        FindPages();
    }
    index = -1;
    Show(contentMenuGo_.Get(), true);
    Show(contentInfoGo_.Get(), false);
}

void EncyclopediaScene::OnDisable() { index = -1; }

void EncyclopediaScene::OnDestroy() {
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &EncyclopediaScene::HandleOnRestoreData));
    if (auto* d = EventDispatcher::Instance)
        d->RemoveListener(EventID::OnChangeDifficulty, this, &EncyclopediaScene::HandleChangeDifficulty);
}

void EncyclopediaScene::SetData(int contentType) {
    Show(contentMenuGo_.Get(), false);
    Show(contentInfoGo_.Get(), true);
    if (auto* bar = tabbarWidget_.Get()) bar->SetSelected(contentType);
}

void EncyclopediaScene::OnTabbarChanged(int tab) {
    if (tab == index) return;
    index = tab;
    ShowContent(tab);
}

std::string EncyclopediaScene::lastVoice() const { return LastVoiceStore; }

void EncyclopediaScene::ShowContent(int type) {
    GuideContentUnit* units = unitsContent.Get();
    GuideContentRune* runePage = runesContent.Get();
    GameplayTipsContent* tips = tipsContent.Get();
    Show(units ? units->gameObject() : nullptr, false);
    Show(runePage ? runePage->gameObject() : nullptr, false);
    Show(tips ? tips->gameObject() : nullptr, false);
    auto& hub = BaseData::Instance();
    switch (type) {
    case int(ContentType::Tip):
        SetText(titleLb_.Get(), LocalizeUtils::GetText("default/guide_name_gameplaytips"));
        if (tips) {
            tips->SetData();
            Show(tips->gameObject(), true);
        }
        break;
    case int(ContentType::Enemy): {
        SetText(titleLb_.Get(), LocalizeUtils::GetText("default/guide_name_enemys"));
        const Data::DifficultyType d = units ? units->selectedDifficulty : Data::DifficultyType::NORMAL;
        const LocalDataType table = d == Data::DifficultyType::HELL        ? LocalDataType::EnemyChallenge
                                    : d == Data::DifficultyType::NIGHTMARE ? LocalDataType::EnemyHard
                                                                           : LocalDataType::EnemyNormal;
        if (hub.HasLocalData(table))
            if (auto rows = hub.GetAllLocalData<BaseUnitData>(table)) {
                listEnemy.clear();
                const auto& ignore = ConfigStatics::enemyIgnoreGuide;
                for (auto& r : *rows)
                    if (r && std::find(ignore.begin(), ignore.end(), r->Id) == ignore.end()) listEnemy.push_back(r);
            }
        if (units) {
            Show(units->gameObject(), true);
            units->SetUnits(listEnemy);
        }
        break;
    }
    case int(ContentType::Tower):
        SetText(titleLb_.Get(), LocalizeUtils::GetText("default/guide_name_towers"));
        if (listTower.empty())
            for (LocalDataType t : {LocalDataType::Archer, LocalDataType::Barrack, LocalDataType::Mage, LocalDataType::Golem})
                if (hub.HasLocalData(t))
                    if (auto rows = hub.GetAllLocalData<BaseUnitData>(t))
                        for (auto& r : *rows)
                            if (r && TowerKind(*r) >= 0) listTower.push_back(r);
        if (units) {
            Show(units->gameObject(), true);
            units->SetUnits(listTower);
        }
        break;
    case int(ContentType::Rune):
        SetText(titleLb_.Get(), LocalizeUtils::GetText("default/guide_name_runes"));
        if (runes.empty() && hub.HasLocalData(LocalDataType::RuneItem))
            if (auto rows = hub.GetAllLocalData<RuneItemData>(LocalDataType::RuneItem))
                for (auto& r : *rows)
                    if (r) runes.push_back(r);
        if (runePage) {
            Show(runePage->gameObject(), true);
            runePage->SetRunes(runes);
        }
        break;
    default: Log::Warning("nothing to show");
    }
}

void EncyclopediaScene::OnSelectUnit(int i) {
    if (GuideContentUnit* u = unitsContent.Get()) u->Select(i, false, 0);
}

void EncyclopediaScene::OnClickNextDifficulty() {
    if (GuideContentUnit* u = unitsContent.Get()) u->OnClickNextDifficulty();
}
void EncyclopediaScene::OnClickPrevDifficulty() {
    if (GuideContentUnit* u = unitsContent.Get()) u->OnClickPrevDifficulty();
}
