/*
 * Fills and places the panel beside the ring menu, driven by the events of the ring's buttons. A
 * press picks its source by action: a tower peeked from the spawner for a build or an upgrade, a
 * skill slot of the tower on the ring's spot for a skill. The panel is then switched on, placed
 * beside the ring, given its texts and, last, its body height. When the ring hides or another
 * action is pressed the panel is switched off, and being disabled clears its stats block.
 */
#include "battle/interface/hud/Instruction.h"

#include <algorithm>
#include <cstdio>

#include "battle/towers/TowerPointController.h"
#include "battle/towers/BaseSkill.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerSpawner.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/DescriptionUtils.h"

using ACTION = TowerOption::ACTION;

namespace {
// A name is one line ("Archer Tower" never leaves its "I" on a line of its own): a long one is
// drawn smaller to fit its box instead of wrapping.
void SetTitle(engine::ui::Text* title, const std::string& text) {
    if (!title) return;
    title->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    title->SetVerticalOverflow(engine::ui::VerticalWrapMode::Truncate);
    if (!title->bestFit()) title->SetBestFit(true);
    title->SetText(text);
}
} // namespace

// OnPressed and OnNotEnoughGold share one handler, so an option the player cannot afford is
// explained too. The ring is subscribed to only if its instance exists by now; without it the
// panel would not close with the ring.
void Instruction::Awake() {
    instance_ = this;
    auto press = TowerButton::TowerButtonEvent::Handler::Bind(this, &Instruction::HandleOnPress);
    TowerButton::OnPressed.Add(press);
    TowerButton::OnNotEnoughGold.Add(press);
    TowerButton::OnPressedNotUnlock.Add(TowerButton::TowerButtonEvent::Handler::Bind(this, &Instruction::HandleOnPressedNotUnlock));
    if (auto* ring = TowerOption::Instance()) ring->HideEvent.Add(gw::Callback<>::Bind(this, &Instruction::HandleOnHide));
}

// Handlers are matched by object and method, so freshly bound ones take off those added in Awake.
// Keep the two lists alike: the button events are static and outlast this panel.
void Instruction::OnDestroy() {
    auto press = TowerButton::TowerButtonEvent::Handler::Bind(this, &Instruction::HandleOnPress);
    TowerButton::OnPressed.Remove(press);
    TowerButton::OnNotEnoughGold.Remove(press);
    TowerButton::OnPressedNotUnlock.Remove(
        TowerButton::TowerButtonEvent::Handler::Bind(this, &Instruction::HandleOnPressedNotUnlock));
    if (auto* ring = TowerOption::Instance()) ring->HideEvent.Remove(gw::Callback<>::Bind(this, &Instruction::HandleOnHide));
    // Cleared only while it still points here, so a panel that took over the instance in its own
    // Awake keeps it.
    if (instance_.Get() == this) instance_.Reset();
}

void Instruction::HandleOnHide() { gameObject()->SetActive(false); }

// Slots 1 and 3 start on the right, the others on the left, and a side that passes its limit is
// swapped once. With the default numbers, slot 0 at ring x 640 gives 323; at 400 it gives 83,
// below 202, so it flips to 717. Slot 1 at 900 gives 1217, above 1078, so it flips to 583.
float Instruction::PanelX(float ringX, int id) const {
    float x = (id == 1 || id == 3) ? ringX + distance : ringX - distance;
    if (x < leftLimit) x = ringX + distance;
    else if (x > rightLimit) x = ringX - distance;
    return x;
}

void Instruction::Place(TowerButton* t) {
    auto* ring = TowerOption::Instance();
    auto* rt = engine::ui::RectTransform::Of(gameObject());
    auto* ringRt = ring ? engine::ui::RectTransform::Of(ring->gameObject()) : nullptr;
    if (!rt || !ringRt || !t) return;
    engine::Vec2 p = ringRt->anchoredPosition();
    // The ring's anchored position is reused as the panel's own, so both must be measured from the
    // same corner. The height is held to 140..580: a ring at y 650 leaves the panel at 580.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({PanelX(p.x, t->id), std::clamp(p.y, 140.0f, 580.0f)});
}

void Instruction::Reset() {
    if (stats) stats->SetActive(false);
    for (engine::Object* r : rows)
        if (r) r->SetActive(false);
}

bool Instruction::RowShown(StatRow row) const {
    // Both flags count, because a row can keep its own active flag while the block around it is
    // off.
    return stats && stats->activeSelf() && rows[row] && rows[row]->activeSelf();
}

std::string Instruction::RowText(StatRow row) const { return rowTexts[row] ? rowTexts[row]->text() : std::string(); }

