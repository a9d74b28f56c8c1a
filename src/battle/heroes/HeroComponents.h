#pragma once
// Registers the hero core's own components and the heroes built on them with the component
// registry, so that hero templates can name them.
void RegisterHeroComponents();
