#include "meta/heroroom/EncyclopediaScene.h"
#include "foundation/events/AddOnce.h"
#include "meta/heroroom/HeroRoomText.h"

#include <algorithm>
#include <limits>
#include <cstdio>
#include <functional>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "data/towers/TowerData.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/HeroRoomWallet.h"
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
bool KnownTower(const BaseTowerData& t) {
    return BaseUser::Instance().GuideData().CheckUnlockTower(TowerKind(t), t.level + t.branch);
}
bool KnownEnemy(int id) { return BaseUser::Instance().GuideData().CheckUnlockEnemy(id); }

GuideListItem MakeItem(Object* parent, const std::string& name, engine::Vec2 pos, float size) {
    GuideListItem item;
    auto* b = ScreenWidgets::Button(parent, name, "", {size, size}, pos, {0.22f, 0.24f, 0.32f, 1});
    item.button = b;
    item.selected = ScreenWidgets::Image(b->gameObject(), "Selected", {size + 8, size + 8}, {0, 0}, {0.95f, 0.7f, 0.2f, 0.55f})->gameObject();
    item.icon = ScreenWidgets::Image(b->gameObject(), "Icon", {size - 8, size - 8}, {0, 0}, {1, 1, 1, 1});
    item.icon->SetPreserveAspect(true);
    item.icon->SetRaycastTarget(false);
    item.questionMark = ScreenWidgets::Label(b->gameObject(), "QuestionMark", "?", {size, size}, {0, 0}, 40)->gameObject();
    Show(item.selected.Get(), false);
    return item;
}

// count cells named prefix + index, cols a row, step apart from the top-left one at origin; a
// click on one calls onSelect with its index.
void AddGrid(std::vector<GuideListItem>& items, Object* list, const std::string& prefix, int count, int cols,
             engine::Vec2 origin, float step, float size, const std::function<void(int)>& onSelect) {
    for (int i = 0; i < count; ++i) {
        items.push_back(MakeItem(list, prefix + std::to_string(i),
                                 {origin.x + step * float(i % cols), origin.y - step * float(i / cols)}, size));
        items.back().button->onClick().AddListener([onSelect, i] { onSelect(i); });
    }
}
} // namespace

// ---- tower voices ----

