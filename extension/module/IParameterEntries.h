#pragma once
// The entries of a list parameter, queried on an IParameter of kind kListParameter.

#include "../../base/FUnknown.h"

namespace Ostrel {

class IParameterEntries : public FUnknown {
public:
    // [main thread] Appends an entry (16-bit, copied); the selection stays, unreported.
    virtual tresult append(const char16_t* text) = 0;
    virtual void reserved0() = 0;
    virtual void reserved1() = 0;
    virtual void reserved2() = 0;
    // [main thread] Removes every entry; the selection goes back to 0, unreported.
    virtual tresult clear() = 0;
    virtual void reserved3() = 0;
    // [main thread] The number of entries.
    virtual int32_t entryCount() = 0;

    static constexpr FUID iid{0x4F535452, 0x00000136, 0x48000000, 0x00000046};
};

} // namespace Ostrel
