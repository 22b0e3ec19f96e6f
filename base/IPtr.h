#pragma once
// Owning pointer to a component-model interface: releases its one reference when it goes.

#include "FUnknown.h"

#include <utility>

namespace Ostrel {

template <class I> class IPtr {
public:
    IPtr() = default;
    // Takes over a reference that the caller already holds.
    explicit IPtr(I* p) : p_(p) {}
    IPtr(const IPtr&) = delete;
    IPtr& operator=(const IPtr&) = delete;
    IPtr(IPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    IPtr& operator=(IPtr&& o) noexcept {
        reset(std::exchange(o.p_, nullptr));
        return *this;
    }
    ~IPtr() { reset(); }

    void reset(I* p = nullptr) {
        if (p_)
            p_->release();
        p_ = p;
    }
    I* get() const { return p_; }
    I* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For out parameters that hold a reference whenever they are set; the previous interface
    // is released first. A query may leave a pointer without a reference: use queried().
    void** out() {
        reset();
        return reinterpret_cast<void**>(&p_);
    }

private:
    I* p_ = nullptr;
};

// Runs one query-style call, `query(void** out)` answering a result code, and keeps what it
// wrote only when it succeeded: a refused query hands out no reference, whatever it left in
// the pointer, so that is neither used nor released.
template <class I, class Query> IPtr<I> queried(Query&& query) {
    void* answer = nullptr;
    if (query(&answer) != kResultOk)
        return {};
    return IPtr<I>(static_cast<I*>(answer));
}

// Asks obj for interface I; empty when it does not offer it.
template <class I, class U> IPtr<I> queryPtr(U* obj) {
    if (!obj)
        return {};
    return queried<I>([obj](void** out) { return obj->queryInterface(I::iid, out); });
}

} // namespace Ostrel
