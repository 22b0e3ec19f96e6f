#pragma once
// A property of a host object that holds a value: a mixer or instrument parameter, or a text
// property ("name", "output", ...) of kind 0 whose display text is its text. Queried on a
// property object (IHostObject::findProperty / propertyByTag).

#include "../../base/FUnknown.h"

namespace Ostrel {

class IHostParameter : public FUnknown {
public:
    // [main thread] The value as a step number, and the lowest and highest step.
    virtual int32_t integerValue() = 0;
    virtual int32_t integerMinimum() = 0;
    virtual int32_t integerMaximum() = 0;
    // [main thread] 0 other, 1 integer, 2 continuous.
    virtual int32_t valueKind() = 0;
    // [main thread] The property's tag within its owner.
    virtual uint32_t tag() = 0;
    // [main thread] Opens (true) or closes (false) the host's edit (touch) state.
    virtual void setEditing(bool on) = 0;
    // [main thread] Writes the displayed text, zero-terminated, into buffer (caller-owned);
    // *capacity holds the buffer's size in units and receives the text's length.
    virtual void displayText(char16_t* buffer, int32_t* capacity) = 0;
    // [main thread] text borrowed; text the parameter cannot read changes nothing.
    virtual void setFromText(const char16_t* text, bool notify) = 0;
    // [main thread] The value between minimum and maximum.
    virtual float currentValue() = 0;
    virtual void setCurrentValue(float value, bool notify) = 0;
    virtual float minimum() = 0;
    virtual float maximum() = 0;
    // [main thread] The value mapped to 0..1.
    virtual float normalizedValue() = 0;
    virtual void setNormalizedValue(float value, bool notify) = 0;
    // [main thread] The object that holds the property; host-owned, no reference added.
    virtual FUnknown* owner() = 0;
    // [main thread] False when the parameter has no default value.
    virtual bool defaultValue(float* value) = 0;
    // [main thread] Sets the value as a step number.
    virtual void setIntegerValue(int32_t value, bool notify) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000113, 0x48000000, 0x00000046};
};

} // namespace Ostrel
