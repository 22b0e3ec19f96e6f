#pragma once
// The default value and the behaviour flags of a parameter, queried on any IParameter.

#include "../../base/FUnknown.h"

namespace Ostrel {

class IParameterDefaults : public FUnknown {
public:
    // [main thread] The value the host restores when the user resets the control.
    virtual tresult setDefault(float value) = 0;
    // [main thread] Switches a host-defined behaviour flag (a bit) of the parameter on or off.
    virtual tresult setFlag(int32_t flag, bool on) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000137, 0x48000000, 0x00000046};
};

} // namespace Ostrel
