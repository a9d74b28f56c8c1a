#pragma once
// Lifetime tokens and weak handles. An engine object or component owns a token; a Ref to it
// reads as empty once the owner is destroyed (a merely deactivated object still exists).
#include <memory>

namespace engine {

class Tracked {
public:
    Tracked() : life_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<char> LifeToken() const { return life_; }
    // True once the engine has finished destroying this (after its destroy hooks ran).
    bool IsDestroyed() const { return !life_; }

protected:
    void EndLife() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = p->LifeToken();
    }
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.Get()) {
        if (ptr_) life_ = ptr_->LifeToken();
    }

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { ptr_ = nullptr; life_.reset(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

// True when `p` is not null and has not been destroyed. Objects that were destroyed are
// never dereferenced through a raw pointer; keep a Ref where the owner may go away.
template <class T>
bool Alive(const Ref<T>& r) { return static_cast<bool>(r); }

} // namespace engine
