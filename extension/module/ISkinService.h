#pragma once
// The host's skin engine: loads a module's skin resource and builds windows from its
// templates.

#include "IPlugController.h"
#include "ISkinWindow.h"

namespace Ostrel {

class ISkinService : public FUnknown {
public:
    virtual void reserved0() = 0;
    virtual void reserved1() = 0;
    // [main thread] Reads the skin from the module's raw-data resource `resource` (16-bit,
    // borrowed; resource names are case-insensitive). kResultOk when the skin was loaded.
    virtual tresult loadSkin(void* moduleHandle, const char16_t* resource) = 0;
    virtual void reserved2() = 0;
    virtual void reserved3() = 0;
    virtual void reserved4() = 0;
    // [main thread] Builds a window from the loaded template `templateName` (8-bit, borrowed)
    // and binds each named control to controller->getParameter(name). The window adds a
    // reference to the controller and releases it after the window closed. *window is
    // host-owned without a reference added, valid until its close notifications have run;
    // null (and a result other than kResultOk) when the template is unknown.
    virtual tresult openWindow(const char* templateName, IPlugController* controller,
                               ISkinWindow** window) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000130, 0x48000000, 0x00000046};
};

} // namespace Ostrel
