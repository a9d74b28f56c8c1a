/*
 * Small building blocks that the sale screens use to put together their views: localized text and
 * gift lines on one side, ready-sized buttons, countdowns and reward cells on the other. Gift
 * pictures go through SaleIcons, so a gift looks the same wherever these helpers draw it. The
 * functions are inline or templates because the header may be included by several source files.
 */
#pragma once
// What the bundle sale screens share: captions, buttons, countdowns and gift cells in the sales' look,
// and the sale records by event type.
#include <string>
#include <string_view>

#include <algorithm>

#include "data/hub/BaseData.h"
#include "data/hub/PathImageUtils.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "meta/heroroom/SelectedHeroUI.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "foundation/core/Log.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/hub/EventScene.h"
#include "liveops/seasonal/SeasonalViews.h"
#include "liveops/seasonal/sales/SaleIcons.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopScene.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Info.h"
#include "state/records/EventData.h"
#include "state/shop/DataUtils.h"
#include "state/user/BaseUser.h"

namespace SaleSceneHelpers {

using engine::Object;

inline std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }

constexpr int kZerovor = 12;

inline LocalizeItem Item(const LocalData::GiftItem& g) { return LocalizeItem{g.Type, g.Id, g.Quantity}; }

// The break is added only once there is text, so three gifts with descriptions give three lines
// with no trailing break, and an empty list gives an empty string.
inline std::string GiftLines(const LocalData::GiftList& gifts) {
    std::string out;
    for (const auto& g : gifts) {
        if (!out.empty()) out += "\n";
        out += LocalizeUtils::GetDescription(Item(g));
    }
    return out;
}

inline std::string GiftIcon(const LocalData::GiftItem& g) { return SaleIcons::GiftIcon(g.GetItemType(), g.Id); }

// A reward cell showing a gift with the sales' pictures.
inline void ShowGift(RewardItemUI* v, const LocalData::GiftItem& g) {
    // Screens may have more or fewer cells than were built, so an absent cell is simply skipped.
    if (!v) return;
    // SetData comes first and the sales' picture is set after it, so that this picture is the one
    // that stays.
    v->SetData(g);
    if (auto* i = v->image.Get()) {
        i->SetSprite(GiftIcon(g));
        i->SetPreserveAspect(true);
    }
}

inline void SetCaption(engine::ui::Button* b, const std::string& text) {
    if (!b) return;
    // The button's text sits in a separate label; a button without one keeps its look and nothing
    // happens.
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetText(text);
}

inline engine::ui::Button* Btn(Object* parent, const std::string& name, const std::string& label, engine::Vec2 size, engine::Vec2 pos,
                        engine::Color color = {0.2f, 0.55f, 0.3f, 1}, int font = 22) {
    auto* b = ScreenWidgets::Button(parent, name, label, size, pos, color);
    // The font size is set on the label afterwards, as it is not among the arguments of the
    // button's creation.
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(font);
    return b;
}

inline void PostReloadNotify() {
    // Without a dispatcher the notice is dropped, not kept for later.
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::OnReloadNotifyEvent);
}

inline TimeRemainUI* Countdown(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 pos, int font) {
    auto* lb = ScreenWidgets::Label(parent, name, "", size, pos, font);
    // The timer component lives on the label's own object and writes to that label, so the two are
    // hidden and removed together. The text starts empty until a time is set.
    auto* t = lb->gameObject()->AddComponent<TimeRemainUI>();
    t->TimeLb = lb;
    return t;
}

template <class R>
R* Record(int type) {
    // The cast checks the record's real class: asking for the wrong type number gives null, not a
    // record read as something else.
    return dynamic_cast<R*>(EventRecords::Get(type));
}

} // namespace SaleSceneHelpers
