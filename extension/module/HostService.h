#pragma once
// A host service looked up at each use and released afterwards; a refused lookup hands out
// nothing, whatever the host left in the out pointer.

#include "../../base/IPtr.h"
#include "IHostServices.h"

namespace Ostrel {

template <class I> IPtr<I> hostService(IHostServices* services) {
    if (!services)
        return {};
    return queried<I>([services](void** out) { return services->queryService(I::iid, out); });
}

} // namespace Ostrel
