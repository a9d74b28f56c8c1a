#pragma once
// The Lunar New Year's actions: the hero pieces dropped by won battles, the gifts' claims, the
// wheel's spin and milestones, the shop's takes and buys, and the hero-piece exchange. Each
// action that spends something writes the spend and what it pays in one commit.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "state/framework/BaseItem.h"

class NewYearEventData;
class SaleBundleItemData;
class ExchangePieceHeroGiftData;

class NewYearEventService {
public:
    static NewYearEventService& Instance();
    std::vector<Data::BaseItem> gifts; // the pieces of the last battle

    // The pieces a battle drops; nothing when it drops none.
    std::optional<std::vector<Data::BaseItem>> GetHeroPiece(bool isVictory, int wave, int mapId, int gameMode,
                                                            int difficultyType);
    void AddHeroesPiece(const std::vector<Data::BaseItem>& heroesPieces);
    std::string GetSourcePiece() const;
    std::vector<Data::BaseItem> GetBonusAds(int wave, int mapId, int gameMode);

    void Init();
    // The reward popup's drop for the battle just ended, granted (not saved); empty when it
    // drops none. After the popup's video the same pieces once more.
    std::vector<Data::BaseItem> BattleGifts(bool isVictory, int wave);
    std::vector<Data::BaseItem> VideoGifts(int wave);
    // The tournament result's drop for the battle just ended (a won battle for this purpose,
    // the wave reached), granted and saved; empty when it drops none.
    std::vector<Data::BaseItem> TournamentGifts(int wave);
};

namespace NewYear {
NewYearEventData& Record();

// The gift (isMini false) or mini gift claim of the day: granted, one day taken, one commit.
bool ClaimGift(bool isMini, LocalData::GiftList* granted = nullptr);

// The wheel.
inline constexpr int TICKET_PER_SPIN = 1;
inline constexpr int NUMBER_REQUIRE_RATE_ANCIENT_COIN = 10;
struct SpinResult {
    int segment = -1;
    int angle = 0;
    LocalData::GiftList gifts;
};
// One spin: the ticket spent, the spin counted, the segment drawn and paid, in one commit.
// Nothing (and nothing changed) without a ticket or without segments.
std::optional<SpinResult> Spin();
// The segment a wheel angle (0..360) stands on.
int SegmentOfAngle(float angle, int n);
// A milestone claim (the picked items for the selectable one).
bool ClaimMilestone(const SaleBundleItemData& milestone, LocalData::GiftList* granted = nullptr);
// The milestone whose reward the player picks in advance (from its choice list), and may pick
// again until it is claimed.
bool IsSelectableMilestone(const SaleBundleItemData& milestone);
// Opens the choice; a finished pick is saved and `done` gets whether it was made.
void PickMilestone(const SaleBundleItemData& milestone, std::function<void(bool)> done);
// A pick that can no longer be granted (a hero owned meanwhile) is dropped; true when it was.
bool CheckMilestonePick();

// The exchange of row `index`: one piece of each listed hero for a random reward, one commit.
bool Exchange(int index, LocalData::GiftList* granted = nullptr);

// The shop: a free row after its video, a game-item row paid now; real-money rows go to the
// shop service. `done` gets whether it was taken and what it paid.
void BuyShopRow(const SaleBundleItemData& row, std::function<void(bool, const LocalData::GiftList&)> done);

void Register();
} // namespace NewYear
