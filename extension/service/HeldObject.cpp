/*
 * Pairs an added host reference with an optional change-service registration, and undoes both on
 * reset, move-assignment or destruction. A move hands over all three fields and leaves the source
 * empty.
 */
#include "HeldObject.h"

#include "../module/HostService.h"
#include "../module/IChangeService.h"
#include "ModuleState.h"

#include <utility>

namespace Ostrel {

namespace {

IPtr<IChangeService> changeService() {
    return hostService<IChangeService>(moduleState().hostServices.load());
}

} // namespace

HeldObject::HeldObject(FUnknown* object, IDependent* watcher)
    : object_(object), watcher_(object ? watcher : nullptr) {
    if (object_)
        object_->addRef();
    // The watcher is dropped when there is no object or no change service, so reset never detaches
    // something that was never attached.
    if (watcher_) {
        changes_ = changeService();
        if (changes_)
            changes_->attachDependent(object_, watcher_);
        else
            watcher_ = nullptr;
    }
}

HeldObject::HeldObject(HeldObject&& other) noexcept
    : object_(std::exchange(other.object_, nullptr)),
      watcher_(std::exchange(other.watcher_, nullptr)), changes_(std::move(other.changes_)) {}

HeldObject& HeldObject::operator=(HeldObject&& other) noexcept {
    if (this != &other) {
        reset();
        object_ = std::exchange(other.object_, nullptr);
        watcher_ = std::exchange(other.watcher_, nullptr);
        changes_ = std::move(other.changes_);
    }
    return *this;
}

void HeldObject::reset() {
    FUnknown* object = std::exchange(object_, nullptr);
    IDependent* watcher = std::exchange(watcher_, nullptr);
    if (!object)
        return;
    // Detaching comes before the release, while the reference still keeps the object alive. Moving
    // the service out leaves this holder fully empty.
    IPtr<IChangeService> changes = std::move(changes_);
    if (watcher && changes)
        changes->detachDependent(object, watcher);
    object->release();
}

} // namespace Ostrel
