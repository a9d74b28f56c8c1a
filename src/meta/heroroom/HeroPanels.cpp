/*
 * Builds and drives the three hero-room tabs for the hero the HeroScene shows: stat table, skills
 * and skins. Each tab's Create lays out its widgets and stores the scene, and its Awake subscribes
 * to ShopTabbarWidget::ON_TABBAR_CHANGED, the message on which the tab reads the scene's heroId
 * again and redraws. Training, resetting, equipping and buying change the shared Data::HeroItem
 * first, then redraw the panel and mark the user data for saving. The scene's own views are
 * refreshed through the heroScene pointer. Skin cells hold no purchase logic: they report clicks
 * to HeroSkinList, which tells the tab about an equip.
 */
#include "meta/heroroom/HeroPanels.h"
#include "meta/heroroom/HeroRoomText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/heroes/HeroData.h"
#include "data/heroes/HeroSkinData.h"
#include "data/heroes/UnlockHeroSkinItemData.h"
#include "data/hub/BaseData.h"
#include "data/skills/SkillData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/HeroRoomWallet.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"
#include "state/framework/AutoSaveData.h"
#include "meta/heroroom/HeroScene.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
using HeroRoomText::Fixed2;
using HeroRoomText::Shortest;
using HeroRoomText::Show;
// Hero rows are addressed by position, so the valid ids run from 0 to the row count minus one.
// With 10 rows, id 9 is read while ids 10 and -1 give null, and callers must handle that null.
std::shared_ptr<BaseHeroData> HeroRow(int id) {
    auto& hub = BaseData::Instance();
    if (!hub.HasLocalData(LocalDataType::Hero) || id < 0 || id >= hub.GetNumberFromMap(LocalDataType::Hero)) return nullptr;
    return hub.GetLocalData<BaseHeroData>(LocalDataType::Hero, id);
}
// Looks the hero up again on each call, so a changed scene->heroId is picked up without any cached
// pointer. The result can be null, and callers check for it.
Data::HeroItem* ShownHero(HeroScene* scene) {
    return scene ? BaseUser::Instance().InfoData().GetHeroItem(scene->heroId) : nullptr;
}
// A missing hero posts 0, which replaces the count of the hero shown before.
void PostSkillBadge(Data::HeroItem* hero) {
    if (auto* c = NotificationCenter::DefaultCenter()) c->PostNotificationBadge(BadgeType::HeroSkill, hero ? hero->GetPointSkill() : 0);
}
} // namespace

// ---- stat views ----

std::string StatsUIView::GetStatsFormat(const UnitStats& s) {
    // Fractional stats are multiplied by 100 for display: a value of 0.25 becomes Shortest(25)
    // plus "%". Respawn time and skill cooldown arrive as positive sizes of a cut, so the minus
    // sign is added here: a respawn value of 3 shows as "-3".
    switch (s.type) {
    case HeroStatType::MOVE_SPEED:
    case HeroStatType::ATTACK_SPEED:
    case HeroStatType::CRIT_RATE:
    case HeroStatType::CRIT_DAMAGE:
    case HeroStatType::LIFE_STEAL:
    case HeroStatType::ATTACK_RANGE: return Shortest(s.value * 100) + "%";
    case HeroStatType::TIME_RESPAWN: return "-" + Shortest(s.value);
    case HeroStatType::SKILL_COOLDOWN: return "-" + Shortest(s.value * 100) + "%";
    default: return Shortest(s.value);
    }
}

// Null is the way to hide a line; the icon and text are then left as they were, since the root
// that holds them is off.
void StatsUIView::ShowStats(const UnitStats* stats) {
    Show(root.Get(), stats != nullptr);
    if (!stats) return;
    if (auto* i = _statsIconImage.Get()) i->SetSprite(PathUtils::StatIcon(int(stats->type)));
    if (auto* t = _statsValueText.Get()) t->SetText(GetStatsFormat(*stats));
}

// A null list and an empty one both hide the whole block. Otherwise lines beyond the list's end
// are hidden by passing null, and stats beyond the last line are not shown: four lines with two
// stats show two lines, four lines with five stats show the first four.
void BonusStatsUIView::ShowBonusStats(const std::vector<UnitStats>* list) {
    const bool any = list && !list->empty();
    Show(root.Get(), any);
    if (!any) return;
    for (size_t i = 0; i < _statsBonus.size(); ++i) _statsBonus[i].ShowStats(i < list->size() ? &(*list)[i] : nullptr);
}

// ---- information tab ----

ContentInfoHero* ContentInfoHero::Create(Object* parent, HeroScene* scene) {
    Object* o = ScreenWidgets::Stretch(parent, "ContentInfoHero");
    auto* c = o->AddComponent<ContentInfoHero>();
    c->heroScene = scene;
    // The order of this table is the row order that Refresh addresses by number, so moving an
    // entry here means changing the matching set() call there. The stat column is separate from
    // the row number: it is the number handed to StatIcon, as ShowStats does with a HeroStatType.
    // LbRes, for example, is row 3 with stat 4.
    static const struct {
        const char* name;
        const char* key;
        int stat;
    } kRows[ROWS] = {
        {"LbHp", "gameplay/namehp", 0},           {"LbAtkMax", "gameplay/nameatk", 5},
        {"LbDef", "gameplay/namedef", 3},         {"LbRes", "gameplay/nameresistance", 4},
        {"LbAtkSpd", "gameplay/nameatk_speed", 2}, {"LbAtkRange", "gameplay/name_range", 9},
        {"LbCritRate", "gameplay/namecrit_rate", 6}, {"LbCritDamage", "gameplay/namecrit_damage", 7},
        {"LbHpRegen", "gameplay/namehp_regen", 10}, {"LbLifeSteal", "gameplay/name_lifesteal", 8},
        {"LbMoveSpd", "gameplay/namemove_speed", 1}, {"LbRespawnTime", "gameplay/respawn_name", 11},
        {"LbCooldownReduction", "gameplay/skill_cooldown_name", 12},
    };
    // Rows are 37 units apart going down from 200, so row 0 sits at 200 and row 12 at -244. Only
    // the value label is kept, in table order; icon and name are never changed afterwards.
    for (int r = 0; r < ROWS; ++r) {
        const float y = 200.0f - 37.0f * float(r);
        auto* icon = ScreenWidgets::Image(o, std::string("Icon") + kRows[r].name, {30, 30}, {85, y}, {1, 1, 1, 1});
        icon->SetSprite(PathUtils::StatIcon(kRows[r].stat));
        auto* name = ScreenWidgets::Label(o, std::string("Name") + kRows[r].name, LocalizeUtils::GetText(kRows[r].key),
                                          {220, 34}, {215, y}, 20);
        name->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
        auto* value = ScreenWidgets::Label(o, kRows[r].name, "", {290, 34}, {470, y}, 20);
        value->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
        c->labels.emplace_back(value);
    }
    return c;
}

