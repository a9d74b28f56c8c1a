#pragma once
// Registers the environment, small-effect and recorder component types with the template
// registry (idempotent).
void RegisterEnvironmentComponents();
