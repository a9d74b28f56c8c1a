#pragma once
// Connects the tournament to the rest of the game at start-up: its saved hero-buff record, the
// battle's scoring controller and hero buffs, the server layer's season, the tutorial's entry
// check, hero selection's banned hero, the battle's replay energy check and the tournament's
// screens by name. Called once by the app.
namespace TournamentWiring {
void Install();
} // namespace TournamentWiring
