#pragma once
// The developer tools of builds made with the CMake option GW_DEVTOOLS: Install registers their
// component types and puts the cheat panel on every battle HUD built afterwards. Builds without
// the option do not compile this folder at all.
namespace DevTools {
void Install();
bool Installed();
} // namespace DevTools
