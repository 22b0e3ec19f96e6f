/*
 * Answers the host's language code and looks up translations of English texts in a map of words.
 * Each word holds every translation it has ever had, so the pointers that translate hands out stay
 * valid after later additions.
 */
#include "hostsim/host/TranslationService.h"

#include <algorithm>
#include <cstring>

namespace HostSim {

void TranslationService::languageCode(char* buffer) {
    if (!buffer)
        return;
    // The caller's buffer holds 256 bytes.
    size_t n = std::min<size_t>(code_.size(), 255);
    std::memcpy(buffer, code_.data(), n);
    buffer[n] = 0;
}

const char16_t* TranslationService::translate(const char16_t* english) {
    if (!english)
        return nullptr;
    std::u16string key(english);
    auto it = dictionary_.find(key);
    if (it == dictionary_.end()) {
        // An unknown text gets an entry whose only translation is itself, so the returned pointer
        // refers to storage the map keeps, not to the caller's buffer.
        it = dictionary_.emplace(key, Word{}).first;
        it->second.current = &*it->second.texts.insert(key).first;
    }
    return it->second.current->c_str();
}

tresult TranslationService::loadTranslations(void*, const char16_t*, const char*) {
    return kResultFalse;
}

void TranslationService::addTranslation(const std::u16string& english, const std::u16string& text) {
    Word& word = dictionary_[english];
    // insert leaves an existing equal text in place, so adding the same translation again points
    // back at the string already handed out.
    word.current = &*word.texts.insert(text).first;
}

} // namespace HostSim
