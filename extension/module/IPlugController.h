#pragma once
// The controller of a skinned window: it owns the parameters that the window's controls show
// and hears of every change of them.

#include "IParameter.h"

namespace Ostrel {

class IPlugController : public FUnknown {
public:
    // [main thread] The parameter for the control named `name` (8-bit, borrowed, exact and
    // case-sensitive): kResultOk and the parameter, controller-owned and without a reference
    // added, or kResultFalse and null when there is none.
    virtual tresult getParameter(const char* name, IParameter** parameter) = 0;
    // [main thread] A parameter this controller owns changed; tag is the one given with
    // IParameter::setOwner. The parameter is borrowed for the call.
    virtual tresult parameterChanged(IParameter* parameter, int32_t tag) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000132, 0x48000000, 0x00000046};
};

} // namespace Ostrel
