#pragma once
// The Great War window "GreatWarEventScene": a tab per star track (its bonus, its milestones
// with the way to the next map to star) and the shop.
namespace GreatWarScreens {
void Register();
} // namespace GreatWarScreens
