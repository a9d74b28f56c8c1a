#pragma once
// Makes every effect kind, detection range and protective area of the battle known to object
// templates by its class name (idempotent).
void RegisterBattleEffectComponents();
