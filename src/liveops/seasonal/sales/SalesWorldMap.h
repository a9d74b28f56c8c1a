#pragma once
// The world map's side of the sales events: a button per sale (shown while its record is open,
// with the time left), the sales' steps of the map's automatic popup chain and the new-day reset
// of the special offer's and the crystal sale's popup flags.
namespace engine {
class Object;
}

namespace SalesWorldMap {
// The sale buttons, added to the world map's menu bar.
void AttachButtons(engine::Object* menuBar);
// Shows each sale's button while its sale is open, with its countdown.
void UpdateButtons();
// The chain's steps, each opening at most one popup: true when one opened.
// The special offer (49) or the crystal sale (54): open, not first-opened, not skipped today.
bool ShowOfferPopup(int eventType);
// The black market (16), once per player.
bool ShowBlackMarketPopup();
// Black Friday (31), the hero pre-launch (33) or launch (34) while the hero is locked, the flash
// sale (47): each once a run.
bool ShowSalePopup(int eventType);
// The new day: both popups may open again, and the buttons are refreshed.
void HandleNewDay();
// The button of a sale was pressed.
void OnClickSale(int eventType);
} // namespace SalesWorldMap