// A payload that is not an int counts as tab 0 instead of throwing, because the pointer form of
// any_cast gives null on a type mismatch. OnTabbarChanged ignores the number, so any tab change
// redraws this panel.
void ContentInfoHero::Awake() {
    OnMessage(ShopTabbarWidget::ON_TABBAR_CHANGED, [this](const std::any& a) {
        const int* i = std::any_cast<int>(&a);
        OnTabbarChanged(i ? *i : 0);
    });
}

// Null for a row outside the table or a label that no longer exists, so Refresh can write rows
// without checking each one.
engine::ui::Text* ContentInfoHero::Label(int row) const {
    return row >= 0 && row < int(labels.size()) ? labels[size_t(row)].Get() : nullptr;
}

void ContentInfoHero::OnTabbarChanged(int) {
    Refresh();
    if (heroScene) heroScene->UpdateUI();
    PostSkillBadge(ShownHero(heroScene));
}

void ContentInfoHero::Refresh() {
    // Create fills the labels after adding the component, so a refresh that arrives before all
    // rows exist does nothing.
    if (labels.size() < size_t(ROWS) || !heroScene) return;
    auto row = HeroRow(heroScene->heroId);
    auto set = [this](int r, const std::string& text) {
        if (auto* t = Label(r)) t->SetText(text);
    };
    // Without a data row there is nothing to compute from, so the listed rows get a zero text.
    if (!row) {
        for (int r : {0, 1, 2, 3, 4, 6, 7, 8, 10, 9}) set(r, "0.00");
        return;
    }
    Info& info = BaseUser::Instance().InfoData();
    heroData = info.GetHeroItem(heroScene->heroId);
    // These two upgrade levels go, with the hero's level, into each GetTotal call below except the
    // cooldown one, which takes no arguments.
    const int U = info.GetTowerUpgradeLevel(UpgradeType::Hero), P = info.GetTowerUpgradeStarPurpleLevel(UpgradeType::Hero);
    // A hero without a saved item is shown with level 1 figures.
    const int L = heroData ? heroData->Level : 1;
    BaseHeroData& h = *row;
    const CacheType B = CacheType::Base;
    // The three formatters share one rule: the green bonus part appears only when the bonus is
    // above zero, so a zero or negative difference prints the total alone. The total already
    // includes the bonus: a total of 120 over a base of 100 shows 120 with (+20), not 100 with
    // (+20).
    auto plain = [](float t, float bonus) {
        return bonus > 0 ? Fixed2(t) + " <color=green>(+" + Fixed2(bonus) + ")</color>" : Fixed2(t);
    };
    auto percent = [](float t, float bonus) {
        return bonus > 0 ? Fixed2(t) + "% <color=green>(+" + Fixed2(bonus) + "%)</color>" : Fixed2(t) + "%";
    };
    auto worded = [](float t, float bonus, const std::string& word) {
        return bonus > 0 ? Fixed2(t) + " <color=green>(+" + Fixed2(bonus) + ")</color> (" + word + ")"
                         : Fixed2(t) + " (" + word + ")";
    };
    const float hp = h.GetTotalHealth(L, U, P);
    set(0, plain(hp, hp - h.GetHealthByType(B)));
    std::string atk;
    // A hero whose minimum ranged damage is above zero is shown with ranged figures, any other
    // with the plain damage pair. In both cases the bonus is measured on the minimum only, so 12 -
    // 18 over a base minimum of 10 shows (+2).
    if (h.GetTotalMinRangeDamage(L, U, P) > 0) {
        const float mn = h.GetTotalMinRangeDamage(L, U, P), mx = h.GetTotalMaxRangeDamage(L, U, P);
        const float bonus = mn - h.GetMinRangeDamageByType(B);
        atk = Fixed2(mn) + " - " + Fixed2(mx) + (bonus > 0 ? " <color=green>(+" + Fixed2(bonus) + ")</color>" : "");
    } else {
        const float mn = h.GetTotalMinDamage(L, U, P), mx = h.GetTotalMaxDamage(L, U, P);
        const float bonus = mn - h.GetMinDamageByType(B);
        atk = Fixed2(mn) + " - " + Fixed2(mx) + (bonus > 0 ? " <color=green>(+" + Fixed2(bonus) + ")</color>" : "");
    }
    set(1, atk);
    const float def = h.GetTotalArmor(L, U, P);
    set(2, plain(def, def - h.GetArmorByType(B)));
    const float res = h.GetTotalResistance(L, U, P);
    set(3, plain(res, res - h.GetResistanceByType(B)));
    const float spd = h.GetTotalAttackSpeed(L, U, P), spdBase = h.GetAttackSpeedByType(B);
    // The row shows the reciprocal of the stored value, so a smaller stored value reads as a
    // higher speed. The bonus is therefore the difference of the reciprocals: base 1.25 and total
    // 1 give 0.8 and 1, a bonus of 0.2. A value of zero or below gives 0 instead of a division by
    // zero. The descriptive word is still chosen from the stored value.
    const float inv = spd > 0 ? 1 / spd : 0, invBase = spdBase > 0 ? 1 / spdBase : 0;
    set(4, worded(inv, inv - invBase, DescriptionUtils::GetAttackSpeedText(spd)));
    const float range = h.GetTotalAttackRange(L, U, P);
    set(5, worded(range, range - h.GetAttackRangeByType(B), DescriptionUtils::GetRangeText(range)));
    // Chances are stored as fractions, so total and base are both scaled by 100 before the
    // difference is taken: 0.25 over 0.125 shows 25% with a bonus of 12.5. The critical damage,
    // life steal and cooldown rows work the same way.
    const float crit = h.GetTotalCritChance(L, U, P) * 100;
    set(6, percent(crit, crit - h.GetCritChanceByType(B) * 100));
    const float critDmg = h.GetTotalCritDamage(L, U, P) * 100;
    set(7, percent(critDmg, critDmg - h.GetCritDamageByType(B) * 100));
    const float regen = h.GetTotalRegenRate(L, U, P);
    set(8, plain(regen, regen - h.GetRegenRateByType(B)));
    const float steal = h.GetTotalLifeSteal(L, U, P) * 100;
    set(9, percent(steal, steal - h.GetLifeStealByType(B) * 100));
    const float move = h.GetTotalMoveSpeed(L, U, P);
    set(10, worded(move, move - h.GetMoveSpeedByType(B), DescriptionUtils::GetMoveText(move)));
    // A shorter respawn is the improvement, so the bonus is base minus total, the reverse of the
    // other rows: base 20 and total 17 show 17s with a green (-3s).
    const float revive = h.GetTotalTimeRevive(L, U, P), reviveBonus = h.GetRepsawnTimeByType(B) - revive;
    set(11, reviveBonus > 0 ? Fixed2(revive) + "s <color=green>(-" + Fixed2(reviveBonus) + "s)</color>" : Fixed2(revive) + "s");
    const float cd = h.GetTotalCooldownReduction() * 100;
    set(12, percent(cd, cd - h.GetCooldownReductionByType(B) * 100));
}

