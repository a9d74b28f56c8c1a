#pragma once
// The frame of an event window with tabs of its own (the battle order, enhance support, the
// seven-day programme): a panel with its title and close button, a column of tab buttons each
// with a badge, and one content per tab of which the chosen one is shown and filled. A tab whose
// piece is closed is hidden; the window picks the first shown tab when its tab goes away. It
// refreshes its badges and the shown content on OnReloadNotifyEvent and on its own reload event.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

// Registers (`on`) or removes a window's answers to the events that reload it and that pick one
// of its tabs; a window answers them while it is enabled.
template <class Window>
void AnswerWindowEvents(Window* window, bool on, void (Window::*reload)(engine::Component*, const std::any&),
                        void (Window::*selectTab)(engine::Component*, const std::any&)) {
    EventDispatcher* d = EventDispatcher::Instance;
    if (!d) return;
    if (on) {
        d->RegisterListener(EventID::OnReloadNotifyEvent, window, reload);
        d->RegisterListener(EventID::SELECT_TAB_EVENT, window, selectTab);
    } else {
        d->RemoveListener(EventID::OnReloadNotifyEvent, window, reload);
        d->RemoveListener(EventID::SELECT_TAB_EVENT, window, selectTab);
    }
}

class EventWindowFrame : public NxController {
public:
    int tabIndex = -1;
    std::vector<engine::Ref<engine::Object>> tabButtons, tabBadges, contents;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;
    void OnBackKeyPressed() override;

    // Shows tab i (when shown) and fills its content.
    void SelectTab(int i);
    // Tabs and badges again, then the chosen content filled again.
    void Refresh();
    void Close();
    engine::Object* Content(int i) const { return i >= 0 && i < int(contents.size()) ? contents[size_t(i)].Get() : nullptr; }

protected:
    virtual std::string TitleKey() const = 0;
    virtual std::vector<std::string> TabKeys() const = 0;
    // Builds the content of tab i under `parent` (a 900 x 560 panel).
    virtual void BuildContent(int i, engine::Object* parent) = 0;
    virtual void FillContent(int i) = 0;
    virtual bool TabShown(int i) const = 0;
    virtual bool TabBadge(int i) const = 0;
    // An extra event the window refreshes on (none by default).
    virtual EventID ReloadEvent() const { return EventID::OnReloadNotifyEvent; }
    virtual void OnClosed() {}
    // Whether a reload refills content i when it is shown (a content with work in hand says no).
    virtual bool RefillOnReload(int) const { return true; }

    // The tab buttons and badges again.
    void UpdateTabs();

private:
    void HandleReload(engine::Component*, const std::any&);
};

namespace EventWindows {
// A popup's panel: a shade of `shade` over the screen and the panel of `size` on the window's
// canvas, scaling in. Returns the panel.
engine::Object* Popup(NxController& window, engine::Vec2 size, float shade = 0.6f);
// A full event window's frame: the shaded panel, its title and the close button. The button runs
// `close` while the window still stands (by default it closes the top scene). Returns the panel.
engine::Object* Frame(NxController& window, const std::string& title, float titleWidth,
                      std::function<void()> close = nullptr);
} // namespace EventWindows

namespace EventWindowText {
// The localised text of a key.
std::string T(const std::string& key);
// Sets the text of a button's label.
void SetButtonText(engine::ui::Button* b, const std::string& text);
// Shows the large notice with the title "popup/title_require" and the text of `key`.
void ShowInfo(const std::string& key);
// One gift in words ("300 gems"), and a list of them joined by `separator`.
std::string GiftLine(const LocalData::GiftItem& gift);
std::string GiftLines(const LocalData::GiftList& gifts, const std::string& separator = ", ");
} // namespace EventWindowText

namespace EventMapButtons {
// A tile of a live event among the world map's edge tiles ("worldmap/<id>" names its picture and
// short name, see WorldMapTiles): shown while `shown` holds, with a badge while `badge` is above
// 0, opening the event's window by its type. It joins the world map's button, badge and refresh
// steps (after the ones already installed).
void Add(const std::string& name, const std::string& key, std::function<bool()> shown, std::function<int()> badge,
         int eventType);
// Runs `step` after the world map's day checks.
void AddRefreshStep(std::function<void()> step);
} // namespace EventMapButtons
