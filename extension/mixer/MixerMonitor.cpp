/*
 * Keeps the service's watch over the host's mixer object and its "selected" property. start looks
 * both up through the object tree service; the watch and unwatch pairs attach or detach the stored
 * dependent through the change service, and stop undoes both watches before dropping the pointers.
 * The mixer pointer is kept without a reference, while "selected" gets one reference in start that
 * stop releases.
 */
#include "MixerMonitor.h"

#include "../../base/IPtr.h"
#include "../module/HostService.h"
#include "../module/IChangeService.h"
#include "../module/IObjectTreeRoot.h"

#include <utility>

namespace Ostrel {

bool MixerMonitor::start(IDependent* dependent, IHostServices* services) {
    // Replacing what a started monitor holds would lose its reference and its watches.
    if (mixer_ || selected_)
        stop();
    if (!dependent || !services)
        return false;
    dependent_ = dependent;
    services_ = services;
    IPtr<IObjectTreeRoot> tree = hostService<IObjectTreeRoot>(services_);
    if (!tree)
        return false;
    mixer_ = tree->findObject("Mixer", 0);
    if (!mixer_)
        return false;
    selected_ = mixer_->findProperty("selected");
    if (selected_)
        selected_->addRef();
    // When the mixer is found but "selected" is not, start returns false while isStarted is
    // already true.
    return selected_ != nullptr;
}

bool MixerMonitor::change(FUnknown* object, IPtr<IChangeService>& watchedThrough, bool attach) {
    if (!object || !dependent_ || !services_)
        return false;
    // Attaching fetches a fresh service; detaching uses the one stored at attach time and moves it
    // out, so the watch slot is empty afterwards whether or not the detach succeeds. With nothing
    // stored, a fresh service is fetched instead.
    IPtr<IChangeService> changes = attach || !watchedThrough
                                       ? hostService<IChangeService>(services_)
                                       : std::move(watchedThrough);
    if (!changes)
        return false;
    tresult r = attach ? changes->attachDependent(object, dependent_)
                       : changes->detachDependent(object, dependent_);
    // Stored only on a successful attach, so a failed watch leaves nothing to detach later.
    if (attach && r == kResultOk)
        watchedThrough = std::move(changes);
    return r == kResultOk;
}

bool MixerMonitor::watchMixer() {
    return change(mixer_, mixerWatch_, true);
}

bool MixerMonitor::unwatchMixer() {
    return change(mixer_, mixerWatch_, false);
}

bool MixerMonitor::watchSelected() {
    return change(selected_, selectedWatch_, true);
}

bool MixerMonitor::unwatchSelected() {
    return change(selected_, selectedWatch_, false);
}

void MixerMonitor::stop() {
    // Unwatching must come before the pointer is cleared, because change returns false for a null
    // object and would detach nothing.
    unwatchSelected();
    if (selected_)
        selected_->release();
    selected_ = nullptr;
    unwatchMixer();
    mixer_ = nullptr;
}

bool MixerMonitor::isMixerChannel(IHostObject* object) const {
    if (!object || !mixer_)
        return false;
    // Linear scan over the mixer's children, comparing pointers.
    for (int32_t i = 0; i < mixer_->childCount(); ++i)
        if (mixer_->childAt(i) == object)
            return true;
    return false;
}

} // namespace Ostrel
