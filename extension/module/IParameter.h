#pragma once
// A value that a skinned window's control shows and edits, owned by the window's controller
// (IPlugController). The host makes a new one of each kind for
// IHostServices::queryService(kind identifier below), with one reference for the caller.
//
// Every change, by the user or through setValue / setText with notify on, and every
// setSelection is reported at once to the owner's parameterChanged with the parameter's tag;
// changes with notify off, and calls that change nothing, are not reported.

#include "../../base/FUnknown.h"

namespace Ostrel {

class IPlugController;

// On/off: value 0 or 1. Integer: a value between its minimum and maximum (0 ... 100 until
// set). Text: a 16-bit text, value 0. List: 16-bit entries (IParameterEntries), value the
// selected index (0 while the list is empty).
inline constexpr FUID kOnOffParameter{0x4F535452, 0x00000138, 0x48000000, 0x00000046};
inline constexpr FUID kIntegerParameter{0x4F535452, 0x00000139, 0x48000000, 0x00000046};
inline constexpr FUID kTextParameter{0x4F535452, 0x0000013A, 0x48000000, 0x00000046};
inline constexpr FUID kListParameter{0x4F535452, 0x0000013B, 0x48000000, 0x00000046};

class IParameter : public FUnknown {
public:
    virtual void reserved0() = 0;
    virtual void reserved1() = 0;
    // [main thread] On/off 0 or 1, integer its value, list the selected index, text 0.
    virtual int32_t value() = 0;
    // [main thread] Lists: selects entry `index` (an index outside the entries keeps the
    // selection) and reports it, also when it was selected already.
    virtual tresult setSelection(int32_t index) = 0;
    virtual void reserved2() = 0;
    virtual void reserved3() = 0;
    // [main thread] Where changes are reported: controller (not referenced; it owns the
    // parameter) with tag. Null stops the reports.
    virtual tresult setOwner(IPlugController* controller, int32_t tag) = 0;
    virtual void reserved4() = 0;
    // [main thread] The tag given with setOwner (0 before).
    virtual int32_t tag() = 0;
    virtual void reserved5() = 0;
    // [main thread] A disabled parameter's controls take no input from the user.
    virtual tresult setEnabled(bool enabled) = 0;
    virtual bool isEnabled() = 0;
    virtual void reserved6() = 0;
    virtual void reserved7() = 0;
    // [main thread] Writes the text, zero-terminated, into a caller-owned buffer of *length
    // 16-bit units (256 for the panel's fields) and sets *length to the text's length, cut to
    // fit. Text: its text; list: the selected entry; on/off and integer: the value in decimal.
    virtual tresult text(char16_t* buffer, int32_t* length) = 0;
    // [main thread] text borrowed. Text: the new text; list: selects the entry with that text;
    // on/off and integer: a decimal value. Text that names no value changes nothing.
    virtual tresult setText(const char16_t* text, bool notify) = 0;
    // [main thread] On/off: 0 or 1 (any non-zero is 1); integer: limited to the range; list:
    // selects that index; text: no change.
    virtual tresult setValue(int32_t value, bool notify) = 0;
    // [main thread] The integer range; the value is moved into it without a report.
    virtual tresult setMinimum(int32_t minimum) = 0;
    virtual tresult setMaximum(int32_t maximum) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000135, 0x48000000, 0x00000046};
};

} // namespace Ostrel
