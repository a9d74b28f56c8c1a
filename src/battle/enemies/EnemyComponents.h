#pragma once
// Registers every enemy, enemy skill and boss component under its template name.
void RegisterEnemyComponents();
