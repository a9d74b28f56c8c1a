/*
 * Builds a scrolling list of achievements by joining three sources: the quest table gives the
 * order and the targets, the social layer's map says which are unlocked, and the running quests
 * give the counts. Awake lays out the panel once and keeps the empty content object in list_; Fill
 * then asks Rows for fresh data and builds the rows from nothing. OnSet fills at once from what is
 * known, and a signed-in player with an empty map gets a second Fill when the load answers.
 */
#include "meta/title/AchievementsScene.h"

#include <algorithm>

#include "data/hub/LocalDataType.h"
#include "data/quests/QuestItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/quests/quest/QuestContainer.h"
#include "meta/quests/quest/QuestManager.h"
#include "server/account/SocialManager.h"

using engine::Object;
namespace ui = engine::ui;

namespace {
constexpr float ROW_HEIGHT = 84;
constexpr float BAR_WIDTH = 300;
constexpr float BAR_X = 100;
} // namespace

// The row's description is the key of the whole join: the unlock map is searched by it and a quest
// matches when its own description is equal. A row without one could match nothing and is skipped.
std::vector<AchievementRow> AchievementsScene::Rows() {
    std::vector<AchievementRow> out;
    const std::map<std::string, AchievementData>* table =
        SocialManager::Instance ? &SocialManager::Instance->Achievements().Achievements() : nullptr;
    const auto& quests = QuestManager::Instance().AchievementQuests();
    for (const auto& row : QuestTableRows(LocalDataType::QuestAchievement)) {
        if (!row || row->Description().empty()) continue;
        AchievementRow r;
        r.id = row->Description();
        const std::string key = "achievement/" + r.id;
        r.name = LocalizeUtils::HasText(key) ? LocalizeUtils::GetText(key) : r.id;
        // The last count is the final goal, so counts of 10, 50 and 100 give 100. The floor of 1
        // matters because Fill divides by the target.
        r.target = std::max(1, row->Counts().empty() ? 1 : row->Counts().back());
        if (table) {
            auto it = table->find(r.id);
            r.completed = it != table->end() && it->second.unlock;
        }
        if (r.completed) {
            r.current = r.target;
        } else {
            // No matching quest leaves the count at 0. A count of 130 towards 100 is cut to 100,
            // which keeps the fill inside its bar.
            for (const auto& [qid, quest] : quests)
                if (quest && quest->description == r.id) r.current = std::clamp(quest->currentCount(), 0, r.target);
        }
        out.push_back(std::move(r));
    }
    return out;
}

void AchievementsScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {900, 620});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("setting/achievements"), {800, 60}, {0, 260}, 32);
    Object* viewport = Object::Create("Scroll", panel);
    ui::RectTransform::Of(viewport)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {840, 500});
    viewport->AddComponent<ui::Image>()->SetColor({0, 0, 0, 0.01f});
    viewport->AddComponent<ui::RectMask2D>();
    auto* sr = viewport->AddComponent<ui::ScrollRect>();
    sr->SetHorizontal(false);
    sr->SetMovementType(ui::MovementType::Clamped);
    Object* content = Object::Create("Content", viewport);
    ui::RectTransform::Of(content)->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {840, 500});
    sr->SetContent(ui::RectTransform::Of(content));
    sr->SetViewport(ui::RectTransform::Of(viewport));
    list_ = content;
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {410, 270})->gameObject()->AddComponent<ButtonExit>();
}

void AchievementsScene::OnSet(const std::any&) {
    // Signed in since the saved state was read: the account's list is loaded first (the quests
    // that follow its achievements are built from it), then the rows are shown again.
    if (SocialManager* social = SocialManager::Instance;
        social && social->Logins().IsAuthenticated() && social->Achievements().Achievements().empty()) {
        // The load may answer after the screen has closed. OnLoaded runs either way, and before
        // Fill, so the rows are counted from the quests as they stand after it.
        engine::Ref<AchievementsScene> self(this);
        social->Achievements().AddKeyAchievement([self] {
            if (ZQAchievements::OnLoaded) ZQAchievements::OnLoaded();
            if (auto* s = self.Get()) s->Fill();
        });
    }
    Fill();
}

void AchievementsScene::Fill() {
    Object* content = list_.Get();
    if (!content) return;
    for (Object* c : content->children()) Object::Destroy(c);
    const auto rows = Rows();
    // Never lower than the viewport's 500: 5 rows need 430 and get 500, while 10 rows get 850.
    ui::RectTransform::Of(content)->SetSizeDelta({840, std::max(500.0f, ROW_HEIGHT * float(rows.size()) + 10)});
    ui::RectTransform::Of(content)->SetAnchoredPosition({0, 0});
    for (size_t i = 0; i < rows.size(); ++i) {
        const AchievementRow& r = rows[i];
        // The centre of the row, measured down from the content's top: -52 for the first, -136 for
        // the second. Boxes are 76 high, which leaves a gap of 8.
        const float y = -10 - ROW_HEIGHT * float(i) - ROW_HEIGHT / 2;
        auto* box = ScreenWidgets::Image(content, "Row_" + r.id, {820, ROW_HEIGHT - 8}, {0, y}, {0.18f, 0.2f, 0.28f, 1});
        ui::RectTransform::Of(box->gameObject())->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {820, ROW_HEIGHT - 8});
        Object* row = box->gameObject();
        auto* name = ScreenWidgets::Label(row, "Name", r.name, {340, 60}, {-220, 0}, 24);
        name->SetAlignment(ui::TextAnchor::MiddleLeft);
        ScreenWidgets::Image(row, "Bar", {BAR_WIDTH, 22}, {BAR_X, 0}, {0.08f, 0.09f, 0.12f, 1});
        const float fraction = float(r.current) / float(r.target);
        if (fraction > 0) {
            // The fill is placed by its centre, so it is shifted to keep its left edge on the
            // bar's. At a quarter it is 75 wide and centred at -12.5, and both left edges lie at
            // -50.
            auto* fill = ScreenWidgets::Image(row, "Fill", {BAR_WIDTH * fraction, 22}, {BAR_X - BAR_WIDTH * (1 - fraction) / 2, 0},
                                              r.completed ? engine::Color{0.35f, 0.75f, 0.35f, 1} : engine::Color{0.85f, 0.65f, 0.2f, 1});
            fill->SetRaycastTarget(false);
        }
        const std::string progress = r.completed ? LocalizeUtils::GetText("achievement/completed")
                                                 : std::to_string(r.current) + "/" + std::to_string(r.target);
        ScreenWidgets::Label(row, "Progress", progress, {150, 50}, {330, 0}, 22);
    }
}
