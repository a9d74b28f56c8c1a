/*
 * Fills the unit page: a grid of toggles for towers or enemies, and a detail panel for the chosen
 * one. SetUnits wraps the rows in std::any, the base class hands them to the items, and SetData
 * then wires each item's callback and selects the first. A selection, by click or by code, goes
 * through OnChangedToggle and the callback to OnSelectUnit, which branches to ShowTower or
 * ShowEnemy and ends in ShowProperties. Both branches write to the same widgets, so each must set
 * the visibility of the rows that the other changes. Units the player has not met keep their place
 * in the list but show lock texts instead of values.
 */
#include "meta/heroroom/EncyclopediaScene.h"

#include <algorithm>
#include <cmath>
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

#include "meta/heroroom/EncyclopediaWidgets.h"

using engine::Object;
using namespace EncyclopediaWidgets;

// ---- unit list item ----

GuideUnitItemUI* GuideUnitItemUI::Create(Object* parent, const std::string& name, float size) {
    // ToggleCell fills this pointer through its reference parameter.
    engine::ui::Image* icon = nullptr;
    engine::ui::Toggle* toggle = ToggleCell(parent, name, size, icon);
    Object* o = toggle->gameObject();
    auto* item = o->AddComponent<GuideUnitItemUI>();
    item->toggle = toggle;
    item->guideIcon = icon;
    item->questionMark = ScreenWidgets::Label(o, "QuestionMark", "?", {size, size}, {0, 0}, 40)->gameObject();
    engine::Ref<GuideUnitItemUI> self(item);
    // Clicks reach OnChangedToggle through this listener, while Select calls that method directly.
    toggle->onValueChanged().AddListener([self](bool on) {
        if (auto* s = self.Get()) s->OnChangedToggle(on);
    });
    return item;
}

void GuideUnitItemUI::SetData(const std::any& data, int i) {
    dataIndex = i;
    index = i;
    // The pointer form of any_cast gives null on a mismatch instead of throwing. It matches the
    // exact stored type, so a row must be held as shared_ptr<BaseUnitData>, not as a pointer to a
    // derived class.
    const auto* row = std::any_cast<std::shared_ptr<BaseUnitData>>(&data);
    unit = row ? *row : nullptr;
    if (!unit) return;
    const BaseTowerData* tower = AsTower(*unit);
    const bool known = tower ? KnownTower(*tower) : KnownEnemy(unit->Id);
    // Tower pictures are numbered by level plus branch, so level 3 with branch 1 asks for picture
    // 4.
    if (auto* img = guideIcon.Get())
        img->SetSprite(!known ? PathUtils::GuideUnknown()
                       : tower ? PathUtils::GuideTowerIcon(unit->Id, tower->level + tower->branch)
                               : PathUtils::GuideEnemyIcon(unit->Id));
    Show(questionMark.Get(), !known);
}

