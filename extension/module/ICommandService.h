#pragma once
// The host's command registry and the names of its command list (titles: ICommandCatalog).
// Texts are 8-bit; those given are borrowed for the call. Indices count from 0.

#include "IActionHandler.h"

namespace Ostrel {

class ICommandService : public FUnknown {
public:
    // [main thread]
    virtual tresult registerCommand(const char* category, const char* name) = 0;
    virtual tresult unregisterCommand(const char* category, const char* name) = 0;
    // [main thread] The host keeps a reference to the handler until it is removed.
    virtual tresult addActionHandler(IActionHandler* handler) = 0;
    virtual tresult removeActionHandler(IActionHandler* handler) = 0;
    // [main thread] Runs a host command.
    virtual tresult invokeCommand(const char* category, const char* name) = 0;
    virtual void reserved0() = 0;
    virtual void reserved1() = 0;
    // [main thread] *name receives the category's name, host-owned and valid until the command
    // list changes, or null when there is no such category.
    virtual tresult categoryName(int32_t category, const char** name) = 0;
    // [main thread] The index of the category named `name`; negative when it is not listed.
    virtual int32_t categoryIndex(const char* name) = 0;
    virtual void reserved2() = 0;
    // [main thread] The number of actions in a category; 0 for an index out of range.
    virtual int32_t actionCount(int32_t category) = 0;
    // [main thread] *name receives the action's name as categoryName does, or null.
    virtual tresult actionName(int32_t category, int32_t action, const char** name) = 0;
    virtual void reserved3() = 0;
    // [main thread] The index of action `name` in a category; negative when it is not listed.
    virtual int32_t actionIndex(int32_t category, const char* name) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000109, 0x48000000, 0x00000046};
};

} // namespace Ostrel
