#pragma once
// Entries that a module adds to the host's menus. Choosing an entry sends its command to the
// action handlers (IActionHandler) with flag 0.

#include "../../base/FUnknown.h"

namespace Ostrel {

class IMenuCommandService : public FUnknown {
public:
    // [main thread] Adds the entry `title` (16-bit) to the host menu `menu` (8-bit, "Devices")
    // running command (category, action) (8-bit); texts borrowed, flags 0. kResultOk when
    // added; kResultFalse when the menu already has that title.
    virtual tresult addMenuCommand(void* moduleHandle, const char* menu, const char16_t* title,
                                   int32_t flags, const char* category, const char* action) = 0;
    // [main thread] Removes every entry that the module added.
    virtual tresult removeMenuCommands(void* moduleHandle) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000133, 0x48000000, 0x00000046};
};

} // namespace Ostrel
