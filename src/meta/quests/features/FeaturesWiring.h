#pragma once
// The small features around the world map at start-up: their screens by name, and what the
// battle asks of the rating prompt.
namespace FeaturesWiring {
void Install();
// The screens alone (tests that make their own scene manager).
void RegisterScenes();
} // namespace FeaturesWiring
