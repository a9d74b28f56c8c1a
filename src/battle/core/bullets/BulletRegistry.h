#pragma once
// Registers every bullet kind (and the helpers bullets carry) under its template type name.
void RegisterBulletComponents();
