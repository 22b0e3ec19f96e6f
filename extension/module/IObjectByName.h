#pragma once
// Named parts of a host object that are not among its children (a channel's "Channel EQ").

#include "IHostObject.h"

namespace Ostrel {

class IObjectByName : public FUnknown {
public:
    // [main thread] name 8-bit, borrowed. Host-owned object, no reference added, or null.
    virtual IHostObject* objectByName(const char* name) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000114, 0x48000000, 0x00000046};
};

} // namespace Ostrel
