#pragma once
// Registers the scenes of the title screen, the world map and the hero room by name.
namespace MetaScenes {
void Register();
} // namespace MetaScenes
