#pragma once
// The host's modal message box.

#include "../../base/FUnknown.h"

namespace Ostrel {

class IAlertService : public FUnknown {
public:
    // [main thread] Shows the message with up to three buttons (unused ones null); every text
    // 16-bit and borrowed. Answers the chosen button, 1 for the first.
    virtual int32_t alert(const char16_t* message, const char16_t* first, const char16_t* second,
                          const char16_t* third) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000126, 0x48000000, 0x00000046};
};

} // namespace Ostrel
