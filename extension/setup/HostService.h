#pragma once
// A host service for the setup's own use, looked up at each use and released afterwards.

#include "../../base/IPtr.h"
#include "../module/IHostServices.h"

namespace Ostrel {

template <class I> IPtr<I> setupService(IHostServices* host) {
    IPtr<I> p;
    if (host && host->queryService(I::iid, p.out()) != kResultOk)
        p.reset();
    return p;
}

} // namespace Ostrel
