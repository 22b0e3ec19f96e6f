#pragma once
// The titles of the host's command list, as its menus and dialogs show them. The n-th title
// belongs to the n-th name of ICommandService's listing operations; indices count from 0.

#include "../../base/FUnknown.h"

namespace Ostrel {

class ICommandCatalog : public FUnknown {
public:
    virtual void reserved0() = 0;
    virtual void reserved1() = 0;
    virtual void reserved2() = 0;
    virtual void reserved3() = 0;
    virtual void reserved4() = 0;
    virtual void reserved5() = 0;
    // [main thread] The number of command categories.
    virtual int32_t categoryCount() = 0;
    virtual void reserved6() = 0;
    // [main thread] The index of the category named `name` (8-bit, borrowed); negative when
    // the host does not list it.
    virtual int32_t categoryIndex(const char* name) = 0;
    virtual void reserved7() = 0;
    // [main thread] The number of actions in a category; 0 for an index out of range.
    virtual int32_t actionCount(int32_t category) = 0;
    virtual void reserved8() = 0;
    virtual void reserved9() = 0;
    virtual void reserved10() = 0;
    virtual void reserved11() = 0;
    // [main thread] *title receives the 16-bit title, host-owned and valid until the command
    // list changes, or null when there is no such entry.
    virtual tresult categoryTitle(int32_t category, const char16_t** title) = 0;
    virtual tresult actionTitle(int32_t category, int32_t action, const char16_t** title) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000134, 0x48000000, 0x00000046};
};

} // namespace Ostrel
