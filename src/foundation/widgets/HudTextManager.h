#pragma once
// Floating texts of the meta screens: a short text rises from a screen point and fades (a hero's
// level-up, a bought or received item, an unlock). HudTextManager owns a pool of text items that
// only grows (an item is made when every pooled one is busy) and never shrinks; an item returns
// to the pool by itself once its text has faded. The rise and the fade run on real time; the
// return to the pool waits on game time.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/UiForward.h"

class HudTextItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lbText;
    void SetData(const std::string& text, engine::Vec2 position, float endValue, float time, float timeDelay);
    void MoveUp(float delta, float time, float timeDelay);
    void IPush();

private:
    engine::Routine IDelayed(float delta, float time, float timeDelay);
};

class HudTextManager : public engine::Component {
public:
    static HudTextManager* Instance();

    float TimeShowDelay = 0.1f;
    float HeightText = 10;
    std::vector<HudTextItemUI*> list;  // the idle items, oldest first

    void Awake() override;
    void OnDestroy() override;
    HudTextItemUI* Instantiate();
    HudTextItemUI* Get();
    void Push(HudTextItemUI* item);

    void ShowGiftText(const std::string& text, engine::Vec2 position, float endValue, float time);
    void ShowGiftText(const std::vector<std::string>& texts, engine::Vec2 position, float endValue, float time);
    // The item's name with " x" and its quantity, from the origin, rising 150 in one second.
    void ShowGiftText(const LocalizeItem& item);
    void ShowGiftText(const std::vector<LocalizeItem>& items, bool showQuantity);
    // Every item ever made (pooled or showing).
    int ItemCount() const { return made_; }

private:
    engine::Vec2 OriginScreenPoint() const;
    engine::Ref<engine::Object> canvas_;
    int made_ = 0;
};
