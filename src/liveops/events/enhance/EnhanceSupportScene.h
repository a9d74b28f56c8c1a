#pragma once
// The enhance-support window "EnhanceSupportEventScene": the event tab (the hub of the sign-in
// calendar, the daily and advance quests and the rune enhancing) and the shop tab beside it.
#include "foundation/widgets/UiForward.h"
#include "liveops/events/enhance/EnhanceSupportEvent.h"
#include "liveops/events/hub/EventWindowFrame.h"

class EnhanceSupportContent;
class EnhanceShopContent;

class EnhanceSupportEventScene : public EventWindowFrame {
public:
    static constexpr const char* SCENE_NAME = "EnhanceSupportEventScene";
    enum Tab { TAB_EVENT = 0, TAB_SHOP = 1 };
    static constexpr int SHOP_VIEWS = 4;

    engine::Ref<EnhanceSupportContent> eventContent;
    engine::Ref<EnhanceShopContent> shopContent;

protected:
    std::string TitleKey() const override { return "event/enhance_support_title"; }
    std::vector<std::string> TabKeys() const override;
    void BuildContent(int i, engine::Object* parent) override;
    void FillContent(int i) override;
    bool TabShown(int i) const override;
    bool TabBadge(int i) const override;
    EventID ReloadEvent() const override { return EventID::RELOAD_BADGE_EVENT_ENHANCE_SP; }
    // The event tab follows the badge event itself, and the shop reloads only when shown.
    bool RefillOnReload(int) const override { return false; }
};

namespace EnhanceSupportScenes {
void Install();
} // namespace EnhanceSupportScenes