// ---- skills tab ----

void SkillHeroItemUI::SetData(Data::Skill* skill, const std::string& icon) {
    data = skill;
    if (auto* i = imgSkill.Get()) i->SetSprite(icon);
    const int level = skill ? skill->level : 0;
    // Pip j is on while j is below the level: level 2 lights pips 0 and 1, and level 0 or a
    // missing skill lights none.
    for (size_t j = 0; j < listUpgrade.size(); ++j)
        if (auto* p = listUpgrade[j].Get()) p->gameObject()->SetActive(int(j) < level);
}

ContentSkillHero* ContentSkillHero::Create(Object* parent, HeroScene* scene) {
    Object* o = ScreenWidgets::Stretch(parent, "ContentSkillHero");
    auto* c = o->AddComponent<ContentSkillHero>();
    c->heroScene = scene;
    // The click handlers hold this Ref instead of the raw pointer and ask it at click time, so a
    // click that finds no component does nothing.
    engine::Ref<ContentSkillHero> self(c);
    Object* upgrade = ScreenWidgets::Stretch(o, "UpgradeContent");
    for (int i = 0; i < 4; ++i) {
        SkillHeroItemUI item;
        item.index = i;
        // The four skill buttons are centred at 170, 295, 420 and 545. Each one's pips start 36
        // units left of its centre and step by 18.
        const float x = 170.0f + 125.0f * float(i);
        auto* b = ScreenWidgets::Button(upgrade, "Skill" + std::to_string(i), "", {96, 96}, {x, 170}, {0.25f, 0.25f, 0.3f, 1});
        item.toggle = b;
        item.selected = ScreenWidgets::Image(b->gameObject(), "Selected", {108, 108}, {0, 0}, {0.95f, 0.7f, 0.2f, 0.5f});
        // The overlays on the button ignore raycasts so that the click reaches the button beneath
        // them.
        item.selected->SetRaycastTarget(false);
        item.imgSkill = ScreenWidgets::Image(b->gameObject(), "ImgSkill", {80, 80}, {0, 0}, {1, 1, 1, 1});
        item.imgSkill->SetRaycastTarget(false);
        // One pip is made for each trainable level, using the same limit that TrainSkill checks,
        // so the display and the rule agree.
        const int maxSkill = HeroRoomLimits::MaxSkillLevel();
        for (int j = 0; j < maxSkill; ++j)
            item.listUpgrade.emplace_back(ScreenWidgets::Image(upgrade, "Pip" + std::to_string(i) + "_" + std::to_string(j),
                                                               {14, 14}, {x - 36.0f + 18.0f * float(j), 108}, {0.95f, 0.8f, 0.2f, 1}));
        b->onClick().AddListener([self, i] {
            if (auto* s = self.Get()) s->OnChange(i);
        });
        c->listSkill.push_back(std::move(item));
    }
    c->lbNameSkill = ScreenWidgets::Label(o, "LbNameSkill", "", {540, 40}, {340, 70}, 26);
    c->lbDetailsSkill = ScreenWidgets::Label(o, "LbDetailsSkill", "", {540, 160}, {340, -30}, 20);
    c->lbSkillCooldown = ScreenWidgets::Label(o, "LbSkillCooldown", "", {300, 32}, {340, -125}, 20);
    c->lbSkillPoint = ScreenWidgets::Label(o, "LbSkillPoint", "", {300, 32}, {340, -165}, 22);
    c->btnTrain = ScreenWidgets::Button(o, "BtnTrain", LocalizeUtils::GetText("hero/btn_train"), {220, 60}, {210, -230},
                                        {0.2f, 0.6f, 0.3f, 1});
    c->btnTrain->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->TrainSkill();
    });
    c->btnResetSkill = ScreenWidgets::Button(o, "BtnResetSkill", LocalizeUtils::GetText("hero/btn_reset_skill"), {220, 60},
                                             {470, -230});
    c->btnResetSkill->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickBtnResetSkill();
    });
    ScreenWidgets::Label(c->btnResetSkill->gameObject(), "Price", std::to_string(int(gemResetSkill)), {60, 30}, {70, -22}, 18);
    return c;
}

