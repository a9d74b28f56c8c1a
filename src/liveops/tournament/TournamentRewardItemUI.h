#pragma once
// One row of the tournament's reward table: the rank's name and icon (a season row) or the band
// of places (a grand-season row), and the row's rewards in reward cells.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/tournament/TournamentRecords.h"

class RewardItemUI;

namespace Tournament {

class TournamentRewardItemUI : public engine::Component {
public:
    static constexpr int GIFT_CELLS = 3;
    std::vector<engine::Ref<RewardItemUI>> listGift;
    engine::Ref<engine::ui::Text> RankNameLb;
    engine::Ref<engine::ui::Image> RankImg;
    std::string sprite;  // the rank icon shown

    static TournamentRewardItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    // A season row: the rank's name and icon.
    void SetData(const std::vector<RewardEntry>& list, int rankType);
    // A grand-season row: its band of places ("1st", "2nd-10th", "a-b%"), no icon.
    void SetData(const std::vector<RewardEntry>& list, int starRate, int endRate, int rankType);
    // The text of a grand-season band.
    static std::string BandText(int startRate, int endRate);

private:
    void ShowGifts(const std::vector<RewardEntry>& list);
};

} // namespace Tournament