void Instruction::SetStat(BaseTower* tower) {
    if (!stats || !tower) return;
    // Drops the fraction instead of rounding: 12.9 is shown as 12.
    auto num = [](float v) { return std::to_string(int(v)); };
    // A row with nothing to tell (a barrack has no shooting speed or range words) stays hidden.
    auto show = [&](StatRow row, const std::string& text) {
        if (rows[row]) rows[row]->SetActive(!text.empty());
        if (rowTexts[row]) rowTexts[row]->SetText(text);
    };
    stats->SetActive(true);
    show(DAMAGE, num(tower->minRangedDamage) + " - " + num(tower->maxRangedDamage));
    // The test mode shows raw numbers in place of words. The stored attack speed is inverted, so
    // 0.8 reads "1.25", and a value of 0 reads "0.00" without a division.
    if (LockScene::Instance && LockScene::Instance->IsTest) {
        char range[32], speed[32];
        std::snprintf(range, sizeof range, "%.2f", tower->maxAttackRange);
        std::snprintf(speed, sizeof speed, "%.2f", tower->maxAttackSpeed > 0 ? 1 / tower->maxAttackSpeed : 0.0f);
        show(RANGE, range);
        show(SPEED, speed);
    } else {
        show(RANGE, DescriptionUtils::GetRangeText(tower->maxAttackRange));
        show(SPEED, DescriptionUtils::GetAttackSpeedText(tower->maxAttackSpeed));
    }
    if (auto* barrack = dynamic_cast<BarrackTower*>(tower)) {
        // A barrack's soldiers take its health, armour and resistance.
        show(HEALTH, num(barrack->maxHealth));
        show(ARMOR, num(barrack->maxArmor));
        show(RESIST, num(barrack->maxResistance));
        // Replaces the ranged damage written above, so it has to come after it.
        show(DAMAGE, num(tower->minDamage) + " - " + num(tower->maxDamage));
    } else {
        // The panel may have just shown a barrack without being disabled in between, so its rows
        // are switched off explicitly.
        for (StatRow r : {HEALTH, ARMOR, RESIST})
            if (rows[r]) rows[r]->SetActive(false);
    }
}

void Instruction::SetConentHeight(float height) {
    if (!body) return;
    if (auto* rt = engine::ui::RectTransform::Of(body->gameObject())) rt->SetSizeDelta({rt->sizeDelta().x, height});
}

// Reads whether the stats block is on, so it must run after SetStat.
void Instruction::AutoReszie() { SetConentHeight(stats && stats->activeSelf() ? _contentSize : _maxConentSize); }

void Instruction::HandleOnPress(TowerButton* t, ACTION action) {
    if (!t) return;
    auto* ring = TowerOption::Instance();
    BaseTower* slotTower = ring && ring->tpc ? ring->tpc->myTower : nullptr;
    auto* spawner = TowerSpawner::Instance();
    switch (action) {
    case ACTION::BUILD:
    case ACTION::UPGRADE: {
        BaseTower* tower = spawner ? spawner->Peek(t->kind, t->level, t->branch) : nullptr;
        if (!tower) return;
        gameObject()->SetActive(true);
        Place(t);
        // Branch and level are added into one number: id 2 at level 3, branch 1 gives
        // "tower/tower_name_2_4".
        std::string id = std::to_string(tower->id) + "_" + std::to_string(tower->branch + tower->level);
        SetTitle(title, LocalizeUtils::GetText("tower/tower_name_" + id));
        if (body) body->SetText(LocalizeUtils::GetText("tower/tower_description_" + id));
        SetStat(tower);
        break;
    }
    case ACTION::SKILL: {
        // The button's slot id doubles as the index into the tower's skills; an id past the end
        // leaves the panel untouched.
        if (!slotTower || t->id >= int(slotTower->mySkills.size())) return;
        gameObject()->SetActive(true);
        Place(t);
        std::string id = std::to_string(slotTower->id) + "_" + std::to_string(slotTower->branch + slotTower->level) +
                         "_" + std::to_string(t->id);
        SetTitle(title, LocalizeUtils::GetText("tower/tower_skill_name_" + id));
        // The details of the level the player would buy next (the top level once maxed).
        const Skills& slot = slotTower->mySkills[size_t(t->id)];
        SkillDetailsData d;
        // Level -1 reads details 0, level 1 reads 2, and level 2 stays at 2. A slot without a
        // skill fills the text from default data.
        if (BaseSkill* skill = slot.skill.Get()) d = skill->GetDetails(std::clamp(slot.level + 1, 0, 2));
        if (body)
            body->SetText(LocalizeUtils::GetFormattedText("tower/tower_skill_details_" + id, d.param0, d.param1, d.param2,
                                                          d.param3, d.param4, d.param5));
        break;
    }
    default: gameObject()->SetActive(false); break;
    }
    AutoReszie();
}

// Reacts to locked upgrades alone; other actions leave the panel as it is.
void Instruction::HandleOnPressedNotUnlock(TowerButton* t, ACTION action) {
    if (!t || action != ACTION::UPGRADE) return;
    auto* spawner = TowerSpawner::Instance();
    BaseTower* tower = spawner ? spawner->Peek(t->kind, t->level, t->branch) : nullptr;
    gameObject()->SetActive(true);
    Place(t);
    if (tower)
        SetTitle(title, LocalizeUtils::GetText("tower/tower_name_" + std::to_string(tower->id) + "_" +
                                               std::to_string(tower->branch + tower->level)));
    if (body) body->SetText(LocalizeUtils::GetText("shop/go_to_shop_unlock_tower"));
    SetStat(tower);
    AutoReszie();
}
