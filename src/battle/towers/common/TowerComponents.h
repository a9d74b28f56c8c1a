#pragma once
// Registers the tower, troop and tower-skill components by the names the templates use.
namespace TowerComponents {
void Register();
}
