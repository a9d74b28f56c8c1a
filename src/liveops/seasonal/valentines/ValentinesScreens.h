#pragma once
// The Valentines window "Valentines": the Dark Love and Demon Angel bundles, the login calendar
// and the heart shop.
namespace ValentinesScreens {
void Register();
} // namespace ValentinesScreens
