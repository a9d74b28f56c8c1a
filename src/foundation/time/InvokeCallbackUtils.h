#pragma once
// Delayed and repeated calls on behalf of an owner component, on scaled game time (pause and
// speed-up reach them). Additions and cancellations are queued and applied at the start of the
// scheduler's next frame step, in the order they were asked for. A new call with the same
// callback on the same owner replaces every pending one. Calls of a destroyed owner are dropped;
// a merely disabled owner keeps its calls.
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/core/Callback.h"

namespace Invoke {

using InvokeCallback = gw::Callback<>;
using Caller = engine::Ref<engine::Component>;

class IInvoke {
public:
    virtual ~IInvoke() = default;
    virtual void CancelInvoke(const Caller& caller) = 0;
    virtual void CancelInvoke(const Caller& caller, const InvokeCallback& method) = 0;
    virtual void Invoke(const Caller& caller, const InvokeCallback& method, float time) = 0;
    virtual void InvokeRepeating(const Caller& caller, const InvokeCallback& method, float time, float repeatRate) = 0;

    // Shortcuts for a member function of the caller itself.
    template <class T>
    void Invoke(T* caller, void (T::*method)(), float time) {
        Invoke(Caller(caller), InvokeCallback::Bind(caller, method), time);
    }
    template <class T>
    void InvokeRepeating(T* caller, void (T::*method)(), float time, float repeatRate) {
        InvokeRepeating(Caller(caller), InvokeCallback::Bind(caller, method), time, repeatRate);
    }
    template <class T>
    void CancelInvoke(T* caller, void (T::*method)()) {
        CancelInvoke(Caller(caller), InvokeCallback::Bind(caller, method));
    }
};

class CallbackAction {
public:
    CallbackAction(Caller c, InvokeCallback cb) : caller(std::move(c)), callback(std::move(cb)) {}
    virtual ~CallbackAction() = default;
    // True when the action is finished and leaves its list.
    // `deltaTime` is summed in double precision, so long delays fire on time.
    virtual bool Update(double deltaTime) = 0;
    Caller caller;
    InvokeCallback callback;

protected:
    // Runs the callback; an exception from it is logged.
    void Run();
};

class DoOnceAction : public CallbackAction {
public:
    DoOnceAction(Caller c, InvokeCallback cb, float delay) : CallbackAction(std::move(c), std::move(cb)), currentTime(delay) {}
    bool Update(double deltaTime) override;
    double currentTime; // time left
};

class RepeatAction : public CallbackAction {
public:
    RepeatAction(Caller c, InvokeCallback cb, float delay, float interval_)
        : CallbackAction(std::move(c), std::move(cb)), currentTime(delay), interval(interval_) {}
    bool Update(double deltaTime) override;
    double currentTime; // time left to the next call
    float interval;
};

// Pending actions by owner, in the order owners got their first action.
class InvokeTable {
public:
    struct Entry {
        Caller owner;
        std::vector<std::unique_ptr<CallbackAction>> actions;
        bool listed = false; // in the list of busy entries
    };
    // The owner's entry; made when `create` is set and it has none.
    Entry* Find(engine::Component* owner, bool create);
    std::vector<Entry>& entries() { return entries_; }
    // The places of the entries that may have actions, in entry order: every entry with an
    // action is among them (one whose actions were cancelled may linger until the next step).
    std::vector<uint32_t>& busy() { return busy_; }
    // Puts the entry among the busy ones (it just got an action), in its place.
    void MarkBusy(Entry& e);
    // Drops the entries of destroyed owners.
    void Compact();
    size_t PendingCount() const;

private:
    std::vector<Entry> entries_;
    std::vector<uint32_t> busy_;
    std::map<std::weak_ptr<char>, size_t, std::owner_less<std::weak_ptr<char>>> index_;
};

class ManageInvokeCommand {
public:
    virtual ~ManageInvokeCommand() = default;
    virtual ManageInvokeCommand* DoCommand(InvokeTable& invokes) = 0;
};

class AddCommand : public ManageInvokeCommand {
public:
    explicit AddCommand(std::unique_ptr<CallbackAction> a) : action(std::move(a)) {}
    ManageInvokeCommand* DoCommand(InvokeTable& invokes) override;
    std::unique_ptr<CallbackAction> action;
};

class CancelAllCommand : public ManageInvokeCommand {
public:
    explicit CancelAllCommand(Caller c) : caller(std::move(c)) {}
    ManageInvokeCommand* DoCommand(InvokeTable& invokes) override;
    Caller caller;
};

class CancelOneCommand : public ManageInvokeCommand {
public:
    CancelOneCommand(Caller c, InvokeCallback cb) : caller(std::move(c)), callback(std::move(cb)) {}
    ManageInvokeCommand* DoCommand(InvokeTable& invokes) override;
    Caller caller;
    InvokeCallback callback;
};

// The one scheduler: a component on an object of the first scene. Its frame step is its Update.
class InvokeCallbackUtils : public engine::Component, public IInvoke {
public:
    static InvokeCallbackUtils* Instance;

    void Awake() override;
    void OnDestroy() override;
    void Update() override { FrameStep(); }

    using IInvoke::CancelInvoke;
    using IInvoke::Invoke;
    using IInvoke::InvokeRepeating;
    void CancelInvoke(const Caller& caller) override;
    void CancelInvoke(const Caller& caller, const InvokeCallback& method) override;
    void Invoke(const Caller& caller, const InvokeCallback& method, float time) override;
    void InvokeRepeating(const Caller& caller, const InvokeCallback& method, float time, float repeatRate) override;

    // Applies the queued commands.
    void ManageInvokeList();
    // One step: apply commands, then advance every pending action by the scaled frame time.
    void FrameStep();

    size_t PendingCount() const { return invokes_.PendingCount(); }
    size_t QueuedCommands() const { return commands_.size(); }

private:
    InvokeTable invokes_;
    std::vector<std::unique_ptr<ManageInvokeCommand>> commands_;
};

class InvokeProxy {
public:
    // The scheduler. Without one, calls are dropped with an error line.
    static IInvoke& Iinvoke();
};

// A cached wait for routines: co_await WaitUtils::Wait(0.5f). An empty one resumes next frame.
class CachedWait {
public:
    explicit CachedWait(const engine::WaitForSeconds* w) : w_(w) {}
    const engine::WaitForSeconds* get() const { return w_; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(engine::Routine::Handle h) const {
        if (w_) w_->await_suspend(h);
        else engine::NextFrame{}.await_suspend(h);
    }
    void await_resume() const noexcept {}

private:
    const engine::WaitForSeconds* w_;
};

class WaitUtils {
public:
    static const engine::EndOfFrame WAIT_FOR_END_OF_FRAME;
    // None for 0 or less; otherwise the one cached wait of exactly that many scaled seconds.
    static CachedWait Wait(float delay);
    static size_t CachedCount();
};

} // namespace Invoke
