#pragma once
// Shared checks for the event records' saved text: a record's own members on top of the members
// every event record holds, and the round trip every record must make (read, written back the same,
// and taken over whole by a loaded copy of its class).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "liveops/events/framework/BaseEventItemData.h"

namespace recordtest {

using json = nlohmann::json;

// The members every event record holds, as a saved text writes them, with the record's own on top.
inline json WithBase(json own) {
    json j = {{"0", 100}, {"1", 200}, {"2", false}, {"3", json::object()}, {"4", "run-1"}, {"5", 20}};
    j.update(own);
    return j;
}

struct Case {
    const char* name;
    std::function<std::unique_ptr<BaseEventItemData>()> make;
    json own;  // the record's own members, keyed as saved
};

// The saved text comes back as it was read, and a loaded copy of the same class takes every member over.
inline void ExpectRoundTripAndCopy(const Case& c) {
    const json text = WithBase(c.own);
    auto record = c.make();
    record->FromJson(text);
    json out;
    record->ToJson(out);
    EXPECT_EQ(out, text) << c.name;

    auto copy = c.make();
    copy->InsertData(record.get());
    json copied;
    copy->ToJson(copied);
    for (const auto& [key, value] : c.own.items()) EXPECT_EQ(copied.value(key, json()), value) << c.name << " " << key;
}

}  // namespace recordtest
