/*
 * Delivers named notifications to the objects that observe them, and drives the badge markers
 * through the same path. Observers sit in lists keyed by name as engine::Ref, so a destroyed one
 * reads as null and can be recognised during a post. A direct post runs its handlers before it
 * returns, while work queued from other threads waits behind a lock until the centre's Update
 * drains it. A badge post sends one shared table under two names, and BadgeUI and
 * ManagerBadgeInChildren turn the count in it into a shown or hidden marker.
 */
#include "foundation/events/NotificationCenter.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/core/Log.h"
#include "foundation/util/RandomUtils.h"

GW_ENUM_NAME_FUNCTION(BadgeType, GW_BADGE_TYPES, BadgeTypeName)

engine::Ref<NotificationCenter> NotificationCenter::defaultCenter;
// One object serves the badge posts: PostNotificationBadge rewrites its name and table entries
// each time, so the contents last only until the next badge post.
NotificationCenter::Notification NotificationCenter::notiBadge{nullptr, "UpdateBadge",
                                                               std::make_shared<NotificationCenter::Hashtable>()};

// Adopts a centre that already exists under the object name before creating one, so repeated calls
// from Start and from the badges settle on a single centre. Without a current runtime nothing is
// created, which is why callers test DefaultCenter() again afterwards.
void NotificationCenter::CreateDefaultCenter() {
    notiBadge.data = std::make_shared<Hashtable>();
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return;
    if (engine::Object* o = rt->FindObjectByName(gameObjname))
        if (auto* c = o->GetComponent<NotificationCenter>()) defaultCenter = c;
    // True for a centre just found by name and also for one kept from an earlier call.
    if (defaultCenter) return;
    engine::Object* o = engine::Object::Create(gameObjname);
    defaultCenter = o->AddComponent<NotificationCenter>();
    o->DontDestroyOnLoad();
}

void NotificationCenter::AddObserver(const engine::Ref<engine::Component>& observer, const std::string& name) {
    if (name.empty()) {
        Log::Info("Null name specified for notification in AddObserver.");
        return;
    }
    if (!observer) return;
    // Indexing creates the list of a new name, so it comes after the null check; otherwise a
    // refused observer would leave an empty list that HasList reports.
    auto& list = notifications_[name];
    if (std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
}

// The sender does not filter anything: the observer gets posts of this name from every sender.
void NotificationCenter::AddObserver(const engine::Ref<engine::Component>& observer, const std::string& name,
                                     const engine::Ref<engine::Component>&) {
    AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(const engine::Ref<engine::Component>& observer, const std::string& name) {
    EditObservers(name, [&observer](ObserverList& list) {
        auto pos = std::find(list.begin(), list.end(), observer);
        if (pos != list.end()) list.erase(pos);
    });
}

// The edit works on the live list and must not erase this name from the map itself, because the
// iterator is used again after it returns.
void NotificationCenter::EditObservers(const std::string& name, const std::function<void(ObserverList&)>& edit) {
    auto it = notifications_.find(name);
    if (it == notifications_.end()) return;
    edit(it->second);
    if (it->second.empty()) notifications_.erase(it);
}

void NotificationCenter::PostNotification(const engine::Ref<engine::Component>& aSender, const std::string& aName,
                                          std::shared_ptr<Hashtable> aData) {
    PostNotification(Notification(aSender, aName, std::move(aData)));
}

void NotificationCenter::PostNotification(const Notification& n) {
    if (n.name.empty()) {
        Log::Info("Null name sent to PostNotification.");
        return;
    }
    auto it = notifications_.find(n.name);
    if (it == notifications_.end()) return;
    // Walk a copy, so that an observer that adds or removes observers of this name while it is
    // notified cannot disturb the walk.
    auto observers = it->second;
    bool anyDestroyed = false;
    // Handlers receive the whole Notification inside the std::any, so they must cast to that type
    // and not to the table. The copy shares the table with the poster.
    std::any arg = n;
    for (auto& observer : observers) {
        // The reference is resolved at the observer's own turn, so one destroyed by an earlier
        // handler of this post is skipped.
        engine::Component* c = observer.Get();
        if (!c) {
            anyDestroyed = true;
            continue;
        }
        engine::Object* o = c->gameObject();
        if (!o) continue;
        // Delivery goes to the whole object, so two observers on one object bring it the message
        // twice. The size is read again at each step, so a component added by a handler is reached
        // as well.
        for (size_t i = 0; i < o->components().size(); ++i) o->components()[i]->ReceiveMessage(n.name, arg);
    }
    if (!anyDestroyed) return;
    // Prunes the stored list and not the copy, which keeps observers that were added during the
    // walk.
    EditObservers(n.name, [](ObserverList& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<engine::Component>& r) { return !r; }),
                   list.end());
    });
}

