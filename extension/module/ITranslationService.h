#pragma once
// The host's user-interface language and its translations of English texts.

#include "../../base/FUnknown.h"

namespace Ostrel {

class ITranslationService : public FUnknown {
public:
    virtual void reserved0() = 0;
    virtual void reserved1() = 0;
    // [main thread] Writes the language code ("us" for English), zero-terminated, into a
    // caller-owned buffer of 256 bytes.
    virtual void languageCode(char* buffer) = 0;
    virtual void reserved2() = 0;
    // [main thread] english borrowed. The text in the host's language, host-owned and valid
    // while the service is held; null when the host has none.
    virtual const char16_t* translate(const char16_t* english) = 0;
    // [main thread] Registers the translations of a module's language resource under key.
    virtual tresult loadTranslations(void* moduleHandle, const char16_t* resource,
                                     const char* key) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000115, 0x48000000, 0x00000046};
};

} // namespace Ostrel