void GuideUnitItemUI::OnChangedToggle(bool on) {
    if (on) {
        // Only a tower the player has met speaks. For an enemy or a locked tower, lastVoice and
        // LastVoiceStore keep their earlier values.
        if (const BaseTowerData* tower = unit ? AsTower(*unit) : nullptr; tower && KnownTower(*tower)) {
            lastVoice = GuideTowerVoices::Instance ? GuideTowerVoices::Instance->GetTowerVoice(unit->Id, tower->level, tower->branch) : "";
            LastVoiceStore = lastVoice;
            if (!lastVoice.empty())
                if (SoundManager* s = SoundManager::Instance()) s->PlayVoiceSound(lastVoice);
        }
        // Runs for locked units too, since the page has its own view for them. A null unit is
        // passed on as an empty shared_ptr, which OnSelectUnit handles.
        if (callback) callback(std::any(unit), dataIndex);
    }
    // Select gets here without touching the toggle, so its state is brought in line now. Notifying
    // would call this method again through the listener.
    if (auto* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
}

void GuideUnitItemUI::Select() {
    // Calling the handler directly repeats the whole selection even when the toggle is already on,
    // which ChangeDifficulty needs to refresh the panel. Quietly mutes the toggle's click sound,
    // not the tower voice.
    Quietly(gameObject(), [this] { OnChangedToggle(true); });
}

// ---- unit page ----

GuideContentUnit::UnitProperties::UnitProperties(const BaseUnitData& row, bool locked)
    : isLock(locked), health(int(row.health)), minDamage(int(row.minDamage)), minRangeDamage(int(row.minRangedDamage)),
      maxDamage(int(row.maxDamage)), maxRangeDamage(int(row.maxRangedDamage)), armor(int(row.armor)),
      resistance(int(row.resistance)), moveSpeed(row.moveSpeed), attackSpeed(row.attackSpeed), critRate(row.critChance),
      critDamage(row.critDamage), range(row.attackRange) {}

// The lock test comes first so that no real value of an unknown unit leaks out. The largest float
// is the mark ShowProperties passes for a unit that does not attack, and it prints as "0" without
// a word.
std::string GuideContentUnit::FormatStat(bool locked, float value, const std::string& word) {
    if (locked) return PROPERTIES_LOCK;
    if (value == std::numeric_limits<float>::max()) return "0";
    if (!word.empty()) return Fixed2(value) + " (" + word + ")";
    return Shortest(value);
}

std::string GuideContentUnit::FormatDefence(bool locked, float value) {
    if (locked) return PROPERTIES_LOCK;
    // A hit is lowered by 100 / (100 + defence), as the battle deals it: what the player meets is
    // the share of each hit the defence stops (hell's armoured kinds, 900, stop nine tenths).
    if (value <= 0) return Shortest(value);
    // A defence of 50 gives 100 - 10000 / 150 = 33.3, shown as 33. The return above for zero and
    // less also keeps the divisor above 100.
    const int stopped = int(std::lround(100.0 - 100.0 * 100.0 / (100.0 + double(value))));
    return Shortest(value) + " (" + LocalizeUtils::GetFormattedText("default/guide_defence_share", stopped) + ")";
}

void GuideContentUnit::SetUnits(const std::vector<std::shared_ptr<BaseUnitData>>& list) {
    std::vector<std::any> rows;
    rows.reserve(list.size());
    // Stores the shared_ptr itself, the type that both any_cast calls look for.
    for (auto& r : list) rows.emplace_back(r);
    units = list;
    SetData(rows);
}

void GuideContentUnit::SetData(const std::vector<std::any>& list) {
    // The base call may rebuild listItemUI, so callbacks and toggle group are set after it, on
    // every call. They must also be in place before Select below, which reaches the detail panel
    // through the callback.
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

// Gives null for an index out of range, an item that is gone, or an item of another class.
GuideUnitItemUI* GuideContentUnit::Item(int i) const {
    return i >= 0 && i < int(listItemUI.size()) ? dynamic_cast<GuideUnitItemUI*>(listItemUI[size_t(i)].Get()) : nullptr;
}

void GuideContentUnit::OnSelectUnit(const std::any& data, int i) {
    // Remembered even when the row turns out empty; ChangeDifficulty reads it to restore the
    // selection.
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
    // ShowTower may have hidden these rows, so they are turned on again.
    for (int s : {MOVE_SPEED, HEALTH, ARMOR, RESISTANCE}) Show(statRows[s].Get(), true);
    const std::string id = std::to_string(row.Id);
    if (locked) {
        // The unlock text names the first map whose list holds the enemy, counted from 1: a first
        // match at lists[4] gives 5. It stays 0 when no list has the id.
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
    // The cast result is used unchecked, so the caller must have tested the row with AsTower, as
    // OnSelectUnit does.
    const BaseTowerData& tower = *AsTower(row);
    const bool locked = !KnownTower(tower);
    // Health, armor and resistance rows are shown for barrack towers alone.
    const bool barrack = dynamic_cast<const BarrackTowerData*>(&row) != nullptr;
    Show(statRows[MOVE_SPEED].Get(), false);
    for (int s : {HEALTH, ARMOR, RESISTANCE}) Show(statRows[s].Get(), barrack);
    // Text keys use id and level plus branch: id 2, level 3, branch 1 gives "2_4".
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
        // A tower need not have skill names; TextOrEmpty turns a missing key into an empty string,
        // and with both missing the skill text is cleared.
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
    SetText(stats[ARMOR].Get(), FormatDefence(l, float(p.armor)));
    SetText(stats[RESISTANCE].Get(), FormatDefence(l, float(p.resistance)));
    SetText(stats[CRIT_RATE].Get(), FormatStat(l, p.critRate, ""));
    SetText(stats[CRIT_DAMAGE].Get(), FormatStat(l, p.critDamage, ""));
    SetText(stats[MOVE_SPEED].Get(), FormatStat(l, p.moveSpeed, DescriptionUtils::GetMoveText(p.moveSpeed)));
    // The panel shows the time between attacks, the reciprocal of the speed: 2 becomes 0.5. Zero
    // would divide by zero, so it becomes the mark that FormatStat prints as "0". The word beside
    // it is still chosen from the speed itself.
    const float interval = p.attackSpeed == 0 ? std::numeric_limits<float>::max() : 1 / p.attackSpeed;
    SetText(stats[ATTACK_SPEED].Get(), FormatStat(l, interval, DescriptionUtils::GetAttackSpeedText(p.attackSpeed)));
    SetText(stats[RANGE].Get(), FormatStat(l, p.range, DescriptionUtils::GetRangeText(p.range)));
    // A unit with neither melee nor ranged minimum damage loses the whole attack row.
    const bool attack = p.minDamage > 0 || p.minRangeDamage > 0;
    Show(statRows[ATTACK].Get(), attack);
    if (attack) {
        // Melee numbers win over ranged ones, and each end is chosen separately. With melee 0 to 0
        // and ranged 12 to 18 the row reads "12-18".
        const int mn = p.minDamage >= 1 ? p.minDamage : p.minRangeDamage;
        const int mx = p.maxDamage > 0 ? p.maxDamage : p.maxRangeDamage;
        SetText(stats[ATTACK].Get(), l ? std::string(PROPERTIES_LOCK) : std::to_string(mn) + "-" + std::to_string(mx));
    }
}

void GuideContentUnit::ChangeDifficulty(int step) {
    // Wraps round three difficulties numbered 0 to 2. Adding 3 keeps the left side from going
    // negative, since % keeps its sign: 0 back one step is 2 % 3 = 2, and 2 forward is 6 % 3 = 0.
    selectedDifficulty = static_cast<Data::DifficultyType>((int(selectedDifficulty) + step + 3) % 3);
    SetText(difficultyText.Get(), LocalizeUtils::GetDifficultyText(selectedDifficulty));
    // Copied before the event, because selecting item 0 runs OnSelectUnit, which overwrites
    // dataIndex.
    const int keep = dataIndex;
    // The screen shows the enemy tab again from the new difficulty's table (item 0 selected) ...
    EventDispatcherExtension::PostEvent(EventDispatcher::Sender(this), EventID::OnChangeDifficulty);
    // ... and the selection goes back to its place in the list.
    Select(keep, false, 0);
}

void GuideContentUnit::OnClickNextDifficulty() { ChangeDifficulty(1); }
void GuideContentUnit::OnClickPrevDifficulty() { ChangeDifficulty(-1); }
