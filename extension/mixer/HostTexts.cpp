/*
 * Rewrites host display texts and names into the English forms the synthesizer's display shows,
 * using the host's translation service when one is handed out. Each public function fetches that
 * service afresh, asks for its language code and for its words for a few English terms, and puts
 * the English term back where the host's word stands. Without a translation service every
 * translated word is empty and no replacement happens, so only the infinity rewrite and the "EQ -
 * " spacing rule still act.
 */
#include "HostTexts.h"

#include "../../base/IPtr.h"
#include "../module/HostService.h"
#include "../module/ITranslationService.h"

#include <initializer_list>

namespace Ostrel {

namespace {

// Tried in this order by nameToEnglish, so the host's word for "Pan Left-Right" is replaced before
// "Pan" or "Left-Right" could match inside it.
const char16_t* const kDisplayNames[] = {
    u"Volume",    u"Pan Left-Right", u"Pan",        u"Left-Right", u"EQ 1 Gain",  u"EQ 2 Gain",
    u"EQ 3 Gain", u"EQ 4 Gain",      u"EQ 1 Freq.", u"EQ 2 Freq.", u"EQ 3 Freq.", u"EQ 4 Freq.",
};

IPtr<ITranslationService> translation(IHostServices* services) {
    return hostService<ITranslationService>(services);
}

// The host's text for an English one; empty when the host gives none.
std::u16string translated(ITranslationService* t, const char16_t* english) {
    const char16_t* s = t ? t->translate(english) : nullptr;
    return s ? std::u16string(s) : std::u16string();
}

bool isEnglish(ITranslationService* t) {
    if (!t)
        return false;
    char code[256] = {};
    t->languageCode(code);
    // Bounds the reads below even when the host fills all 256 bytes without a terminator.
    code[sizeof code - 1] = 0;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // Exactly two letters: "US" or "us" pass, "usa" fails on code[2].
    return lower(code[0]) == 'u' && lower(code[1]) == 's' && code[2] == 0;
}

void replaceFirst(std::u16string& text, const std::u16string& what, const std::u16string& by) {
    // An empty search text would match at position 0 and insert the replacement at the start.
    if (what.empty())
        return;
    size_t at = text.find(what);
    if (at != std::u16string::npos)
        text.replace(at, what.size(), by);
}

} // namespace

bool infinityToAscii(std::u16string& text) {
    if (text == u"-\u221E")
        text = u"-oo";
    else if (text == u"+\u221E")
        text = u"+oo";
    else if (text == u"\u221E")
        text = u"oo";
    else
        return false;
    return true;
}

bool isEnglishHost(IHostServices* services) {
    return isEnglish(translation(services).get());
}

void valueTextToEnglish(IHostServices* services, std::u16string& text) {
    // The infinity rewrite applies on every host and needs no translation service.
    if (text.empty() || infinityToAscii(text))
        return;
    IPtr<ITranslationService> t = translation(services);
    if (isEnglish(t.get()))
        return;
    // Only a whole-text match counts: a text equal to the host's word for Off becomes "Off", while
    // a longer text containing it stays.
    for (const char16_t* word : {u"On", u"Off"})
        if (std::u16string host = translated(t.get(), word); !host.empty() && text == host) {
            text = word;
            return;
        }
}

void nameToEnglish(IHostServices* services, std::u16string& text) {
    if (text.empty())
        return;
    IPtr<ITranslationService> t = translation(services);
    std::u16string eq = translated(t.get(), u"EQ");
    // The Quality-to-Q rewrite runs on English hosts too, but only when the text contains the
    // host's word for EQ.
    if (!eq.empty() && text.find(eq) != std::u16string::npos)
        replaceFirst(text, translated(t.get(), u"Quality"), u"Q");
    if (!isEnglish(t.get()))
        for (const char16_t* name : kDisplayNames)
            replaceFirst(text, translated(t.get(), name), name);
    if (text.compare(0, 5, u"EQ - ") != 0)
        return;
    // Starts at 5 so the leading "EQ" is skipped. Example: "EQ - EQ1 Gain" finds "EQ" at 5,
    // text[7] is '1', giving "EQ - EQ 1 Gain".
    for (size_t at = text.find(u"EQ", 5); at != std::u16string::npos; at = text.find(u"EQ", at + 1))
        if (at + 2 < text.size() && text[at + 2] >= u'1' && text[at + 2] <= u'4')
            text.insert(at + 2, 1, u' ');
}

} // namespace Ostrel
