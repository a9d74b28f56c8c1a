#pragma once
// A campaign map on the world map: its number, its stars by difficulty (normal, nightmare,
// challenge), one of three badges (new map, campaign progress, challenge stage) and the frame
// that marks a difficulty finished with full stars. Maps beyond the reach of the player's last
// starred map stay hidden. SideMapBtnUI stands for a further region that is not open yet.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"
#include "state/framework/StateTypes.h"
#include "state/progress/ProgressItems.h"

namespace engine {
class Animator;
}

class ButtonMapUI : public BaseButtonUI {
public:
    // Makes the button's widgets under `parent` at `position`.
    static ButtonMapUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);

    int id = 0;
    Data::GameMode playType = Data::GameMode::CAMPAIGN;
    int numberStarHas = 0;
    std::optional<Data::MapItem> data;
    int idMapCurrent = -1;
    // The button's animator (triggers "new", "finish", "recall") and the star group's ("idle"),
    // with the last trigger each was given.
    engine::Ref<engine::Animator> myAnim, myAnimStar;
    std::string lastTrigger;
    std::string lastStarTrigger;
    void SetTrigger(const std::string& trigger);
    void SetStarTrigger(const std::string& trigger);

    std::vector<engine::Ref<engine::ui::Image>> ListStar;
    engine::Ref<engine::ui::Image> img;       // the frame
    engine::Ref<engine::ui::Text> lbIdMap;
    engine::Ref<engine::Object> starsGo, newGo, infoGo, challengeGo;
    // Three dim star places behind the stars (a map shows how many it can still win), and the
    // locked marker: a sibling of the button at its place, shown while the map lies ahead of the
    // player's reach, so the road ahead is seen. The marker takes no taps.
    engine::Ref<engine::Object> starSlotsGo, lockGo;
    bool challengeSet = false;                // the challenge element set is in use

    void SetData(const Data::MapItem* record, int idCompleteCurrent);
    void ReloadData(int idMapCurrent);
    void ShowEffect(const std::any& data) override;
    void ShowEffectNew();

    // What the button shows, for the screen and for tests.
    int ShownStars() const;
    // 0 normal, 1 nightmare, 2 challenge: the colour of the shown stars.
    int StarSprite() const { return starSprite_; }
    // "normal", "hard" or "challenge" and whether the frame is the full-star one.
    std::string FrameKind() const { return frameKind_; }
    bool FrameFull() const { return frameFull_; }
    std::string Badge() const;
    bool LockShown() const;

private:
    void SetReference(int star);
    void SetImageStar(int star);
    void SetImage(int star, bool isNext);
    void ShowInfo(int star);
    void SetFrame(const std::string& kind, bool full);
    void SyncLock();
    int starSprite_ = 0;
    std::string frameKind_ = "normal";
    bool frameFull_ = false;
};

class SideMapBtnUI : public BaseButtonUI {
public:
    static constexpr float ALPHA_ANIMATION = 0.6f;
    static constexpr float ANIMATION_DURATION_ENABLE = 1.0f;
    static constexpr float ANIMATION_DURATION_DIABLE = 0.5f;

    static SideMapBtnUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);

    engine::Ref<engine::ui::Image> img, shield, effectImg;

    void SetData(bool isActive);
    float ShowEnableAnimation(NoParamCallback callback);
    float ShowDisableShieldAnimation(NoParamCallback callback);
    engine::Vec2 GetPosition() const;
    void UpdateEffectPosition();
    void OnClickBtn() override;

private:
    // Fades the shield's alpha to `alpha` over `duration` seconds (a running fade is replaced).
    void FadeShield(float alpha, float duration);
};
