#pragma once
// The host's language and its translations of English texts.

#include "extension/module/ITranslationService.h"
#include "hostsim/host/SimObject.h"

#include <map>
#include <set>
#include <string>

namespace HostSim {

class TranslationService : public SimObject<ITranslationService> {
public:
    void reserved0() override {}
    void reserved1() override {}
    void languageCode(char* buffer) override;
    void reserved2() override {}
    // A text without an entry translates to itself.
    const char16_t* translate(const char16_t* english) override;
    // Language resources of modules are not simulated: nothing is registered.
    tresult loadTranslations(void* moduleHandle, const char16_t* resource,
                             const char* key) override;

    // The code "languageCode" answers ("us" at first).
    void setLanguage(const std::string& code) { code_ = code; }
    const std::string& language() const { return code_; }
    void addTranslation(const std::u16string& english, const std::u16string& text);

private:
    std::string code_ = "us";
    // Every text handed out stays valid for the service's life: each distinct translation of a
    // word is kept once, and the word points at its current one.
    struct Word {
        std::set<std::u16string> texts;
        const std::u16string* current = nullptr;
    };
    std::map<std::u16string, Word> dictionary_;
};

} // namespace HostSim
