#pragma once
// What the encyclopedia knows: every enemy that spawns and every tower that is built in a battle
// is marked as met in the guide record (a tower by its kind and its level plus branch), so the
// encyclopedia shows it from then on. Installed once at start-up; it joins each battle's events
// when the battle starts (the battle drops its event subscribers when it ends).
class BaseEnemy;
class BaseTower;

namespace GuideRecorder {
void Install();
bool IsInstalled();
// The records of one spawn and one build (also what the battle events call).
void OnEnemySpawned(BaseEnemy* enemy);
void OnTowerBuilt(BaseTower* tower);
} // namespace GuideRecorder
