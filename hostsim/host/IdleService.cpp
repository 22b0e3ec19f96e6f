/*
 * Keeps the module's idle handlers and calls them in turn on each idle pass.
 */
#include "hostsim/host/IdleService.h"

#include <algorithm>

namespace HostSim {

tresult IdleService::addIdleHandler(IIdleHandler* handler) {
    return handlers_.add(handler);
}

tresult IdleService::removeIdleHandler(IIdleHandler* handler) {
    return handlers_.remove(handler);
}

void IdleService::runHandlers() {
    for (IIdleHandler* h : handlers_.snapshot()) {
        // Held for the call, because a handler that removes itself drops the registration's
        // reference while onIdle runs.
        h->addRef();
        h->onIdle();
        h->release();
    }
}

} // namespace HostSim
