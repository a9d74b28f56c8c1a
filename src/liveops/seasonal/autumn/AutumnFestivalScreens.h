#pragma once
// The autumn festival window "AutumnFestivalScene": the rabbit and moon bundles, the lanterns
// with their bonus rewards, and the mooncake shop.
namespace AutumnFestivalScreens {
void Register();
} // namespace AutumnFestivalScreens
