#pragma once
// The Halloween window "HalloweenEventScene": the sale shop and the sign-in calendar.
namespace HalloweenScreens {
void Register();
} // namespace HalloweenScreens