void ContentSkillHero::Awake() {
    OnMessage(ShopTabbarWidget::ON_TABBAR_CHANGED, [this](const std::any& a) {
        const int* i = std::any_cast<int>(&a);
        OnTabbarChanged(i ? *i : 0);
    });
}

void ContentSkillHero::OnTabbarChanged(int) {
    // The scene is updated before the panel fills itself. With no hero to show, the panel keeps
    // its contents and the badge is posted as 0.
    if (heroScene) heroScene->UpdateUI();
    Data::HeroItem* hero = ShownHero(heroScene);
    if (hero) SetData(hero);
    PostSkillBadge(hero);
}

// The full redraw of the tab, used after a tab change, a training and a reset. It reads the points
// from the hero, so the item must be up to date before the call.
void ContentSkillHero::SetData(Data::HeroItem* hero) {
    if (!hero) return;
    // Another hero starts at his first skill, while a redraw of the same hero keeps the selected
    // one, so training does not jump the selection back.
    if (data && data->Id != hero->Id) indexSkill = 0;
    data = hero;
    for (size_t i = 0; i < listSkill.size(); ++i)
        listSkill[i].SetData(hero->GetSkill(int(i)), PathUtils::HeroSkillIcon(hero->Id, int(i)));
    // A locked hero's points are not counted yet (the item says -1): he has none to spend.
    pointCurrent = std::max(0, hero->GetPointSkill());
    if (auto* t = lbSkillPoint.Get())
        t->SetText(LocalizeUtils::GetFormattedText("hero/skill_point", pointCurrent));
    // Has to come after data is set: OnChange with no data would call back into SetData with hero
    // 0.
    OnChange(indexSkill);
    const int maxLevel = StateServices::Limits().LimitMaxLevelHero;
    // Training is greyed out without points, and disappears for a locked hero or for one at the
    // level limit with no points left. Below the limit the greyed button stays visible.
    if (auto* b = btnTrain.Get()) {
        SceneUtils::SetStateButton(b, pointCurrent > 0);
        b->gameObject()->SetActive(hero->IsUnlock() && (pointCurrent > 0 || hero->Level < maxLevel));
    }
    if (auto* b = btnResetSkill.Get()) {
        b->gameObject()->SetActive(hero->IsUnlock());
        // Reset is available only while the unspent points are fewer than the hero's level minus
        // one. At level 5, 3 points enable it and 4 do not; at level 1 it is always greyed, since
        // the points are never below 0.
        SceneUtils::SetStateButton(b, pointCurrent < hero->Level - 1);
    }
}

