#pragma once
// A window that the host's skin engine built from a skin template (ISkinService::openWindow).

#include "ICloseWindowNotification.h"

#include "../../base/FUnknown.h"

namespace Ostrel {

class ISkinWindow : public FUnknown {
public:
    // [main thread] Shows the window.
    virtual tresult show() = 0;
    virtual void reserved0() = 0;
    virtual void reserved1() = 0;
    virtual void reserved2() = 0;
    virtual void reserved3() = 0;
    virtual void reserved4() = 0;
    virtual void reserved5() = 0;
    // [main thread] Raises the shown window above the host's other windows.
    virtual tresult bringToFront() = 0;
    virtual void reserved6() = 0;
    // [main thread] The notification is called when the window closes; no reference is kept,
    // so it must be removed (or outlive the window).
    virtual tresult addCloseNotification(ICloseWindowNotification* notification) = 0;
    virtual tresult removeCloseNotification(ICloseWindowNotification* notification) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000131, 0x48000000, 0x00000046};
};

} // namespace Ostrel
