#pragma once
// Lazily created single instance of a plain service class. Reset() forgets it; the next
// Instance() makes a fresh one.
#include <memory>

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instance_) instance_.reset(new T());
        return *instance_;
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }
    static void Reset() { instance_.reset(); }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> instance_;
};
