#pragma once
// The host's settings storage: integers and 8-bit texts by section and key, kept from one run
// of the host to the next. Sections, keys and texts are borrowed for the call.

#include "../../base/FUnknown.h"

namespace Ostrel {

class ISettingsStore : public FUnknown {
public:
    // [main thread] Stores an integer under section/key, replacing any value there.
    virtual tresult setInt(const char* section, const char* key, int32_t value) = 0;
    // [main thread] True with *value set when section/key holds an integer.
    virtual bool getInt(const char* section, const char* key, int32_t* value) = 0;
    virtual void reserved0() = 0;
    virtual void reserved1() = 0;
    // [main thread] Stores a text under section/key, replacing any value there.
    virtual tresult setString(const char* section, const char* key, const char* text) = 0;
    // [main thread] The stored text, host-owned and valid until the next call on this store;
    // null when section/key holds no text.
    virtual const char* getString(const char* section, const char* key) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000120, 0x48000000, 0x00000046};
};

} // namespace Ostrel
