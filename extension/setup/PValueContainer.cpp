/*
 * Keeps host-made parameters with their names. add gets each parameter from the host's service
 * lookup, gives it to the owner with a tag, and keeps the one reference. The destructor detaches
 * and releases every parameter before the host. Both lookups scan in insertion order.
 */
#include "PValueContainer.h"

#include <cstring>

namespace Ostrel {

PValueContainer::PValueContainer(IHostServices* host, IPlugController* owner)
    : host_(host), owner_(owner) {
    if (host_)
        host_->addRef();
}

PValueContainer::~PValueContainer() {
    for (PValueEntry& e : list_) {
        // The host may still hold the parameter; it must not report to a panel that is gone.
        e.parameter->setOwner(nullptr, 0);
        e.parameter->release();
    }
    if (host_)
        host_->release();
}

IParameter* PValueContainer::add(const FUID& kind, const std::string& name, int32_t tag) {
    IParameter* p = nullptr;
    // A failed query, or a success that yields a null pointer, adds nothing.
    if (!host_ || host_->queryService(kind, reinterpret_cast<void**>(&p)) != kResultOk || !p)
        return nullptr;
    p->setOwner(owner_, tag);
    list_.push_back({p, name});
    return p;
}

IParameter* PValueContainer::byTag(int32_t tag) const {
    for (const PValueEntry& e : list_)
        if (e.parameter->tag() == tag)
            return e.parameter;
    return nullptr;
}

IParameter* PValueContainer::byName(const char* name) const {
    if (!name)
        return nullptr;
    for (const PValueEntry& e : list_)
        if (std::strcmp(e.name.c_str(), name) == 0)
            return e.parameter;
    return nullptr;
}

} // namespace Ostrel
