#pragma once
// Small helpers of the quest tests: a quest row built in code, a log capture, and a quest kind
// that counts nothing by itself (the model's own behaviour).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/quests/QuestItemData.h"
#include "engine/core/Console.h"
#include "meta/quests/quest/BaseQuest.h"

namespace questtest {

// A row of the quest tables: kind, target, targets per level and one reward per level (gems).
inline std::shared_ptr<QuestItemData> Row(int id, QUEST_TYPE type, TARGET_TYPE target, std::vector<int> counts,
                                          std::vector<int> victims = {}, bool loop = false, int limit = 0,
                                          int order = 0) {
    auto row = std::make_shared<QuestItemData>();
    row->SetId(id);
    row->questType = type;
    row->targetType = target;
    row->counts = counts;
    row->victims = std::move(victims);
    row->loop = loop ? 1 : 0;
    row->limit = limit;
    row->order = order;
    row->description = "row " + std::to_string(id);
    for (size_t i = 0; i < counts.size(); ++i)
        row->listRewards.push_back({LocalData::GiftItem(0, int(10 * (i + 1)), 0)});
    return row;
}

struct LogCapture {
    std::vector<std::string> lines;
    int id = 0;
    LogCapture() {
        id = engine::Console::AddSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::Console::RemoveSink(id); }
    bool Has(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// Counts how often the quest was finished for good and cleaned.
class PlainQuest : public BaseQuest {
public:
    int completedForGood = 0;
    void CompleteAllQuest() override {
        ++completedForGood;
        BaseQuest::CompleteAllQuest();
    }
};

} // namespace questtest