void NotificationCenter::PostNotificationOnMT(const engine::Ref<engine::Component>& aSender, const std::string& aName,
                                              std::shared_ptr<Hashtable> aData) {
    PostNotificationOnMT(Notification(aSender, aName, std::move(aData)));
}

void NotificationCenter::PostNotificationOnMT(const Notification& n) {
    engine::Ref<NotificationCenter> self(this);
    // The name and sender are copied at the time of the call, but the table is shared, so changes
    // made to it before the queue runs are seen by the handlers.
    ExecuteInMainThread([self, n] {
        if (auto* c = self.Get()) c->PostNotification(n);
    });
}

void NotificationCenter::ExecuteInMainThread(std::function<void()> action) {
    if (!action) return;
    std::lock_guard<std::mutex> lock(queueLock_);
    executeOnMainThread_.push_back(std::move(action));
}

void NotificationCenter::RunMainThreadQueue() {
    for (;;) {
        std::function<void()> work;
        {
            // The lock covers only the taking of one item. The work runs unlocked, so it may call
            // ExecuteInMainThread without deadlocking on the mutex, and what it queues runs in
            // this same drain.
            std::lock_guard<std::mutex> lock(queueLock_);
            if (executeOnMainThread_.empty()) return;
            work = std::move(executeOnMainThread_.front());
            executeOnMainThread_.pop_front();
        }
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

// For Quest with count 3 the post goes out as "UpdateBadgeQuest" and then as "UpdateBadgeExtra",
// both with count 3 and type Quest. The values must be stored as exactly int and BadgeType, since
// the readers' any_cast accepts no other type.
void NotificationCenter::PostNotificationBadge(BadgeType type, int count) {
    if (!notiBadge.data) notiBadge.data = std::make_shared<Hashtable>();
    (*notiBadge.data)["count"] = count;
    (*notiBadge.data)["type"] = type;
    notiBadge.sender = nullptr;
    notiBadge.name = "UpdateBadge" + BadgeTypeName(type);
    PostNotification(notiBadge);
    notiBadge.name = "UpdateBadgeExtra";
    PostNotification(notiBadge);
}

size_t NotificationCenter::ObserverCount(const std::string& name) const {
    auto it = notifications_.find(name);
    return it == notifications_.end() ? 0 : it->second.size();
}

// ---- badges ----

namespace {
// Anything unexpected counts as 0 and so hides the marker. The pointer form of any_cast returns
// null on a type mismatch instead of throwing.
int CountOf(const std::any& arg) {
    const auto* n = std::any_cast<NotificationCenter::Notification>(&arg);
    if (!n || !n->data) return 0;
    auto it = n->data->find("count");
    if (it == n->data->end()) return 0;
    if (const int* v = std::any_cast<int>(&it->second)) return *v;
    return 0;
}
} // namespace

// A field that is missing or of another JSON type leaves the member as it was. The kind is given
// by its number, such as 2 for Quest.
void BadgeUI::ReadFields(const nlohmann::json& fields) {
    if (auto it = fields.find("Type"); it != fields.end() && it->is_number_integer()) Type = BadgeType(it->get<int>());
    if (auto it = fields.find("go"); it != fields.end() && it->is_string()) goPath_ = it->get<std::string>();
}

void BadgeUI::Awake() {
    // A marker set in code wins over the path from the template.
    if (!Go && !goPath_.empty()) Go = gameObject()->FindChild(goPath_);
    // The kinds Extra, Empty, RewardPremium and None have no receiving operation.
    bool receives = Type != BadgeType::Extra && Type != BadgeType::Empty && Type != BadgeType::RewardPremium &&
                    Type != BadgeType::None;
    // Receiving takes two steps: OnMessage sets this component's handler for the name, and
    // AddObserver makes the centre deliver that name to the object.
    if (receives) OnMessage(NotificationName(), [this](const std::any& arg) { OnBadgeNotification(arg); });
    if (!NotificationCenter::DefaultCenter()) NotificationCenter::CreateDefaultCenter();
    if (auto* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, NotificationName());
        registered_ = true;
    }
}

void BadgeUI::OnBadgeNotification(const std::any& arg) { UpdateBadge(CountOf(arg) > 0); }

// Enabling starts the chain of pulses and disabling cancels the pending one, so the chain does not
// run on while the badge is disabled.
void BadgeUI::OnEnable() { SchedulePulse(); }

void BadgeUI::OnDisable() { Invoke::InvokeProxy::Iinvoke().CancelInvoke(this, &BadgeUI::Pulse); }

void BadgeUI::OnDestroy() {
    // The name is built again from Type, so Type must still hold its value from Awake for the
    // observer to be found.
    if (registered_)
        if (auto* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, NotificationName());
}

void BadgeUI::SchedulePulse() {
    Invoke::InvokeProxy::Iinvoke().Invoke(this, &BadgeUI::Pulse, float(RandomUtils::Range(0, 10)));
}

// Schedules its successor even when the marker is hidden, so pulsing resumes once the marker is
// shown again without the badge being enabled anew.
void BadgeUI::Pulse() {
    if (IsActive()) {
        engine::Object* target = Go.Get();
        engine::Ref<engine::Object> ref(target);
        // A pulse still swinging ends first, so each one swells from the marker's own size.
        engine::Tweens::Complete(target);
        // The callback holds a Ref and not the raw pointer, because the marker may be destroyed
        // before the punch ends.
        engine::Tweens::PunchScale(target, {SCALE.x, SCALE.y}, PUNCH_DURATION, PUNCH_VIBRATO, PUNCH_ELASTICITY)
            .OnComplete([ref] {
                if (auto* o = ref.Get()) o->SetLocalScale({1, 1});
            });
    }
    SchedulePulse();
}

void BadgeUI::UpdateBadge(bool isShow) {
    if (auto* o = Go.Get()) o->SetActive(isShow);
}

bool BadgeUI::IsActive() const {
    auto* o = Go.Get();
    return o && o->activeInHierarchy();
}

// The marker stays hidden until a post arrives for one of the group's kinds. The kinds are
// collected once here, so later changes to the children are not noticed.
void ManagerBadgeInChildren::Start() {
    if (auto* o = go.Get()) o->SetActive(false);
    listBadgeType.clear();
    for (auto& b : listBadgeOfChildren)
        if (auto* badge = b.Get()) listBadgeType.push_back(BadgeTypeName(badge->Type));
    OnMessage("UpdateBadgeExtra", [this](const std::any& arg) { OnExtra(arg); });
    if (!NotificationCenter::DefaultCenter()) NotificationCenter::CreateDefaultCenter();
    if (auto* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "UpdateBadgeExtra");
}

void ManagerBadgeInChildren::OnExtra(const std::any& arg) {
    const auto* n = std::any_cast<NotificationCenter::Notification>(&arg);
    if (!n || !n->data) return;
    auto it = n->data->find("type");
    if (it == n->data->end()) return;
    const BadgeType* t = std::any_cast<BadgeType>(&it->second);
    if (!t) return;
    // A kind outside the group leaves the marker untouched. In a group of Quest and Shop, Quest
    // with 2 shows it and a following Shop with 0 hides it.
    if (std::find(listBadgeType.begin(), listBadgeType.end(), BadgeTypeName(*t)) == listBadgeType.end()) return;
    if (auto* o = go.Get()) o->SetActive(CountOf(arg) > 0);
}