std::string GuideTowerVoices::GetTowerVoice(int id, int level, int branch) {
    static const int kClips = 2;
    const char* kind = id == 1 ? "barrack" : id == 2 ? "mage" : id == 3 ? "golem" : "archer";
    const int at = std::clamp(level + branch, 0, kClips - 1);
    return std::string("voices/tower_") + kind + "_" + std::to_string(at);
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

void GuideContentUnit::SetData(const std::vector<std::shared_ptr<BaseUnitData>>& list) {
    units = list;
    for (size_t i = 0; i < items.size(); ++i) {
        GuideListItem& item = items[i];
        Object* o = item.button.Get() ? item.button->gameObject() : nullptr;
        Show(o, i < list.size());
        if (i >= list.size() || !list[i]) continue;
        const BaseUnitData& row = *list[i];
        const BaseTowerData* tower = AsTower(row);
        const bool known = tower ? KnownTower(*tower) : KnownEnemy(row.Id);
        if (auto* img = item.icon.Get())
            img->SetSprite(!known ? PathUtils::GuideUnknown()
                           : tower ? PathUtils::GuideTowerIcon(row.Id, tower->level + tower->branch)
                                   : PathUtils::GuideEnemyIcon(row.Id));
        Show(item.questionMark.Get(), !known);
    }
    Select(0);
}

void GuideContentUnit::Select(int i) {
    if (i < 0 || i >= int(units.size())) return;
    for (size_t k = 0; k < items.size(); ++k) Show(items[k].selected.Get(), int(k) == i);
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

// ---- rune page ----

namespace {
std::string RuneBonusText(const StatValueItem& b) {
    const std::string name = LocalizeUtils::GetRuneValueName(b.type);
    const std::string value = b.isRatio ? Fixed2(b.value * 100) + "%" : Fixed2(b.value);
    return name + " +" + value;
}
} // namespace

void GuideContentRune::SetData(const std::vector<std::shared_ptr<RuneItemData>>& list) {
    runes = list;
    if (!isInit) {
        isInit = true;
        star = HeroRoomLimits::MaxStarRune();
        level = HeroRoomLimits::MaxEnhanceRune();
    }
    for (size_t i = 0; i < items.size(); ++i) {
        Show(items[i].button.Get() ? items[i].button->gameObject() : nullptr, i < list.size());
        if (i < list.size() && list[i])
            if (auto* img = items[i].icon.Get()) img->SetSprite(PathUtils::GuideRuneIcon(list[i]->Id()));
        Show(items[i].questionMark.Get(), false);
    }
    Init();
    Select(0);
}

void GuideContentRune::Init() {
    for (size_t i = 0; i < starIcons.size(); ++i)
        if (auto* s = starIcons[i].Get()) s->gameObject()->SetActive(int(i) <= star);
    SetText(runeLevelText.Get(), LocalizeUtils::GetText("gameplay/level") + " " + std::to_string(level));
}

void GuideContentRune::Select(int i) {
    if (i < 0 || i >= int(runes.size())) return;
    for (size_t k = 0; k < items.size(); ++k) Show(items[k].selected.Get(), int(k) == i);
    currRuneType = runes[size_t(i)];
    ShowRune();
}

void GuideContentRune::ShowRune() {
    if (!currRuneType) return;
    const auto bonus = currRuneType->GetBonus(star, level);
    SetText(bonusValueText.Get(), bonus.empty() ? std::string() : RuneBonusText(bonus[0]));
    Show(bonusValueText2.Get() ? bonusValueText2->gameObject() : nullptr, bonus.size() >= 2);
    if (bonus.size() >= 2) SetText(bonusValueText2.Get(), RuneBonusText(bonus[1]));
    const auto set = currRuneType->GetBonusSet();
    SetText(bonusSetTitleText.Get(), LocalizeUtils::GetFormattedText("rune/rune_setof", int(currRuneType->numberBonus)));
    SetText(bonusSetValueText.Get(), set.empty() ? std::string() : RuneBonusText(set[0]));
    Show(bonusSetValueText2.Get() ? bonusSetValueText2->gameObject() : nullptr, set.size() >= 2);
    if (set.size() >= 2) SetText(bonusSetValueText2.Get(), RuneBonusText(set[1]));
    SetText(previewLevelText.Get(), "+" + std::to_string(level));
    if (auto* s = previewStar.Get()) s->SetFillAmount(float(star + 1) / float(HeroRoomLimits::MaxStarRune() + 1));
    if (auto* i = previewIcon.Get()) i->SetSprite(PathUtils::RuneIcon(currRuneType->Id(), star));
    SetText(runeNameText.Get(), currRuneType->MyName);
}

void GuideContentRune::OnAddRuneStarButtonClick(int offset) {
    const int m = HeroRoomLimits::MaxStarRune();
    star = ((offset + star) % (m + 1) + (m + 1)) % (m + 1);
    Init();
    ShowRune();
}

void GuideContentRune::ChangeRuneStar(int value) {
    star = std::clamp(value, 0, HeroRoomLimits::MaxStarRune());
    Init();
    ShowRune();
}

void GuideContentRune::OnAddRuneLevelButtonClick(int offset) {
    const int m = HeroRoomLimits::MaxEnhanceRune();
    level = ((offset + level) % (m + 1) + (m + 1)) % (m + 1);
    Init();
    ShowRune();
}

// ---- tips page ----

void GameplayTipsContent::SetData() {
    for (size_t i = 0; i < cells.size(); ++i)
        if (auto* b = cells[i].Get())
            if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetText(LocalizeUtils::GetText("tips/tip_name_" + std::to_string(i)));
    OnTip(0);
}

void GameplayTipsContent::OnTip(int i) {
    if (i < 0 || i >= NumberTips) return;
    SetText(TipLb.Get(), LocalizeUtils::GetText("tips/tip_description_" + std::to_string(i)));
    SetText(TipNameLb.Get(), LocalizeUtils::GetText("tips/tip_name_" + std::to_string(i)));
    if (auto* img = TipImg.Get()) img->SetSprite(PathUtils::EncyclopediaTips(i));
}

// ---- the screen ----

void EncyclopediaScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1260, 700});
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
    GuideContentUnit& u = unitsContent;
    u.root = page;
    engine::Ref<EncyclopediaScene> self(this);
    Object* list = ScreenWidgets::Stretch(page, "List");
    AddGrid(u.items, list, "Unit", 36, 6, {-580, 235}, 74, 68, [self](int i) {
        if (auto* s = self.Get()) s->OnSelectUnit(i);
    });
    u.unitImage = ScreenWidgets::Image(page, "UnitImage", {200, 200}, {-40, 160}, {1, 1, 1, 1});
    u.unitImage->SetPreserveAspect(true);
    u.nameText = ScreenWidgets::Label(page, "Name", "", {400, 44}, {340, 250}, 30);
    u.skillText = ScreenWidgets::Label(page, "Skills", "", {420, 40}, {340, 205}, 20);
    u.descriptionText = ScreenWidgets::Label(page, "Description", "", {420, 120}, {340, 120}, 20);
    const char* keys[GuideContentUnit::STAT_COUNT] = {"gameplay/namehp", "gameplay/nameatk", "gameplay/namedef",
                                                      "gameplay/nameresistance", "gameplay/namemove_speed",
                                                      "gameplay/nameatk_speed", "gameplay/name_range",
                                                      "gameplay/namecrit_rate", "gameplay/namecrit_damage"};
    const int icons[GuideContentUnit::STAT_COUNT] = {0, 5, 3, 4, 1, 2, 9, 6, 7};
    for (int s = 0; s < GuideContentUnit::STAT_COUNT; ++s) {
        const float y = 20.0f - 34.0f * float(s);
        Object* row = ScreenWidgets::Stretch(page, std::string("Row") + std::to_string(s));
        u.statRows[s] = row;
        ScreenWidgets::Image(row, "Icon", {28, 28}, {90, y}, {1, 1, 1, 1})->SetSprite(PathUtils::StatIcon(icons[s]));
        auto* name = ScreenWidgets::Label(row, "Name", LocalizeUtils::GetText(keys[s]), {230, 32}, {225, y}, 20);
        name->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
        u.stats[s] = ScreenWidgets::Label(row, "Value", "", {250, 32}, {470, y}, 20);
        u.stats[s]->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    }
    Object* diff = ScreenWidgets::Stretch(page, "Difficulty");
    u.difficultyPanel = diff;
    u.difficultyText = ScreenWidgets::Label(diff, "DifficultyText", "", {130, 44}, {-35, 20}, 22);
    auto* prev = ScreenWidgets::Button(diff, "BtnPrev", "<", {50, 50}, {-125, 20});
    ScreenWidgets::OnClick(prev, this, &EncyclopediaScene::OnClickPrevDifficulty);
    auto* next = ScreenWidgets::Button(diff, "BtnNext", ">", {50, 50}, {55, 20});
    ScreenWidgets::OnClick(next, this, &EncyclopediaScene::OnClickNextDifficulty);
}