// Fills numbered placeholders, with doubled braces standing for literal ones: "{0} dmg {{x}}" with
// the argument "12" gives "12 dmg {x}". Any malformed template returns false, including a lone
// brace, empty braces, a non-digit or a number past the arguments. On false, out may hold a
// partial text and must not be used.
bool ContentSkillHero::FormatDetails(const std::string& templ, const std::vector<std::string>& args, std::string& out) {
    out.clear();
    for (size_t i = 0; i < templ.size(); ++i) {
        const char ch = templ[i];
        if (ch == '}') {
            if (i + 1 < templ.size() && templ[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return false;
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        if (i + 1 < templ.size() && templ[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = templ.find('}', i);
        if (close == std::string::npos || close == i + 1) return false;
        const std::string number = templ.substr(i + 1, close - i - 1);
        // Checking for digits and at most three of them keeps stoi from throwing on bad or
        // oversized input.
        if (!std::all_of(number.begin(), number.end(), [](char d) { return d >= '0' && d <= '9'; }) || number.size() > 3)
            return false;
        const size_t k = size_t(std::stoi(number));
        if (k >= args.size()) return false;
        out += args[k];
        // Continue from the closing brace; the loop's increment then steps past it.
        i = close;
    }
    return true;
}

void ContentSkillHero::OnChange(int index) {
    // An index outside the list is ignored and the current selection stays.
    if (index < 0 || index >= int(listSkill.size())) return;
    // With no hero set yet, hero 0 is used. SetData itself calls OnChange for the stored index,
    // and this call then goes on to select the requested one. The second check covers the case
    // where hero 0 has no item either.
    if (!data) SetData(BaseUser::Instance().InfoData().GetHeroItem(0));
    if (!data) return;
    indexSkill = index;
    for (size_t i = 0; i < listSkill.size(); ++i)
        if (auto* s = listSkill[i].selected.Get()) s->gameObject()->SetActive(int(i) == index);
    const std::string suffix = std::to_string(data->Id) + "_" + std::to_string(index);
    if (auto* t = lbNameSkill.Get()) t->SetText(LocalizeUtils::GetText("hero/hero_nameskill" + suffix));
    const std::string templ = LocalizeUtils::GetText("hero/hero_skill" + suffix);
    // Eleven empty slots, so the placeholders {0} to {10} can be filled, and a slot with no value
    // prints as nothing. A template with {11} fails in FormatDetails.
    mapDetails.assign(11, std::string());
    auto row = HeroRow(data->Id);
    if (!row) {
        if (auto* t = lbDetailsSkill.Get()) t->SetText("");
        return;
    }
    row->CalculateSkillCooldownChange(0);
    Data::Skill* skill = data->GetSkill(index);
    const int level = skill ? skill->level : 0;
    bool cooldownShown = false;
    if (auto record = row->GetSkill(index)) {
        // Details are asked for only where the template contains the placeholder, so the record is
        // not queried for numbers the text does not use.
        for (int k = 0; k <= 10; ++k)
            if (templ.find("{" + std::to_string(k) + "}") != std::string::npos) mapDetails[size_t(k)] = record->GetDetails(k, level);
        // Only skill records that implement IHasCooldown have a cooldown to show; for the rest the
        // cast gives null and the label is hidden below.
        if (auto* cd = dynamic_cast<IHasCooldown*>(record.get())) {
            const auto& list = cd->GetCooldownStats().cooldowns();
            // Levels count from 1 and the list from 0, so level 3 reads entry 2. An untrained
            // skill previews entry 0, and a level past the end reads the last entry.
            const size_t at = size_t(std::max(level - 1, 0));
            if (!list.empty()) {
                if (auto* t = lbSkillCooldown.Get()) t->SetText(Fixed2(list[std::min(at, list.size() - 1)]) + "s");
                cooldownShown = true;
            }
        }
    }
    if (auto* t = lbSkillCooldown.Get()) t->gameObject()->SetActive(cooldownShown);
    std::string text;
    if (FormatDetails(templ, mapDetails, text)) {
        if (auto* t = lbDetailsSkill.Get()) t->SetText(text);
    } else {
        Log::Error("[HERO SKILL] Details: " + templ + ", Language: " + LocalizePackage::CurrentLanguageCode() +
                   ", Exception: the template cannot be formatted");
    }
}

// The checks run from skill limit to hero level to points. The first two explain themselves in a
// popup, while missing points are refused silently.
void ContentSkillHero::TrainSkill() {
    if (!data) return;
    Data::Skill* skill = data->GetSkill(indexSkill);
    if (!skill) return;
    const int maxSkill = HeroRoomLimits::MaxSkillLevel();
    if (skill->level >= maxSkill) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_maxlevelskill"));
        return;
    }
    // The first skill is tied to the hero's level. The integer division makes each further level
    // need five hero levels per current skill level: from level 1 the hero must be 5, from level 2
    // he must be 10 (9 / 2 is 4 and is refused). The test for level 1 or more also prevents a
    // division by zero.
    if (indexSkill == 0 && skill->level >= 1 && data->Level / skill->level <= 4) {
        PopUpUtils::ShowNotifyPopup(
            LocalizeUtils::GetFormattedText("popup/notify_require_level", 5 * skill->level));
        return;
    }
    // The button is greyed without points; a call past that is refused here too, so that no
    // level is trained for nothing.
    if (data->GetPointSkill() <= 0) return;
    skill->level = std::min(skill->level + 1, maxSkill);
    // The points must be recounted before SetData, which reads them for the label and both
    // buttons.
    data->UpdatePointSkill();
    SetData(data);
    if (heroScene) heroScene->RefreshHeroItem(data->Id);
    BaseUser::Instance().InfoData().AddStackSaveData();
    BaseData::Instance().UpdateCacheHero(-1);
}

// Resets all the hero's skills for gems. The balance is checked before the request, and nothing is
// changed until the shop service reports back.
void ContentSkillHero::OnClickBtnResetSkill() {
    if (!data || !data->IsUnlock()) return;
    if (BaseUser::Instance().MoneyData().Gem() < gemResetSkill) {
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_buy_gem"), [](bool yes) {
            if (yes) SceneUtils::GoToShop(0);
        });
        return;
    }
    engine::Ref<ContentSkillHero> self(this);
    // The completion keeps the id and looks the hero up again, so it works on the item as it is
    // when the answer comes.
    const int id = data->Id;
    ShopService::Instance().ResetSkill(id, gemResetSkill, [self, id](bool ok) {
        ContentSkillHero* s = self.Get();
        Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(id);
        // Everything is checked once more because the balance or the panel may have changed while
        // the request ran. If any check fails, no skill is reset and no gems are taken.
        if (!ok || !s || !hero || BaseUser::Instance().MoneyData().Gem() < s->gemResetSkill) return;
        hero->ResetAllLevelSkill();
        s->SetData(hero);
        // The price is booked as a reward of negative quantity, rounded to a whole number of gems.
        RewardUtils::AddData(Data::BaseItem(0, -int(std::lround(s->gemResetSkill)), int(ItemType::Gem)), false,
                             "hero_reset_skill", "", false);
        if (s->heroScene) s->heroScene->RefreshHeroItem(id);
        // Skills and gems belong to separate save data, so both are marked before the save check.
        // Otherwise one half of the exchange could be left unmarked.
        BaseUser::Instance().InfoData().AddStackSaveData();
        BaseUser::Instance().MoneyData().AddStackSaveData();
        AutoSaveData::CheckAndSaveData();
        BaseData::Instance().UpdateCacheHero(-1);
        PostSkillBadge(hero);
    });
}

// ---- skins tab ----

std::vector<UnitStats> SkinItemUI::BonusStats(const HeroSkinData& s) {
    // Collects the bonuses above zero; the order of the calls is the order on the cell. A cell has
    // four lines, so the position here also decides which stats show when a skin has more.
    std::vector<UnitStats> out;
    auto add = [&out](HeroStatType t, float v) {
        if (v > 0) out.push_back({t, v});
    };
    add(HeroStatType::ARMOR, s.armor());
    add(HeroStatType::ATTACK_RANGE, s.range());
    add(HeroStatType::ATTACK_SPEED, s.attackSpeed());
    add(HeroStatType::CRIT_DAMAGE, s.critDamage());
    add(HeroStatType::CRIT_RATE, s.critRate());
    add(HeroStatType::DAMAGE, s.damage());
    add(HeroStatType::HEALTH, s.health());
    add(HeroStatType::HP_REGEN, s.healthRegen());
    add(HeroStatType::LIFE_STEAL, s.lifeSteal());
    add(HeroStatType::MOVE_SPEED, s.movementSpeed());
    add(HeroStatType::RESISTANCE, s.magicResistance());
    add(HeroStatType::SKILL_COOLDOWN, s.skillCooldown());
    // The skin record keeps the respawn bonus as the (negative) change of the respawn time; the
    // cell shows the size of the cut.
    add(HeroStatType::TIME_RESPAWN, -s.respawnTime());
    return out;
}

void SkinItemUI::ShowSkin() {
    // Needs both the skin and the hero, because the picture, the name and the ownership are all
    // looked up by hero id and skin id together.
    if (!_heroSkin || !_heroItem) return;
    const HeroSkinData& skin = *_heroSkin;
    if (auto* i = _splashArtImage.Get()) i->SetSprite(PathUtils::HeroLargeIcon(_heroItem->Id, skin.skinId()));
    if (auto* t = _skinNameText.Get()) t->SetText(LocalizeUtils::GetHeroSkinName(_heroItem->Id, skin.skinId()));
    const std::vector<UnitStats> stats = BonusStats(skin);
    _bonusStatsUIView.ShowBonusStats(&stats);
    const bool owned = _heroItem->CheckSkinOwner(skin.skinId());
    const bool chosen = _heroItem->GetSkinSelectedId() == skin.skinId();
    // The equip button, the buy button and the locked title share one spot, and their conditions
    // exclude each other. Equip needs an owned skin, buy needs one not owned with an open offer,
    // and the title needs one not owned with a locked offer. A chosen skin, or one not owned that
    // has no offer, shows none of them.
    if (auto* b = _equipButton.Get()) b->gameObject()->SetActive(owned && _heroItem->IsUnlock() && !chosen);
    Show(_selectObject.Get(), chosen);
    // The live events that give a skin are not part of this build; no offer is linked to one.
    const bool linked = false;
    Show(_linkedObject.Get(), linked);
    const bool buyable = !owned && _bundle && !_bundle->isLock();
    if (auto* b = _buyButton.Get()) b->gameObject()->SetActive(buyable && !linked);
    if (buyable) {
        // An empty product id marks an offer priced in a game currency. It shows an amount with
        // the currency's picture; a store offer shows its local price text and hides the picture.
        const bool inGame = _bundle->productID().empty();
        std::string price = inGame ? Shortest(float(_bundle->ItemBuyQuantity())) : _bundle->GetLocalPrice();
        if (auto* t = _priceText.Get()) {
            t->SetText(price);
            // Beside the currency's picture when there is one, centred on the button otherwise.
            if (auto* rt = t->rectTransform()) rt->SetAnchoredPosition({inGame ? -22.0f : 0.0f, 0});
        }
        if (auto* i = _priceIcon.Get()) {
            i->gameObject()->SetActive(inGame);
            if (inGame) i->SetSprite(HeroRoomWallet::CurrencyIcon(_bundle->ItemBuyType()));
        }
        if (auto* t = _bonusVipPoint.Get()) t->SetText(_bundle->vipPoint > 0 ? "+" + Shortest(_bundle->vipPoint) + " VIP" : "");
    }
    Show(_unlockTitle.Get(), _bundle && _bundle->isLock() && !owned && !linked);
}

SkinItemUI* SkinItemUI::Create(Object* parent) {
    Object* r = ScreenWidgets::Panel(parent, "Skin", {256, 470}, {0, 0}, {0.18f, 0.2f, 0.27f, 1});
    auto* cell = r->AddComponent<SkinItemUI>();
    cell->_splashArtImage = ScreenWidgets::Image(r, "SplashArt", {200, 200}, {0, 120}, {1, 1, 1, 1});
    cell->_splashArtImage->SetPreserveAspect(true);
    cell->_selectObject =
        ScreenWidgets::Label(r, "Selected", LocalizeUtils::GetText("hero/skin_selected"), {200, 30}, {0, 220}, 20)->gameObject();
    cell->_skinNameText = ScreenWidgets::Label(r, "SkinName", "", {240, 34}, {0, 0}, 22);
    Object* stats = ScreenWidgets::Stretch(r, "BonusStats");
    cell->_bonusStatsUIView.root = stats;
    // The number of lines made here sets how many bonuses a cell can show.
    for (int k = 0; k < 4; ++k) {
        StatsUIView v;
        const float y = -40.0f - 34.0f * float(k);
        v.root = ScreenWidgets::Stretch(stats, "Stat" + std::to_string(k));
        v._statsIconImage = ScreenWidgets::Image(v.root.Get(), "Icon", {28, 28}, {-60, y}, {1, 1, 1, 1});
        v._statsValueText = ScreenWidgets::Label(v.root.Get(), "Value", "", {120, 30}, {20, y}, 20);
        cell->_bonusStatsUIView._statsBonus.push_back(v);
    }
    cell->_equipButton = ScreenWidgets::Button(r, "BtnEquip", LocalizeUtils::GetText("hero/btn_equip"), {200, 56}, {0, -200});
    // The cell only forwards its clicks; what equipping or buying means is decided by the
    // callbacks given in SetData.
    ScreenWidgets::OnClick(cell->_equipButton.Get(), cell, &SkinItemUI::OnEquipButtonClick);
    cell->_buyButton = ScreenWidgets::Button(r, "BtnBuy", "", {200, 56}, {0, -200}, {0.75f, 0.55f, 0.15f, 1});
    cell->_priceText = ScreenWidgets::LabelOf(cell->_buyButton->gameObject());
    // The price names its currency: the amount left of the currency's picture.
    cell->_priceIcon = ScreenWidgets::Image(cell->_buyButton->gameObject(), "CurrencyIcon", {34, 34}, {52, 0}, {1, 1, 1, 1});
    cell->_priceIcon->SetRaycastTarget(false);
    cell->_priceIcon->SetPreserveAspect(true);
    ScreenWidgets::OnClick(cell->_buyButton.Get(), cell, &SkinItemUI::OnBuyButtonClick);
    cell->_bonusVipPoint = ScreenWidgets::Label(r, "VipPoint", "", {200, 26}, {0, -160}, 16);
    cell->_unlockTitle =
        ScreenWidgets::Label(r, "UnlockTitle", LocalizeUtils::GetText("hero/skin_locked"), {220, 40}, {0, -200}, 20)->gameObject();
    cell->_linkedObject =
        ScreenWidgets::Label(r, "EventLink", LocalizeUtils::GetText("hero/skin_event"), {220, 40}, {0, -200}, 20)->gameObject();
    return cell;
}

void SkinItemUI::SetData(std::shared_ptr<HeroSkinData> skin, Data::HeroItem* hero, std::shared_ptr<UnlockHeroSkinItemData> offer,
                         SkinCallback onEquip, SkinCallback onBuy) {
    // Replaces everything the cell knows, callbacks included, so a recycled cell keeps nothing of
    // the skin it showed before. The offer may be null, which means the skin cannot be bought
    // here.
    _heroSkin = std::move(skin);
    _heroItem = hero;
    _bundle = std::move(offer);
    _onEquipCallback = std::move(onEquip);
    _onBuyCallback = std::move(onBuy);
    Init();
}

void SkinItemUI::Init() {
    // A cell without a skin is switched off instead of being drawn empty.
    gameObject()->SetActive(_heroSkin != nullptr);
    if (_heroSkin) ShowSkin();
}

void SkinItemUI::OnEquipButtonClick() {
    if (_onEquipCallback && _heroSkin) _onEquipCallback(_heroSkin);
}

void SkinItemUI::OnBuyButtonClick() {
    if (_onBuyCallback && _heroSkin) _onBuyCallback(_heroSkin);
}

HeroSkinList* HeroSkinList::Create(Object* parent, engine::Vec2 size, engine::Vec2 position) {
    auto* scroller = ScreenWidgets::ScrollList(parent, "HeroSkinList", size, position, {0, 0, 0, 0});
    scroller->SetOrientation(engine::ui::ListOrientation::Horizontal);
    scroller->SetSpacing(14);
    auto* list = scroller->gameObject()->AddComponent<HeroSkinList>();
    list->scroller = scroller;
    // The factory for new cells, which GetCellView hands to the list view to call when it needs
    // one.
    list->_cellView = [](Object* content) -> Object* { return SkinItemUI::Create(content)->gameObject(); };
    return list;
}

void HeroSkinList::Init(std::vector<std::shared_ptr<HeroSkinData>> skins, Data::HeroItem* hero, std::function<void()> onEquip) {
    // The comparison dereferences each entry, so the list must not contain null;
    // ContentSkinHero::Init filters those out. Being stable, the sort keeps equal skin ids in the
    // order they came in.
    std::stable_sort(skins.begin(), skins.end(), [](auto& a, auto& b) { return a->skinId() < b->skinId(); });
    _skinData = std::move(skins);
    _heroItem = hero;
    _onEquip = std::move(onEquip);
    ShowSkins();
}

void HeroSkinList::ShowSkins() {
    // Dropped before the reload, since GetCellView registers the cells again as they are bound.
    _itemViews.clear();
    auto* list = scroller.Get();
    if (!list) return;
    // The first showing attaches the data source, and later ones reload the attached list. The
    // flag is set only once a scroller exists, so a call without one leaves the attachment for the
    // next time.
    if (!sourceSet_) {
        sourceSet_ = true;
        list->SetDataSource(this);
    } else {
        list->ReloadData(true);
    }
}

// Offers are matched on the skin record's id(), not on skinId(), which is what ownership and
// selection use. The first match wins, and null means no offer.
std::shared_ptr<UnlockHeroSkinItemData> HeroSkinList::OfferOf(const HeroSkinData& skin) const {
    auto& hub = BaseData::Instance();
    if (!hub.HasLocalData(LocalDataType::UNLOCK_HERO_SKIN)) return nullptr;
    if (auto offers = hub.GetAllLocalData<UnlockHeroSkinItemData>(LocalDataType::UNLOCK_HERO_SKIN))
        for (auto& o : *offers)
            if (o && o->Id() == skin.id()) return o;
    return nullptr;
}

// Binds a new or reused cell to skin i. The index is checked before the skin list is read, and
// null is returned when there is no cell for it.
Object* HeroSkinList::GetCellView(engine::ui::RecyclingListView& list, int i, int) {
    Object* view = list.GetCellView("SkinItemUI", [&] { return _cellView ? _cellView(list.contentRect()->gameObject()) : nullptr; });
    SkinItemUI* cell = view ? view->GetComponent<SkinItemUI>() : nullptr;
    if (!cell || i < 0 || i >= int(_skinData.size())) return nullptr;
    view->SetName("Skin" + std::to_string(i));
    engine::Ref<SkinItemUI> ref(cell);
    // A reused cell comes through here many times, so it is added only once and UpdateData does
    // not redraw it twice.
    if (std::find(_itemViews.begin(), _itemViews.end(), ref) == _itemViews.end()) _itemViews.push_back(ref);
    engine::Ref<HeroSkinList> self(this);
    const auto& skin = _skinData[size_t(i)];
    cell->SetData(
        skin, _heroItem, OfferOf(*skin),
        [self](std::shared_ptr<HeroSkinData> s) {
            if (auto* l = self.Get()) l->Equip(s);
        },
        [self](std::shared_ptr<HeroSkinData> s) {
            if (auto* l = self.Get()) l->Buy(s);
        });
    return view;
}

SkinItemUI* HeroSkinList::Cell(int i) const {
    if (i < 0 || i >= int(_skinData.size())) return nullptr;
    // The remembered cells may since have been bound to other skins or switched off, so a cell
    // counts only if it is active and holds this very skin record. Null means the skin has no cell
    // on show.
    for (const auto& r : _itemViews)
        if (SkinItemUI* c = r.Get(); c && c->_heroSkin == _skinData[size_t(i)] && c->gameObject()->activeSelf()) return c;
    return nullptr;
}

void HeroSkinList::UpdateData() {
    // Each shown cell again with its skin (the one it shows) and that skin's offer.
    for (const auto& r : _itemViews) {
        SkinItemUI* c = r.Get();
        if (!c || !c->_heroSkin) continue;
        // Works on the cells already bound, without reloading the list. The offer is looked up
        // again because a purchase or a lock change can alter which buttons the cell shows.
        c->_heroItem = _heroItem;
        c->_bundle = OfferOf(*c->_heroSkin);
        c->Init();
    }
}

void HeroSkinList::Equip(const std::shared_ptr<HeroSkinData>& skin) {
    if (!skin || !_heroItem) return;
    // The choice must be stored before the redraw, because ShowSkin asks the hero which skin is
    // selected. It is marked in the Accessories data, unlike skill levels, which are marked in
    // InfoData.
    _heroItem->SetSkinSelect(skin->skinId());
    BaseUser::Instance().Accessories().AddStackSaveData();
    UpdateData();
    if (_onEquip) _onEquip();
}

void HeroSkinList::OnBuyCallback(bool result) {
    if (result) UpdateData();
}

// Takes one of two roads: a store product goes to ShopService, an in-game price goes through a
// confirmation and is paid here. Both end in OnBuyCallback, which redraws the cells on success.
void HeroSkinList::Buy(const std::shared_ptr<HeroSkinData>& skin) {
    if (!skin || !_heroItem) return;
    auto offer = OfferOf(*skin);
    // Checked again at the click, since the cell's button reflects the state of its last redraw.
    if (!offer || offer->isLock() || _heroItem->CheckSkinOwner(skin->skinId())) return;
    engine::Ref<HeroSkinList> self(this);
    if (!offer->productID().empty()) {
        // The store's completion grants the skin; the list only redraws.
        ShopService::Instance().BuySkin(offer.get(), [self](bool ok) {
            if (auto* s = self.Get()) s->OnBuyCallback(ok);
        });
        return;
    }
    // An offer priced in a game currency: its price through the reward road, then the skin.
    const Data::BaseItem price(0, offer->ItemBuyQuantity(), int(offer->ItemBuyType()));
    // A negative price is turned away together with one the user cannot pay; a price of zero goes
    // on to CanAfford. The popup offers the way to the shop.
    if (price.Quantity < 0 || !RewardUtils::CanAfford(price)) {
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_buy_gem"), [](bool yes) {
            if (yes) SceneUtils::GoToShop(0);
        });
        return;
    }
    // Taken now so that the answer applies to the hero who was asked about, even if the list has
    // moved on to another one.
    Data::HeroItem* hero = _heroItem;
    const int skinId = skin->skinId();
    // The question names the skin, the price and its currency before anything is spent.
    const LocalizeItem cost{price.Type, price.Id, price.Quantity};
    const std::string question = LocalizeUtils::GetFormattedText(
        "popup/confirm_buy_skin", LocalizeUtils::GetHeroSkinName(hero->Id, skinId), LocalizeUtils::GetItemName(cost, true));
    PopUpUtils::ShowRequirePopup(question, [self, hero, skinId, offer, price](bool yes) {
        // The popup can stay open for a while, so ownership and balance are tested again on the
        // answer. This keeps a skin that has become owned meanwhile from being paid for twice.
        if (!yes || hero->CheckSkinOwner(skinId) || !RewardUtils::CanAfford(price)) return;
        // Payment comes before the grant: if spending fails, the skin is not given.
        if (!RewardUtils::AddSpentData(price, true, "hero_skin", std::to_string(offer->Id()), false)) return;
        hero->UpdateBuySkin(skinId);
        BaseUser::Instance().Accessories().AddStackSaveData();
        AutoSaveData::CheckAndSaveData();
        // Only the redraw depends on the list; the purchase is already granted and marked for
        // saving by then.
        if (auto* s = self.Get()) s->OnBuyCallback(true);
    });
}

