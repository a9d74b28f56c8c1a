#include "liveops/seasonal/SeasonalWiring.h"

#include "liveops/seasonal/SeasonalWorldMap.h"
#include "liveops/seasonal/autumn/AutumnFestivalData.h"
#include "liveops/seasonal/autumn/AutumnFestivalScreens.h"
#include "liveops/seasonal/christmas/ChristmasEventData.h"
#include "liveops/seasonal/christmas/ChristmasScreens.h"
#include "liveops/seasonal/greatwar/GreatWarEventData.h"
#include "liveops/seasonal/greatwar/GreatWarScreens.h"
#include "liveops/seasonal/halloween/HalloweenEventData.h"
#include "liveops/seasonal/halloween/HalloweenScreens.h"
#include "liveops/seasonal/newyear/NewYearEventService.h"
#include "liveops/seasonal/newyear/NewYearScreens.h"
#include "liveops/seasonal/valentines/ValentinesData.h"
#include "liveops/seasonal/valentines/ValentinesScreens.h"

namespace SeasonalWiring {

void Install() {
    // Records and currencies (the Christmas quest set is registered with them, before the
    // quest engine makes its registry).
    Christmas::Register();
    NewYear::Register();
    GreatWar::Register();
    Autumn::Register();
    Valentines::Register();
    Halloween::Register();
    // Windows.
    ChristmasScreens::Register();
    NewYearScreens::Register();
    GreatWarScreens::Register();
    AutumnFestivalScreens::Register();
    ValentinesScreens::Register();
    HalloweenScreens::Register();
    SeasonalWorldMap::Install();
}

} // namespace SeasonalWiring
