#pragma once
// Developer capture of an effect's animation as numbered PNG files with transparency (made only
// with the CMake option GW_DEVTOOLS). The scene shows the subject twice, over a black backdrop on
// the left half of the screen and over a white one on the right: the difference of the two gives
// each pixel's alpha. One capture per rendered frame while running, until framesToCapture.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class ScreenShotMovie : public engine::Component {
public:
    std::string folder = "ScreenshotFolder";
    int frameRate = 25;
    int framesToCapture = 50;
    bool isAutoFitFolderName = true;
    bool isCaptureAnimation = false;
    engine::Ref<engine::Object> battleEffect;
    int frame = 0;
    std::string realFolder;
    bool isRunning = false;
    // Where the output folders go: the parent of the parent of the data directory by default.
    static inline std::string dataDirectory = ".";

    void ReadFields(const nlohmann::json& fields) override;
    void Update() override;
    void PlayMainAnimation();
    void PlayBattleEffect();
    void UpdateFrameRate();
    void StartCapture();
    void CaptureEveryThing();
    void CreateFolder(bool isAutoFitFolderName);
    // One pixel of the output from the two halves' pixels (left over black, right over white).
    static engine::Color Unblend(engine::Color left, engine::Color right);

private:
    engine::Routine Capture();
    std::string effectName_;
};

// Editor helpers: `func0` sets z = y / 10 on the "unit" sprites below it; the other does nothing.
class Test : public engine::Component {
public:
    void func0();
};
class TestCompression : public engine::Component {};
