#pragma once
// Connects the shop and its rewards to the rest of the game at start-up: the one road of granting
// and spending for the layers below (the battle, the player records), the VIP numbers, the gift
// services of the static records, the analytics of grants and buttons, and the gift popups.
namespace ShopWiring {
// The whole shop: called once by the app at start-up.
void Install();
// Only the road of granting and spending (battle tests and benchmarks that run without the app).
void InstallRewardRoad();
} // namespace ShopWiring
