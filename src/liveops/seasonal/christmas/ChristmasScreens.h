#pragma once
// The Christmas window "MerryChristmasEventScene" (the quests, the two bundles) and its exchange
// popup "ChristmasEventExchangeScene".
namespace ChristmasScreens {
void Register();
} // namespace ChristmasScreens
