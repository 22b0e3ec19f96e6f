#pragma once
// A host object that the service holds: with one reference of its own (the host may free an
// object it removes while the service still reads it), and registered with the host's change
// service for a watcher when one is given. Both are taken when the holder is made and given back
// when it goes (unregistered first, then released), so a registration and a reference can neither
// be forgotten nor paired with the wrong release.

#include "../../base/IPtr.h"
#include "../module/IChangeService.h"
#include "../module/IDependent.h"

namespace Ostrel {

class HeldObject {
public:
    HeldObject() = default;
    // [main thread] object: host-owned, may be null (then nothing is held); a reference is
    // added. watcher: borrowed, may be null (the object is only held); otherwise
    // attached to the object through the change service of the module's host services.
    HeldObject(FUnknown* object, IDependent* watcher);
    ~HeldObject() { reset(); }
    HeldObject(HeldObject&& other) noexcept;
    // Lets go of what this one holds, then takes over what other holds.
    HeldObject& operator=(HeldObject&& other) noexcept;
    HeldObject(const HeldObject&) = delete;
    HeldObject& operator=(const HeldObject&) = delete;

    // [main thread] Detaches the watcher, releases the reference, and holds nothing.
    void reset();
    FUnknown* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    FUnknown* object_ = nullptr;
    IDependent* watcher_ = nullptr;
    // The service the watcher was attached through: it is detached there even when the host no
    // longer hands that service out, so the host is never left calling a watcher that is gone.
    IPtr<IChangeService> changes_;
};

} // namespace Ostrel