void EncyclopediaScene::BuildRunes(Object* page) {
    GuideContentRune& r = runesContent;
    r.root = page;
    engine::Ref<EncyclopediaScene> self(this);
    Object* list = ScreenWidgets::Stretch(page, "List");
    AddGrid(r.items, list, "Rune", 12, 4, {-560, 220}, 100, 90, [self](int i) {
        if (auto* s = self.Get()) s->runesContent.Select(i);
    });
    r.previewIcon = ScreenWidgets::Image(page, "PreviewIcon", {160, 160}, {40, 160}, {1, 1, 1, 1});
    r.previewIcon->SetPreserveAspect(true);
    ScreenWidgets::Image(page, "StarBack", {160, 14}, {40, 70}, {0.1f, 0.1f, 0.12f, 1});
    r.previewStar = ScreenWidgets::Image(page, "StarBar", {160, 14}, {40, 70}, {0.95f, 0.8f, 0.2f, 1});
    r.previewStar->SetType(engine::ui::ImageType::Filled);
    r.previewStar->SetFillMethod(engine::FillMethod::Horizontal);
    r.previewLevelText = ScreenWidgets::Label(page, "PreviewLevel", "", {100, 36}, {110, 230}, 24);
    r.runeNameText = ScreenWidgets::Label(page, "RuneName", "", {380, 44}, {360, 230}, 30);
    r.bonusValueText = ScreenWidgets::Label(page, "Bonus1", "", {380, 34}, {360, 170}, 22);
    r.bonusValueText2 = ScreenWidgets::Label(page, "Bonus2", "", {380, 34}, {360, 135}, 22);
    r.bonusSetTitleText = ScreenWidgets::Label(page, "SetTitle", "", {380, 34}, {360, 80}, 22);
    r.bonusSetValueText = ScreenWidgets::Label(page, "SetBonus1", "", {380, 34}, {360, 45}, 20);
    r.bonusSetValueText2 = ScreenWidgets::Label(page, "SetBonus2", "", {380, 34}, {360, 10}, 20);
    Object* stars = ScreenWidgets::Stretch(page, "Stars");
    r.starsRoot = stars;
    const int maxStar = HeroRoomLimits::MaxStarRune();
    for (int i = 0; i <= maxStar; ++i) {
        auto* b = ScreenWidgets::Button(stars, "Star" + std::to_string(i), "", {44, 44}, {-20.0f + 52.0f * float(i), -80},
                                        {0.95f, 0.8f, 0.2f, 1});
        auto* starImg = b->gameObject()->GetComponent<engine::ui::Image>();
        starImg->SetColor({1, 1, 1, 1});
        starImg->SetSprite("UI/Hud/star");
        starImg->SetPreserveAspect(true);
        r.starIcons.emplace_back(starImg);
        b->onClick().AddListener([self, i] {
            if (auto* s = self.Get()) s->runesContent.ChangeRuneStar(i);
        });
    }
    auto arrow = [&](const std::string& name, const std::string& label, engine::Vec2 pos, bool starArrow, int offset) {
        auto* b = ScreenWidgets::Button(page, name, label, {56, 50}, pos);
        b->onClick().AddListener([self, starArrow, offset] {
            if (auto* s = self.Get()) {
                if (starArrow) s->runesContent.OnAddRuneStarButtonClick(offset);
                else s->runesContent.OnAddRuneLevelButtonClick(offset);
            }
        });
    };
    arrow("BtnStarPrev", "<", {-90, -80}, true, -1);
    arrow("BtnStarNext", ">", {-20.0f + 52.0f * float(maxStar + 1) + 10, -80}, true, 1);
    r.runeLevelText = ScreenWidgets::Label(page, "LevelText", "", {200, 40}, {100, -160}, 24);
    arrow("BtnLevelPrev", "<", {-30, -160}, false, -1);
    arrow("BtnLevelNext", ">", {230, -160}, false, 1);
}

