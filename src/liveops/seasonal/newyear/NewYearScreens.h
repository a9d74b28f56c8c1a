#pragma once
// The Lunar New Year window "NewYearEventScene": the gift and the mini gift, the hero-piece
// exchange, the wheel and the shop.
namespace NewYearScreens {
void Register();
} // namespace NewYearScreens
