#pragma once
// What a battle needs of the tournament's scoring: the battle controller makes one per
// tournament battle through `Factory`, which the tournament installs.
#include <any>
#include <functional>
#include <memory>

class ITournamentModeController {
public:
    virtual ~ITournamentModeController() = default;
    virtual void ListenerEvent(bool isActive) = 0;
    virtual void RemoveEvent() = 0;
    virtual void Clear() = 0;
    virtual void Init(bool isActive) = 0;
    virtual void Update() = 0;
    // The result handed to the tournament result screen.
    virtual std::any GetResultEndGameData() = 0;

    static inline std::function<std::unique_ptr<ITournamentModeController>()> Factory;
};
