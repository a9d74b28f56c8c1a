#pragma once
// Internet reachability as the device reports it. A desktop has no such report: the game takes
// itself as online unless told otherwise (the --offline switch, tests).
#include <atomic>

namespace engine::net {

class Reachability {
public:
    static bool IsReachable() { return reachable_.load(); }
    static void SetReachable(bool on) { reachable_.store(on); }

private:
    static inline std::atomic<bool> reachable_{true};
};

} // namespace engine::net
