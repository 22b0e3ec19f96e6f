/*
 * Serves English only: the language code is always "us", and every text translates to itself.
 */
#include "hostsim/setup/TranslationService.h"

#include <cstring>

namespace HostSim {

void TranslationService::languageCode(char* buffer) {
    if (buffer)
        std::strcpy(buffer, "us");
}

const char16_t* TranslationService::translate(const char16_t* english) {
    if (!english)
        return nullptr;
    return texts_.insert(english).first->c_str();
}

// No language resources are simulated.
tresult TranslationService::loadTranslations(void*, const char16_t*, const char*) {
    return kResultFalse;
}

} // namespace HostSim
