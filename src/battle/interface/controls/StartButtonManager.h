#pragma once
// The start-wave buttons of the battle, one registered per gate at the gate's entrance.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class StartWaveButton;

class StartButtonManager : public engine::Component {
public:
    static StartButtonManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    void RegisterButton(engine::Vec3 position, int id);
    // Shows button `id`; a positive duration runs its timer and hides it when it runs out.
    void ShowButton(int id, float duration);
    // Merges shown buttons closer than one unit into the first of them.
    void SortAllBtn();
    void HideAllBtn();
    // A confirmation: every button leaves its open state and hides.
    void CloseAllOnConfirm();
    void SetCanShowButton(bool can) { canShow_ = can; }
    StartWaveButton* GetButton(int id) const;
    std::vector<StartWaveButton*> ShownButtons() const;

private:
    static engine::Ref<StartButtonManager> instance_;
    std::vector<StartWaveButton*> buttons_;  // children of this object, by gate
    bool canShow_ = true;
};