ContentSkinHero* ContentSkinHero::Create(Object* parent, HeroScene* scene) {
    Object* o = ScreenWidgets::Stretch(parent, "ContentSkinHero");
    auto* c = o->AddComponent<ContentSkinHero>();
    c->heroScene = scene;
    c->_heroSkinList = HeroSkinList::Create(o, {540, 480}, {335, -20});
    return c;
}

void ContentSkinHero::Awake() {
    OnMessage(ShopTabbarWidget::ON_TABBAR_CHANGED, [this](const std::any& a) {
        const int* i = std::any_cast<int>(&a);
        OnTabbarChanged(i ? *i : 0);
    });
}

// Equipping a skin here does not refresh the hero cache itself, so it is done once when the tab is
// switched off.
void ContentSkinHero::OnDisable() { BaseData::Instance().UpdateCacheHero(-1); }

void ContentSkinHero::OnTabbarChanged(int) { SetData(ShownHero(heroScene)); }

void ContentSkinHero::SetData(Data::HeroItem* hero) {
    // With no hero the tab keeps showing the previous one.
    if (!hero) return;
    _heroItem = hero;
    Init();
}

// Gathers the skin records of this hero and hands them to the list. Null records are dropped here
// because the list's sort relies on it. Without skin data the list is given an empty set, which
// clears the previous hero's skins from it.
void ContentSkinHero::Init() {
    std::vector<std::shared_ptr<HeroSkinData>> skins;
    auto& hub = BaseData::Instance();
    if (_heroItem && hub.HasLocalData(LocalDataType::HERO_SKIN))
        if (auto all = hub.GetAllLocalData<HeroSkinData>(LocalDataType::HERO_SKIN))
            for (auto& s : *all)
                if (s && s->heroId() == _heroItem->Id) skins.push_back(s);
    engine::Ref<ContentSkinHero> self(this);
    if (auto* list = _heroSkinList.Get())
        list->Init(std::move(skins), _heroItem, [self] {
            if (auto* s = self.Get()) s->OnEquip();
        });
}

void ContentSkinHero::OnEquip() {
    // The list has already stored the new skin and redrawn its own cells, so only the scene's
    // views are left to update: its own display, the hero list and the selection mark.
    if (!heroScene) return;
    heroScene->UpdateUI();
    heroScene->RefreshHeroList();
    heroScene->UpdateActiveSelect();
}
