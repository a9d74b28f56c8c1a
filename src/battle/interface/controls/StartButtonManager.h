#pragma once
// The start-wave buttons of the battle, one registered per gate at the gate's entrance.
#include <vector>

#include "battle/core/ui/StartWaveButtons.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class StartWaveButton;

class StartButtonManager : public StartWaveButtons {
public:
    static StartButtonManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    void RegisterButton(engine::Vec3 position, int id) override;
    // Shows button `id`; a positive duration runs its timer and hides it when it runs out.
    void ShowButton(int id, float duration) override;
    // Merges shown buttons whose entrances are closer than one unit.
    void SortAllBtn() override;
    void HideAllBtn() override;
    // A confirmation: every button leaves its open state and hides.
    void CloseAllOnConfirm();
    void SetCanShowButton(bool can) override { canShow_ = can; }
    StartWaveButton* GetButton(int id) const;
    std::vector<StartWaveButton*> ShownButtons() const;

private:
    static engine::Ref<StartButtonManager> instance_;
    std::vector<StartWaveButton*> buttons_;  // children of this object, by gate
    bool canShow_ = true;
};
