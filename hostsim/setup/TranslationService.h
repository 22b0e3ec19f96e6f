#pragma once
// The host's translations, in English: every text translates to itself.

#include "extension/module/ITranslationService.h"
#include "hostsim/host/SimObject.h"

#include <set>
#include <string>

namespace HostSim {

class TranslationService : public SimObject<ITranslationService> {
public:
    void reserved0() override {}
    void reserved1() override {}
    void languageCode(char* buffer) override;
    void reserved2() override {}
    const char16_t* translate(const char16_t* english) override;
    tresult loadTranslations(void* moduleHandle, const char16_t* resource,
                             const char* key) override;

private:
    std::set<std::u16string> texts_; // answers stay valid while the service lives
};

} // namespace HostSim
