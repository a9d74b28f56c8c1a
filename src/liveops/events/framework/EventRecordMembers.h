#pragma once
// An event record's own saved members, declared once: the JSON key of each, the field that holds
// it and when it goes back to its default. The record's five steps (InitData, InsertData,
// ResetEvent, ToJson, FromJson) run the base record's own step, then the same step over the list;
// what does not fit stays hand-written in an override that calls the listed step first.
//
//     class BattleOrderEliteBundleData : public EventRecordWith<> {
//     public:
//         int32_t numberBuyEliteBundle = 0; // "10"
//     protected:
//         const EventMembers::List& Members() const override;
//     };
//
//     const EventMembers::List& BattleOrderEliteBundleData::Members() const {
//         static const EventMembers::List list{{"10", &BattleOrderEliteBundleData::numberBuyEliteBundle}};
//         return list;
//     }
//
// A member is written with `out[key] = field`, except a map keyed by integers (numbers or records
// as values, keys written as decimal text), a record with ToJson/FromJson of its own (a nested
// object) and a list of such records (a list of objects). It is read with the rules of StateJson
// and RecordJson: absent or null keeps the field, the wrong kind throws, which the record loader
// turns into an unreadable text. InsertData copies the field from a loaded record of the same
// class.
#include <functional>
#include <initializer_list>
#include <map>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "liveops/events/framework/BaseEventItemData.h"
#include "state/framework/RecordJson.h"
#include "state/framework/StateJson.h"

namespace EventMembers {

using json = nlohmann::json;

// When a member goes back to its default: with a fresh record (InitData), with a new run of the
// event (ResetEvent), both, or never (a value the player keeps from run to run).
enum Reset : unsigned { Never = 0u, OnInit = 1u, OnNewRun = 2u, Always = 3u };

namespace detail {
template <class T>
struct IntMap : std::false_type {};
template <class V>
struct IntMap<std::map<int, V>> : std::true_type {
    using Value = V;
};
template <class T>
struct NumberList : std::false_type {};
template <class N>
struct NumberList<std::vector<N>> : std::bool_constant<std::is_arithmetic_v<N>> {};
template <class T>
concept Nested = requires(T item, const json& j, json& o) {
    item.FromJson(j);
    item.ToJson(o);
};
template <class T>
struct RecordList : std::false_type {};
template <Nested E>
struct RecordList<std::vector<E>> : std::true_type {};

template <class T>
json Write(const T& value) {
    if constexpr (IntMap<T>::value) {
        if constexpr (std::is_arithmetic_v<typename IntMap<T>::Value>) return RecordJson::WriteIntNumberMap(value);
        else return RecordJson::WriteIntMap(value);
    } else if constexpr (Nested<T>) {
        return RecordJson::WriteObject(value);
    } else if constexpr (RecordList<T>::value) {
        return StateJson::WriteList(value);
    } else {
        return json(value);
    }
}

template <class T>
void Read(const json& in, const char* key, T& field) {
    if constexpr (IntMap<T>::value) {
        if constexpr (std::is_arithmetic_v<typename IntMap<T>::Value>) RecordJson::ReadIntNumberMap(in, key, field);
        else RecordJson::ReadIntMap(in, key, field);
    } else if constexpr (NumberList<T>::value) {
        RecordJson::ReadNumberList(in, key, field);
    } else if constexpr (Nested<T>) {
        RecordJson::ReadObject(in, key, field);
    } else if constexpr (RecordList<T>::value) {
        StateJson::ReadList(in, key, field);
    } else {
        StateJson::Read(in, key, field);
    }
}
} // namespace detail

// The reading rules above; a family of records with rules of its own passes its reader instead.
struct StrictRead {
    template <class T>
    void operator()(const json& in, const char* key, T& field) const {
        detail::Read(in, key, field);
    }
};

// One member of a record class R (a BaseEventItemData).
class Field {
public:
    template <class R, class T, class Reader = StrictRead>
    Field(const char* key, T R::*field, Reset reset = Always, Reader = {})
        : key_(key), reset_(reset),
          write_([field](const BaseEventItemData& r, json& v) { v = detail::Write(static_cast<const R&>(r).*field); }),
          read_([field](const json& in, const char* key, BaseEventItemData& r) {
              Reader{}(in, key, static_cast<R&>(r).*field);
          }),
          copy_([field](const IChildrenData* loaded, BaseEventItemData& r) {
              if (auto* l = dynamic_cast<const R*>(loaded)) static_cast<R&>(r).*field = l->*field;
          }),
          clear_([field](BaseEventItemData& r) { static_cast<R&>(r).*field = T{}; }) {}

private:
    friend class List;
    const char* key_;
    Reset reset_;
    std::function<void(const BaseEventItemData&, json&)> write_;
    std::function<void(const json&, const char*, BaseEventItemData&)> read_;
    std::function<void(const IChildrenData*, BaseEventItemData&)> copy_;
    std::function<void(BaseEventItemData&)> clear_;
};

class List {
public:
    List(std::initializer_list<Field> fields) : fields_(fields) {}

    void Write(const BaseEventItemData& record, json& out) const {
        for (const Field& f : fields_) f.write_(record, out[f.key_]);
    }
    void Read(const json& in, BaseEventItemData& record) const {
        for (const Field& f : fields_) f.read_(in, f.key_, record);
    }
    void Copy(const IChildrenData* loaded, BaseEventItemData& record) const {
        for (const Field& f : fields_) f.copy_(loaded, record);
    }
    // Back to the default: the members whose reset includes `when`.
    void Clear(Reset when, BaseEventItemData& record) const {
        for (const Field& f : fields_)
            if (f.reset_ & when) f.clear_(record);
    }

private:
    std::vector<Field> fields_;
};

} // namespace EventMembers

namespace EventMembers {
// What marks a record whose members come from a list.
struct Listed {};
} // namespace EventMembers

// A record (over BaseEventItemData or one of its shapes) whose own members come from its list.
// The base must not have a list of its own: the derived list would stand in for it.
template <class Base = BaseEventItemData>
class EventRecordWith : public Base, public EventMembers::Listed {
    static_assert(!std::is_base_of_v<EventMembers::Listed, Base>, "a listed record extends an unlisted base");

public:
    void InitData() override {
        Base::InitData();
        Members().Clear(EventMembers::OnInit, *this);
    }
    void InsertData(const IChildrenData* data) override {
        Base::InsertData(data);
        Members().Copy(data, *this);
    }
    void ResetEvent(const EventDataParse* entry) override {
        Base::ResetEvent(entry);
        Members().Clear(EventMembers::OnNewRun, *this);
    }
    void ToJson(nlohmann::json& out) const override {
        Base::ToJson(out);
        Members().Write(*this, out);
    }
    void FromJson(const nlohmann::json& in) override {
        Base::FromJson(in);
        Members().Read(in, *this);
    }

protected:
    virtual const EventMembers::List& Members() const = 0;
};