void EncyclopediaScene::BuildTips(Object* page) {
    GameplayTipsContent& t = tipsContent;
    t.root = page;
    engine::Ref<EncyclopediaScene> self(this);
    for (int i = 0; i < GameplayTipsContent::NumberTips; ++i) {
        auto* b = ScreenWidgets::Button(page, "Tip" + std::to_string(i), "", {380, 56}, {-400, 230.0f - 65.0f * float(i)},
                                        {0.22f, 0.24f, 0.32f, 1});
        ScreenWidgets::LabelOf(b->gameObject())->SetFontSize(20);
        t.cells.emplace_back(b);
        b->onClick().AddListener([self, i] {
            if (auto* s = self.Get()) s->tipsContent.OnTip(i);
        });
    }
    t.TipImg = ScreenWidgets::Image(page, "TipImg", {300, 300}, {200, 110}, {1, 1, 1, 1});
    t.TipImg->SetPreserveAspect(true);
    t.TipNameLb = ScreenWidgets::Label(page, "TipNameLb", "", {560, 44}, {200, -80}, 28);
    t.TipLb = ScreenWidgets::Label(page, "TipLb", "", {600, 140}, {200, -180}, 22);
}

void EncyclopediaScene::Start() {
    if (subscribed_) return;
    subscribed_ = true;
    auto h = EventManager::NoParamEvent::Handler::Bind(this, &EncyclopediaScene::HandleOnRestoreData);
    AddOnce(EventManager::OnRestoreData, h);
    if (auto* d = EventDispatcher::Instance)
        d->RegisterListener(EventID::OnChangeDifficulty, this, &EncyclopediaScene::HandleChangeDifficulty);
}

