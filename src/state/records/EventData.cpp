/*
 * Keeps a set of child records by JSON member and builds each through a registered factory. Values
 * that can't become a child wait as raw JSON in carried_, are written back unchanged, and turn
 * into a record when Child is asked for them after registration. EventData also pulls its own
 * scalar members out of that raw JSON, so the base steps run before its own.
 */
#include "state/records/EventData.h"

#include "state/framework/StateClock.h"
#include "state/framework/StateJson.h"

IChildrenData* EventRecordContainer::Child(const std::string& member) {
    auto it = children_.find(member);
    if (it != children_.end()) return it->second.get();
    auto f = Registry().find(member);
    if (f == Registry().end() || !f->second) return nullptr;
    std::unique_ptr<IChildrenData> child = f->second();
    if (!child) return nullptr;
    // The child is attached and given its defaults before the carried value is read over them.
    child->SetDataSave(this);
    child->InitData();
    if (auto c = carried_.find(member); c != carried_.end()) {
        if (c->is_object()) child->FromJson(*c);
        // From here the child owns the member, so its value is no longer kept in two places.
        carried_.erase(member);
    }
    return children_.emplace(member, std::move(child)).first->second.get();
}

void EventRecordContainer::InitData() {
    carried_ = nlohmann::json::object();
    for (auto& [member, child] : children_) child->InitData();
}

void EventRecordContainer::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const EventRecordContainer*>(data);
    if (!l) return;
    // Replaced before the loop, because Child looks in carried_ when it has to create a record.
    carried_ = l->carried_;
    // Children that the loaded container lacks are not visited and keep their state.
    for (const auto& [member, loaded] : l->children_)
        if (IChildrenData* own = Child(member)) own->InsertData(loaded.get());
}

void EventRecordContainer::RefreshData() {
    for (auto& [member, child] : children_) child->RefreshData();
}

void EventRecordContainer::ToJson(nlohmann::json& out) const {
    // Carried values go first, so a live child with the same member name overwrites the raw one.
    for (const auto& [member, value] : carried_.items()) out[member] = value;
    for (const auto& [member, child] : children_) {
        nlohmann::json o = nlohmann::json::object();
        child->ToJson(o);
        out[member] = std::move(o);
    }
}

void EventRecordContainer::FromJson(const nlohmann::json& in) {
    for (const auto& [member, value] : in.items()) {
        auto f = Registry().find(member);
        // Scalars are carried even under a registered name, which is how a root's own members
        // reach TakeCarried.
        if (f == Registry().end() || !f->second || !value.is_object()) {
            carried_[member] = value;
            continue;
        }
        std::unique_ptr<IChildrenData> child = f->second();
        if (!child) continue;
        child->SetDataSave(this);
        child->FromJson(value);
        children_[member] = std::move(child);
    }
}

nlohmann::json EventRecordContainer::TakeCarried(const std::string& member) {
    auto it = carried_.find(member);
    if (it == carried_.end()) return nullptr;
    // Copied out before the erase, which invalidates the iterator. An absent member comes back as
    // JSON null.
    nlohmann::json v = *it;
    carried_.erase(it);
    return v;
}

// ---- The rating members ----

bool EventData::IsCanRate() const { return ratingCount <= 0 && StateClock::Now() >= timeCanRating; }
void EventData::SetTimeCanRating(int64_t seconds) {
    timeCanRating = seconds;
    AddStackSaveData();
}
void EventData::SetRate() {
    // One rating is enough to make IsCanRate false, whatever the time, until the count is set back
    // to 0.
    ++ratingCount;
    AddStackSaveData();
}
void EventData::InitRating() {
    ratingCount = 0;
    timeCanRating = 0;
}
void EventData::SetDisableShowRating(bool disabled) {
    disableShowRating = disabled ? 1 : 0;
    AddStackSaveData();
}

void EventData::InitData() {
    EventRecordContainer::InitData();
    InitRating();
}

void EventData::InsertData(const IChildrenData* data) {
    EventRecordContainer::InsertData(data);
    // The rating fields are not children, so the base copy doesn't cover them.
    if (auto* l = dynamic_cast<const EventData*>(data)) {
        ratingCount = l->ratingCount;
        timeCanRating = l->timeCanRating;
        disableShowRating = l->disableShowRating;
    }
}

void EventData::ToJson(nlohmann::json& out) const {
    EventRecordContainer::ToJson(out);
    out["2"] = ratingCount;
    out["3"] = timeCanRating;
    out["132"] = disableShowRating;
}

void EventData::FromJson(const nlohmann::json& in) {
    EventRecordContainer::FromJson(in);
    // A member of the wrong kind throws, which the loader turns into an unreadable text.
    auto take = [this](const char* key, auto& field) {
        // With {"2": 1} the base step carries the 1, and this moves it into ratingCount. A missing
        // key gives null and leaves the field as it was.
        nlohmann::json v = TakeCarried(key);
        if (v.is_null()) return;
        // decltype(field) is a reference type; decay_t strips it so that get returns a plain
        // value.
        field = v.get<std::decay_t<decltype(field)>>();
    };
    take("2", ratingCount);
    take("3", timeCanRating);
    take("132", disableShowRating);
}

namespace {
using Registry = std::map<std::string, EventRecordContainer::ChildFactory>;
// Built on first use, so a static initializer in another source file can register a class whatever
// the initialization order.
Registry& OnlineRegistry() {
    static Registry registry;
    return registry;
}
// A separate map, so one member name can stand for different classes in the two containers.
Registry& OfflineRegistry() {
    static Registry registry;
    return registry;
}
} // namespace

std::map<std::string, EventRecordContainer::ChildFactory>& EventData::Registry() const { return OnlineRegistry(); }
void EventData::RegisterChild(const std::string& member, ChildFactory factory) {
    // Registering a name again replaces the factory but leaves children already built as they are.
    OnlineRegistry()[member] = std::move(factory);
}

std::map<std::string, EventRecordContainer::ChildFactory>& OfflineEventData::Registry() const {
    return OfflineRegistry();
}
void OfflineEventData::RegisterChild(const std::string& member, ChildFactory factory) {
    OfflineRegistry()[member] = std::move(factory);
}
