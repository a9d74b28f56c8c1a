#pragma once
// The statistics of one battle stage: when it started and ended.
class AnalyticsGamePlay {
public:
    static inline int stagesStarted = 0;
    static inline int stagesEnded = 0;
    static void StartStage() { ++stagesStarted; }
    static void EndStage() { ++stagesEnded; }
};