void EncyclopediaScene::OnEnable() {
    if (isRefreshData) isRefreshData = false;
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

void EncyclopediaScene::ShowContent(int type) {
    Show(unitsContent.root.Get(), false);
    Show(runesContent.root.Get(), false);
    Show(tipsContent.root.Get(), false);
    auto& hub = BaseData::Instance();
    switch (type) {
    case int(ContentType::Tip):
        SetText(titleLb_.Get(), LocalizeUtils::GetText("default/guide_name_gameplaytips"));
        Show(tipsContent.root.Get(), true);
        tipsContent.SetData();
        break;
    case int(ContentType::Enemy): {
        SetText(titleLb_.Get(), LocalizeUtils::GetText("default/guide_name_enemys"));
        const LocalDataType table = unitsContent.selectedDifficulty == Data::DifficultyType::HELL        ? LocalDataType::EnemyChallenge
                                    : unitsContent.selectedDifficulty == Data::DifficultyType::NIGHTMARE ? LocalDataType::EnemyHard
                                                                                                         : LocalDataType::EnemyNormal;
        if (hub.HasLocalData(table))
            if (auto rows = hub.GetAllLocalData<BaseUnitData>(table)) {
                listEnemy.clear();
                const auto& ignore = ConfigStatics::enemyIgnoreGuide;
                for (auto& r : *rows)
                    if (r && std::find(ignore.begin(), ignore.end(), r->Id) == ignore.end()) listEnemy.push_back(r);
            }
        Show(unitsContent.root.Get(), true);
        unitsContent.SetData(listEnemy);
        OnSelectUnit(0);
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
        Show(unitsContent.root.Get(), true);
        unitsContent.SetData(listTower);
        OnSelectUnit(0);
        break;
    case int(ContentType::Rune):
        SetText(titleLb_.Get(), LocalizeUtils::GetText("default/guide_name_runes"));
        if (runes.empty() && hub.HasLocalData(LocalDataType::RuneItem))
            if (auto rows = hub.GetAllLocalData<RuneItemData>(LocalDataType::RuneItem))
                for (auto& r : *rows)
                    if (r) runes.push_back(r);
        Show(runesContent.root.Get(), true);
        runesContent.SetData(runes);
        break;
    default: Log::Warning("nothing to show");
    }
}

void EncyclopediaScene::OnSelectUnit(int i) {
    GuideContentUnit& u = unitsContent;
    if (i < 0 || i >= int(u.units.size()) || !u.units[size_t(i)]) {
        if (auto* img = u.unitImage.Get()) img->SetSprite("");
        u.ShowProperties(GuideContentUnit::UnitProperties());
        return;
    }
    u.dataIndex = i;
    u.Select(i);
    const BaseUnitData& row = *u.units[size_t(i)];
    if (AsTower(row)) ShowTower(row);
    else ShowEnemy(row);
}

void EncyclopediaScene::ShowEnemy(const BaseUnitData& row) {
    GuideContentUnit& u = unitsContent;
    const bool locked = !KnownEnemy(row.Id);
    for (int s : {GuideContentUnit::MOVE_SPEED, GuideContentUnit::HEALTH, GuideContentUnit::ARMOR, GuideContentUnit::RESISTANCE})
        Show(u.statRows[s].Get(), true);
    const std::string id = std::to_string(row.Id);
    if (locked) {
        int map = 0;
        const auto& lists = ConfigStatics::ENEMY_IN_MAP;
        for (size_t m = 0; m < lists.size(); ++m)
            if (std::find(lists[m].begin(), lists[m].end(), row.Id) != lists[m].end()) {
                map = int(m) + 1;
                break;
            }
        if (auto* img = u.unitImage.Get()) img->SetSprite(PathUtils::GuideUnknown());
        SetText(u.descriptionText.Get(), LocalizeUtils::GetFormattedText("default/guide_unlock_enemy", map));
        SetText(u.skillText.Get(), GuideContentUnit::SKILL_LOCK);
        SetText(u.nameText.Get(), GuideContentUnit::NAME_LOCK);
    } else {
        if (auto* img = u.unitImage.Get()) img->SetSprite(PathUtils::GuideEnemyIcon(row.Id));
        SetText(u.descriptionText.Get(), LocalizeUtils::GetText("enemy/enemy_details" + id));
        SetText(u.skillText.Get(), LocalizeUtils::GetText("enemy/enemy_skill_" + id));
        SetText(u.nameText.Get(), LocalizeUtils::GetText("enemy/enemy_name" + id));
    }
    Show(u.difficultyPanel.Get(), true);
    u.ShowProperties(GuideContentUnit::UnitProperties(row, locked));
}

void EncyclopediaScene::ShowTower(const BaseUnitData& row) {
    GuideContentUnit& u = unitsContent;
    const BaseTowerData& tower = *AsTower(row);
    const bool locked = !KnownTower(tower);
    const bool barrack = dynamic_cast<const BarrackTowerData*>(&row) != nullptr;
    Show(u.statRows[GuideContentUnit::MOVE_SPEED].Get(), false);
    for (int s : {GuideContentUnit::HEALTH, GuideContentUnit::ARMOR, GuideContentUnit::RESISTANCE}) Show(u.statRows[s].Get(), barrack);
    const std::string suffix = std::to_string(row.Id) + "_" + std::to_string(tower.level + tower.branch);
    if (locked) {
        if (auto* img = u.unitImage.Get()) img->SetSprite(PathUtils::GuideUnknown());
        SetText(u.descriptionText.Get(), LocalizeUtils::GetText("default/guide_unlock_tower"));
        SetText(u.skillText.Get(), GuideContentUnit::SKILL_LOCK);
        SetText(u.nameText.Get(), GuideContentUnit::NAME_LOCK);
    } else {
        if (auto* img = u.unitImage.Get()) img->SetSprite(PathUtils::GuideTowerIcon(row.Id, tower.level + tower.branch));
        SetText(u.nameText.Get(), LocalizeUtils::GetText("tower/tower_name_" + suffix));
        SetText(u.descriptionText.Get(), LocalizeUtils::GetText("tower/tower_description_" + suffix));
        const std::string a = TextOrEmpty("tower/tower_skill_name_" + suffix + "_0");
        const std::string b = TextOrEmpty("tower/tower_skill_name_" + suffix + "_1");
        SetText(u.skillText.Get(), a.empty() && b.empty() ? std::string() : a + ", " + b);
        lastVoice_ = GuideTowerVoices::GetTowerVoice(row.Id, tower.level, tower.branch);
        if (SoundManager* s = SoundManager::Instance()) s->PlayVoiceSound(lastVoice_);
    }
    Show(u.difficultyPanel.Get(), false);
    u.ShowProperties(GuideContentUnit::UnitProperties(row, locked));
}

void EncyclopediaScene::ChangeDifficulty(int step) {
    GuideContentUnit& u = unitsContent;
    u.selectedDifficulty = static_cast<Data::DifficultyType>((int(u.selectedDifficulty) + step + 3) % 3);
    SetText(u.difficultyText.Get(), LocalizeUtils::GetDifficultyText(u.selectedDifficulty));
    const int keep = u.dataIndex;
    EventDispatcherExtension::PostEvent(EventDispatcher::Sender(this), EventID::OnChangeDifficulty);
    if (!EventDispatcher::Instance) ShowContent(index);
    OnSelectUnit(keep);
}

void EncyclopediaScene::OnClickNextDifficulty() { ChangeDifficulty(1); }
void EncyclopediaScene::OnClickPrevDifficulty() { ChangeDifficulty(-1); }
