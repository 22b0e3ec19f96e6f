#pragma once
// The reference count of every simulated host object. Besides each object's own count it keeps
// the sum over all host objects alive, so that a check can tell whether every reference the host
// handed out came back: once the host has let go of its own objects, the sum is 0 unless
// someone (the module) still holds a reference.

#include "base/RefCount.h"

#include <atomic>
#include <cstdint>

namespace HostSim {

class HostRefCount {
public:
    HostRefCount() { total_.fetch_add(1, std::memory_order_relaxed); }
    // An object deleted while references remain takes them out of the sum with it.
    ~HostRefCount() { total_.fetch_sub(count_.value(), std::memory_order_relaxed); }
    HostRefCount(const HostRefCount&) = delete;
    HostRefCount& operator=(const HostRefCount&) = delete;

    uint32_t add() {
        total_.fetch_add(1, std::memory_order_relaxed);
        return count_.add();
    }
    uint32_t drop() {
        total_.fetch_sub(1, std::memory_order_relaxed);
        return count_.drop();
    }
    uint32_t value() const { return count_.value(); }

    // References held on host objects, summed over every host object alive.
    static int64_t outstanding() { return total_.load(std::memory_order_relaxed); }

private:
    Ostrel::RefCount count_;
    static inline std::atomic<int64_t> total_{0};
};

} // namespace HostSim
