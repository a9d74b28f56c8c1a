#pragma once
// The world map's arrival chain: the candidates in the order they are tried. Each run of the
// chain opens the first candidate whose gate holds and stops; the live events answer for the
// steps that open their screens (WorldMapEvents::showArrivalPopup).
namespace WorldMapArrival {
enum Step : int {
    SIDE_MAP_STORY = 1,
    PENDING_MAP = 2,
    DEEP_LINK = 3,
    COMPENSATION = 4,
    SPECIAL_OFFER = 5,
    CRYSTAL_SALE = 6,
    DAILY_CALENDAR = 7,
    SEVEN_DAY = 8,
    BLACK_MARKET = 9,
    SPECIAL_BUNDLE = 10,
    BATTLE_ORDER = 11,
    AUTUMN_FESTIVAL = 12,
    GREAT_WAR = 13,
    HALLOWEEN = 14,
    BLACK_FRIDAY = 15,
    PRE_LAUNCH = 16,
    LAUNCH = 17,
    FLASH_SALE = 18,
};
inline constexpr int FIRST = SIDE_MAP_STORY;
inline constexpr int LAST = FLASH_SALE;
// The name of a step as the world map reports it ("special_offer"); "" outside the chain.
const char* StepName(int step);
// Whether a step's popup sells (store offers): only these wait for a store that can sell; the
// others (stories, gifts, sign-ins, quests) open by themselves.
bool Sells(int step);
} // namespace WorldMapArrival
