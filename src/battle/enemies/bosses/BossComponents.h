#pragma once
// Registers every boss and boss skill component under its template name.
void RegisterBossComponents();
