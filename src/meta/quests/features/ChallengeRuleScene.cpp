/*
 * Shows up to LINES rules of a map and freezes game time meanwhile. Awake builds a fixed set of
 * lines once; OnSet then fills the first ones from the rule list it is handed and hides the rest.
 * OnShow and OnHide work as a pair around the stored timeScale.
 */
#include "meta/quests/features/ChallengeRuleScene.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"

using engine::Object;

void ChallengeRuleItemUI::SetData(const std::string& details, bool isPass, ChallengeConditionType type) {
    if (auto* t = detailsLb.Get()) t->SetText(details);
    // The mark depends on both values: a failed rule shows it, a passed one hides it, and a HEART
    // rule hides it either way.
    if (auto* g = isPassGo.Get()) g->SetActive(!isPass && type != ChallengeConditionType::HEART);
}

void ChallengeRuleScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {820, 520});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("map/challenge_rules"), {700, 60}, {0, 210}, 34);
    for (int k = 0; k < LINES; ++k) {
        // Lines sit 72 apart and are 64 high, so their centres run 120, 48, -24, -96, -168 with a
        // gap of 8.
        Object* line = ScreenWidgets::Panel(panel, "Line" + std::to_string(k), {740, 64}, {0, 120.0f - 72 * k},
                                            {0.18f, 0.2f, 0.28f, 1});
        auto* ui = line->AddComponent<ChallengeRuleItemUI>();
        auto* text = ScreenWidgets::Label(line, "Details", "", {620, 56}, {-30, 0}, 24);
        text->SetSupportRichText(false);
        ui->detailsLb = text;
        auto* mark = ScreenWidgets::Label(line, "IsPassGo", "\xE2\x9C\x97", {56, 56}, {330, 0}, 40);
        mark->SetColor({0.95f, 0.25f, 0.25f, 1});
        ui->isPassGo = mark->gameObject();
        conditionsUI.emplace_back(ui);
    }
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {380, 230})->gameObject()->AddComponent<ButtonExit>();
}

void ChallengeRuleScene::OnSet(const std::any& data) {
    NxController::OnSet(data);
    // The pointer form of any_cast gives null for another type instead of throwing, and SetData
    // then leaves the lines as they are.
    SetData(std::any_cast<std::vector<ChallengeRuleItem>>(&data));
}

void ChallengeRuleScene::SetData(const std::vector<ChallengeRuleItem>* conditions) {
    if (!conditions) return;
    for (size_t k = 0; k < conditionsUI.size(); ++k)
        if (auto* line = conditionsUI[k].Get()) {
            line->gameObject()->SetActive(k < conditions->size());
            if (k < conditions->size()) {
                const ChallengeRuleItem& r = (*conditions)[k];
                line->SetData(r.details, r.isPass, r.type);
            }
        }
}

void ChallengeRuleScene::OnShow() {
    // The scale must be read before it is set to 0, or OnHide would put back 0.
    timeScale = TimeManager::Instance().GetTimeScale();
    TimeManager::Instance().SetTimeScale(0);
}

void ChallengeRuleScene::OnHide() { TimeManager::Instance().SetTimeScale(timeScale); }
