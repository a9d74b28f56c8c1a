/*
 * Builds one reward-table row from plain widgets and fills it in one of two ways: as a season rank
 * with name and icon, or as a grand-season band of places with the icon hidden. Both SetData forms
 * end in ShowGifts, which spreads the rewards over the fixed cells made in Create. A row can be
 * filled again, since each fill sets the icon's visibility and the cells anew.
 */
#include "liveops/tournament/TournamentRewardItemUI.h"

#include "data/hub/PathImageUtils.h"
#include "data/items/ItemType.h"
#include "engine/core/Resources.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/shop/rewards/RewardScenes.h"

namespace Tournament {

TournamentRewardItemUI* TournamentRewardItemUI::Create(engine::Object* parent, const std::string& name, engine::Vec2 position) {
    engine::Object* row =
        ScreenWidgets::Image(parent, name, {820, 52}, position, {0.18f, 0.2f, 0.28f, 0.95f})->gameObject();
    auto* ui = row->AddComponent<TournamentRewardItemUI>();
    ui->RankImg = ScreenWidgets::Image(row, "RankImg", {44, 44}, {-370, 0}, {1, 1, 1, 1});
    ui->RankNameLb = ScreenWidgets::Label(row, "RankNameLb", "", {220, 46}, {-220, 0}, 24);
    for (int g = 0; g < GIFT_CELLS; ++g) {
        engine::Object* cell = ScreenWidgets::Panel(row, "Gift" + std::to_string(g), {150, 48}, {55.0f + 160 * g, 0}, {0, 0, 0, 0});
        auto* gift = cell->AddComponent<RewardItemUI>();
        gift->image = ScreenWidgets::Image(cell, "Icon", {40, 40}, {-35, 0}, {1, 1, 1, 1});
        gift->lbQuantity = ScreenWidgets::Label(cell, "Quantity", "", {100, 46}, {35, 0}, 24);
        ui->listGift.emplace_back(gift);
    }
    return ui;
}

// Goes cell by cell, not reward by reward: with two rewards the third cell is hidden, and a fourth
// reward has no cell and is left out.
void TournamentRewardItemUI::ShowGifts(const std::vector<RewardEntry>& list) {
    for (size_t g = 0; g < listGift.size(); ++g) {
        RewardItemUI* cell = listGift[g].Get();
        if (!cell) continue;
        const bool shown = g < list.size();
        cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        const RewardEntry& r = list[g];
        // The icon of the item's kind: power items by their id, every other kind its first icon.
        const int index = r.type == static_cast<int>(ItemType::Power) ? r.id : 0;
        if (auto* im = cell->image.Get()) {
            // The lookup may find no icon; the image then gets an empty path, and the missing
            // result is not dereferenced.
            const auto icon = PathImageUtils::GetIcon(static_cast<ItemType>(r.type), index);
            im->SetSprite(icon ? icon->path : std::string());
        }
        if (auto* lb = cell->lbQuantity.Get()) lb->SetText("x" + std::to_string(r.quantity));
    }
}

void TournamentRewardItemUI::SetData(const std::vector<RewardEntry>& list, int rankType) {
    if (auto* t = RankNameLb.Get()) t->SetText(LocalizeUtils::GetText("social/tournament_rank_" + std::to_string(rankType)));
    sprite = PathUtils::TournamentRankIcon(rankType);
    if (auto* im = RankImg.Get()) {
        // Switched on again in case the row last showed a band, which hides the icon.
        im->gameObject()->SetActive(true);
        im->SetSprite(sprite);
    }
    ShowGifts(list);
}

void TournamentRewardItemUI::SetData(const std::vector<RewardEntry>& list, int starRate, int endRate, int) {
    if (auto* t = RankNameLb.Get()) t->SetText(BandText(starRate, endRate));
    if (auto* im = RankImg.Get()) im->gameObject()->SetActive(false);
    ShowGifts(list);
}

std::string TournamentRewardItemUI::BandText(int startRate, int endRate) {
    // -2 and -1 are markers for the two fixed bands of places; other pairs are percentages, so 10
    // and 25 give "10-25%".
    if (startRate == -2) return "1st";
    if (startRate == -1) return "2nd-10th";
    return std::to_string(startRate) + "-" + std::to_string(endRate) + "%";
}

} // namespace Tournament
