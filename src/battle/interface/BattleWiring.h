#pragma once
// What the battle's floors ask of the floors above them inside the battle, installed once at
// start-up by the battle interface (the top floor): the giant's target selection on the HUD and
// the enemies' death-reported flag of the event bus.
class BattleWiring {
public:
    static void Install();
};
