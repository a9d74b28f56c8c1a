#pragma once
// The new-enemy cards of the battle HUD. The first time in a battle that an enemy kind the
// encyclopedia has not met steps onto the field, a card with its portrait shows at the side of
// the HUD: three at most at once, the others wait their turn. A card hides itself after 60 s of
// battle time; a tap on it stops the battle and opens "NewEnemyScene" with the enemy's name, its
// description and what is new about it. Closing that popup gives the battle back the speed it
// had (normal speed at least).
#include <any>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/popups/StandardPopups.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"

class BaseEnemy;

namespace Tutorial {

class NewEnemyItemUI : public BaseButtonUI {
public:
    static constexpr float HIDE_TIME = 60;

    engine::ui::Image* enemyIcon = nullptr;
    int enemyId = -1;
    std::function<void(bool, int)> onHide;

    void SetData(int enemyId, std::function<void(bool, int)> onHide);
    void Reset();
    void Hide(bool isShowPopup);
    void OnClickBtn() override;
    void HideByTimer() { Hide(false); }
    void OnDestroy() override;
};

class NewEnemyController : public engine::Component {
public:
    static constexpr int MAX_CARDS = 3;
    static NewEnemyController* Instance();

    std::vector<engine::Ref<NewEnemyItemUI>> listEnemyUI;
    std::vector<engine::Ref<BaseEnemy>> listActive;
    // Waiting for a card: the enemy and its kind (the enemy may go back to its pool meanwhile).
    std::vector<std::pair<engine::Ref<BaseEnemy>, int>> listAllEnemy;
    std::vector<int> activeIds;
    std::map<int, int> enemies;  // kinds not met yet -> the encyclopedia's value
    float previousTimeScale = 1;

    // Adds the controller and its cards to a battle HUD (once).
    static NewEnemyController* AttachTo(engine::Object* hud);

    void Awake() override;
    void OnDestroy() override;
    void StartGame();
    void HandleNewEnemySpawned(BaseEnemy* enemy);
    void UpdateQueue();
    void OnCardHidden(bool isShowPopup, int enemyId);
    bool Listening() const { return listening_; }

private:
    bool listening_ = false;
};

// "NewEnemyScene": the enemy's card in full, opened from its HUD card.
class NewEnemyScene : public StandardPopupBase {
public:
    static constexpr const char* SCENE_NAME = "NewEnemyScene";
    engine::ui::Text* nameLb = nullptr;
    engine::ui::Text* detailsLb = nullptr;
    engine::ui::Text* newdetailsLb = nullptr;
    engine::ui::Image* myIcon = nullptr;
    int enemyId = -1;
    bool canZoomCamera = false;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tutorial
