#pragma once
// The battle's one frame loop. Battle objects register when they are enabled and unregister when
// they are disabled; both only queue a command, applied at the start of the next Update, so the
// set of stepped objects never changes while it is walked. Entries are switched off rather than
// taken out, and objects are stepped in the order they were first registered.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/core/Singleton.h"

namespace ModuleUpdateManager {

class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void UpdateManually() = 0;

    // Up to four cache lines that the next step reads outside this object (the object it moves,
    // say), which the frame loop asks for a few entries ahead. Only ever prefetched, never read
    // through: an address gone stale costs a wasted fetch, nothing else.
    void SetStepLines(const void* a, const void* b = nullptr, const void* c = nullptr, const void* d = nullptr) const {
        stepLines_[0] = a;
        stepLines_[1] = b;
        stepLines_[2] = c;
        stepLines_[3] = d;
    }
    const void* const* StepLines() const { return stepLines_; }

private:
    mutable const void* stepLines_[4] = {};
};

// The table of registered objects: identity -> switch, in first-registration order.
class UpdatableTable {
public:
    UpdatableTable() { order_.reserve(256); index_.reserve(256); }
    void Set(IUpdatable* u, bool on);
    // Switches an existing entry; a missing entry is left missing.
    void SetIfPresent(IUpdatable* u, bool on);
    // The entry's switch; nothing when missing.
    const bool* Find(IUpdatable* u) const;
    size_t size() const { return order_.size(); }
    void Clear();
    std::vector<std::pair<IUpdatable*, bool>>& entries() { return order_; }
    const std::vector<std::pair<IUpdatable*, bool>>& entries() const { return order_; }

private:
    std::vector<std::pair<IUpdatable*, bool>> order_;
    std::unordered_map<IUpdatable*, size_t> index_;
};

class ManageIUpdatableCommand {
public:
    explicit ManageIUpdatableCommand(IUpdatable* u = nullptr) : updatable(u) {}
    virtual ~ManageIUpdatableCommand() = default;
    void SetUpdatable(IUpdatable* u) { updatable = u; }
    virtual void DoCommand(UpdatableTable& modules) = 0;
    IUpdatable* updatable;
};

class AddIUpdatableCommand : public ManageIUpdatableCommand {
public:
    using ManageIUpdatableCommand::ManageIUpdatableCommand;
    void DoCommand(UpdatableTable& modules) override { modules.Set(updatable, true); }
};

class RemoveIUpdatableCommand : public ManageIUpdatableCommand {
public:
    using ManageIUpdatableCommand::ManageIUpdatableCommand;
    void DoCommand(UpdatableTable& modules) override { modules.SetIfPresent(updatable, false); }
};

class UpdateManager : public Singleton<UpdateManager> {
public:
    void Register(IUpdatable* updatable);
    void Unregister(IUpdatable* updatable);
    // The frame step: applies queued commands, then steps every switched-on object. An exception
    // from one object's step is logged and the walk goes on.
    void Update();
    void ManageIUpdatables();
    // Empties the table and the queue (end of a battle).
    void OnDestroy();

    const UpdatableTable& modules() const { return modules_; }
    size_t PendingCommands() const { return commands_.size(); }

private:
    friend class Singleton<UpdateManager>;
    UpdateManager() = default;
    UpdatableTable modules_;
    std::vector<std::unique_ptr<ManageIUpdatableCommand>> commands_;
};

} // namespace ModuleUpdateManager
