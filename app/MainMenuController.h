#pragma once
// The title screen's data step, as the start-up needs it until the title screen itself is built:
// every table loader (the data step of the static data), the saved state loaded, the description
// texts, and the saved state refreshed (which rebuilds every hero's stats).
//
// At start it runs the step one part per frame behind the loading bar, so the bar moves while
// the loaders run; Init() runs it whole in one call (a change of language does that).
#include <chrono>
#include <functional>

#include "data/hub/DataStorage.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class MainMenuController : public engine::Component {
public:
    static MainMenuController* Instance();

    DataStorage dataStorage;
    // Start the stepped data step when the object starts (tests run Init() themselves).
    bool runOnStart = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The whole data step now.
    void Init();
    // The parts of the data step: the table loaders and the static steps, then the saved state.
    int StepCount();
    void RunStep(int index);

    bool ready() const { return ready_; }
    // Milliseconds spent in the data step's own work (the overlay's waits aside).
    double workMs() const { return workMs_; }
    // Told once when the data step is done and the loading bar has gone.
    static std::function<void()>& OnReady();

private:
    engine::Routine IInit();
    void Finish();
    bool ready_ = false;
    double workMs_ = 0;
};
