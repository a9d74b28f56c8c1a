#pragma once
// Countdown labels and claim-state buttons of the reward, shop and event screens.
//
// TimeRemainUI counts seconds down once a second of game time (the delayed-call scheduler), on the
// clock's whole seconds so that the countdowns of a screen step together, and
// writes the rest as HH:MM:SS or in the localised day pattern, optionally inside a sentence
// ({0} the time, {1} a colour code) and, in HH:MM:SS, replaced by a closing text at 0.
// StateReceiveButtonUI shows whether a reward can be claimed, is claimed, or is not there yet.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"

enum class TimeRemainFormatType : int { HHMMSS = 0, DDHHMMSS = 1 };

class TimeRemainUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> TimeLb;
    int64_t timeRemain = 0;
    TimeRemainFormatType formatType = TimeRemainFormatType::HHMMSS;
    std::string detailsFormat;
    std::string colorFormat;
    std::string detailsWhenEndTime;

    void SetTimeRemain(int64_t remain, TimeRemainFormatType type);
    void SetTimeRemain(int64_t remain, const std::string& format, const std::string& whenEnd, TimeRemainFormatType type,
                       const std::string& color);
    void StopUpdateTimeRemain();
    void SetText(const std::string& text);
    void SetActiveText(bool isActive);
    void SetActive(bool v);
    // One step of the countdown (the scheduler calls it on the first frame of each second of the
    // game clock).
    void Tick();
    // Game-clock seconds to its next whole second (a whole second when it stands on one).
    static float UntilNextSecond();
};

class StateReceiveButtonUI : public BaseButtonUI {
public:
    engine::Ref<engine::ui::Text> nameLb;
    engine::Ref<engine::ui::Image> img;
    std::vector<engine::Ref<engine::Object>> otherGo;
    engine::Color colorReceived{0.5f, 0.5f, 0.5f, 1};
    engine::Color colorNotReceive{1, 1, 1, 1};

    virtual void SetData(bool interactable, bool isReceived, const std::string& canClickBtnName,
                         const std::string& receivedBtnName, bool isShowOutlineWhenReceive);
    void SetName(const std::string& name);
    std::string GetNameLabel() const;
    void SetImgSprite(const std::string& sprite);
    void SetActive(bool isActive);
    void SetActionOtherGo(bool isActive);

protected:
    engine::Color DisabledColor() const;
    // Keeps the state SetData was given, for the caption and the later calls.
    void KeepState(bool interactable, bool isReceived, const std::string& canClickBtnName,
                   const std::string& receivedBtnName, bool isShowOutlineWhenReceive);
    void ApplyCaption();
    std::vector<engine::ui::Text*> _texts;
    std::vector<engine::ui::Image*> _imgs;
    // Each image's own colour, as first seen.
    std::vector<std::pair<engine::Ref<engine::ui::Image>, engine::Color>> _imgColors;
    std::string _canClickBtnName, _receivedBtnName;
    bool _interactable = false, _isReceived = false, _isShowOutlineWhenReceive = false;
};

// The Valentines screens' lighter variant: only the caption and the interactable state change.
class ValentinesStateReceiveButtonUI : public StateReceiveButtonUI {
public:
    void SetData(bool interactable, bool isReceived, const std::string& canClickBtnName, const std::string& receivedBtnName,
                 bool isShowOutlineWhenReceive) override;
};
