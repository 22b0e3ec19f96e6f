#pragma once
// The kind test of the elements of a project's track tree (tracks, folder tracks, and the
// host's other elements between them). Queried on an IHostObject child.

#include "../../base/FUnknown.h"

namespace Ostrel {

class IHostElement : public FUnknown {
public:
    // [main thread] kind 8-bit, borrowed ("track"). 1 when the element is of that kind.
    virtual int32_t isKindOf(const char* kind) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000117, 0x48000000, 0x00000046};
};

} // namespace Ostrel
