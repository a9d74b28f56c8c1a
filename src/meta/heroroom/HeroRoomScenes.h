#pragma once
// The hero screen and the encyclopedia by name, and the guide's battle recorder.
namespace HeroRoomScenes {
void Register();
} // namespace HeroRoomScenes
