// Host texts back to English, on hosts in English and in another language.

#include "extension/mixer/HostTexts.h"
#include "hostsim/host/Utf16.h"
#include "tests/support/SimWorld.h"

using namespace Ostrel;
using HostSim::toUtf16;
using HostSim::toUtf8;

namespace {

// Converts the UTF-8 test text to UTF-16, rewrites it in place through the given function and the
// host services, and converts it back, so cases can be written and compared as UTF-8 literals.
std::string english(void (*rewrite)(IHostServices*, std::u16string&), IHostServices* h,
                    const char* text) {
    std::u16string t = toUtf16(text);
    rewrite(h, t);
    return toUtf8(t);
}

} // namespace

TEST(HostTexts, InfinityInAscii) {
    struct Case {
        const char16_t* text;
        bool replaced;
        const char16_t* result;
    } cases[] = {
        {u"-\u221E", true, u"-oo"},
        {u"+\u221E", true, u"+oo"},
        {u"\u221E", true, u"oo"},
        {u"\u221E dB", false, u"\u221E dB"},
        {u"--\u221E", false, u"--\u221E"},
        {u"\u2212\u221E", false, u"\u2212\u221E"},
        {u"", false, u""},
    };
    for (const Case& c : cases) {
        std::u16string t = c.text;
        // The returned flag and the rewritten text are checked separately, so a case cannot pass
        // by changing the text while reporting no replacement, or the other way round.
        EXPECT_EQ(infinityToAscii(t), c.replaced) << toUtf8(c.text);
        EXPECT_EQ(t, c.result) << toUtf8(c.text);
    }
}

TEST(HostTexts, EnglishHostsByTheirLanguageCode) {
    SimWorld w;
    // The code is compared without regard to case, so all three spellings of "us" count as
    // English.
    for (const char* code : {"us", "US", "uS"}) {
        w.context->translation().setLanguage(code);
        EXPECT_TRUE(isEnglishHost(w.services())) << code;
    }
    // Only the exact two letters count: a longer code ("usa"), a shorter one ("u") and an empty
    // one are not English.
    for (const char* code : {"de", "usa", "u", ""}) {
        w.context->translation().setLanguage(code);
        EXPECT_FALSE(isEnglishHost(w.services())) << code;
    }
    w.context->translation().setLanguage("us");
    // Even with the language set to "us", a host without the translation service, or no host at
    // all, is not an English host.
    w.context->switchOff("translation");
    EXPECT_FALSE(isEnglishHost(w.services()));
    EXPECT_FALSE(isEnglishHost(nullptr));
}

TEST(HostTexts, ValueTextsOnHostsInEnglishAndInGerman) {
    SimWorld w;
    IHostServices* h = w.services();
    // The lookup works backwards from the host's word to the English entry, so "Ein" becomes "On"
    // once the host speaks German.
    w.context->translation().addTranslation(u"On", u"Ein");
    w.context->translation().addTranslation(u"Off", u"Aus");
    // An English host shows English words; its dictionary is not consulted.
    EXPECT_EQ(english(valueTextToEnglish, h, "Ein"), "Ein");
    // The infinity rewrite applies on an English host too, where the dictionary is skipped.
    EXPECT_EQ(english(valueTextToEnglish, h, "-\xE2\x88\x9E"), "-oo");
    w.context->translation().setLanguage("de");
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"Ein", "On"},          {"Aus", "Off"},         {"Ein ", "Ein "}, {"ein", "ein"},
        {"\xE2\x88\x9E", "oo"}, {"12.0 dB", "12.0 dB"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(english(valueTextToEnglish, h, c.text), c.result) << c.text;
    // With the translation service gone, German words stay, but infinity is still turned into
    // ASCII.
    w.context->switchOff("translation");
    EXPECT_EQ(english(valueTextToEnglish, h, "Ein"), "Ein");
    EXPECT_EQ(english(valueTextToEnglish, h, "+\xE2\x88\x9E"), "+oo");
}

TEST(HostTexts, NamesOnHostsInEnglishAndInGerman) {
    SimWorld w;
    IHostServices* h = w.services();
    struct Case {
        const char* text;
        const char* result;
    } english_[] = {
        {"EQ 1 Quality", "EQ 1 Q"},
        {"Quality", "Quality"}, // no EQ in it
        {"EQ - EQ1 Gain", "EQ - EQ 1 Gain"},
        {"EQ - EQ1 EQ2 EQ5 EQ", "EQ - EQ 1 EQ 2 EQ5 EQ"},
        {"EQ1 Gain", "EQ1 Gain"},
        {"EQ - EQ4", "EQ - EQ 4"},
        {"EQ -EQ1", "EQ -EQ1"},
        {"", ""},
    };
    for (const Case& c : english_)
        EXPECT_EQ(english(nameToEnglish, h, c.text), c.result) << c.text;

    auto& t = w.context->translation();
    t.setLanguage("de");
    t.addTranslation(u"Quality", u"Güte");
    t.addTranslation(u"Volume", u"Lautstärke");
    t.addTranslation(u"Pan Left-Right", u"Panorama Links-Rechts");
    t.addTranslation(u"Pan", u"Panorama");
    t.addTranslation(u"EQ 1 Gain", u"EQ 1 Verstärkung");
    // Whole names are found in the dictionary, but a lone "Güte" stays; only after "EQ <n> " does
    // it come back as "Q". After "EQ - " the remainder is translated on its own, so "EQ 1
    // Verstärkung" matches the "EQ 1 Gain" entry.
    Case german[] = {
        {"Panorama Links-Rechts", "Pan Left-Right"},
        {"Panorama", "Pan"},
        {"Lautstärke", "Volume"},
        {"EQ 2 Güte", "EQ 2 Q"},
        {"Güte", "Güte"},
        {"EQ - EQ 1 Verstärkung", "EQ - EQ 1 Gain"},
        {"EQ - EQ1 Quality", "EQ - EQ 1 Quality"},
    };
    for (const Case& c : german)
        EXPECT_EQ(english(nameToEnglish, h, c.text), c.result) << c.text;
    // A host without translations: only the spacing.
    w.context->switchOff("translation");
    // Without translations the EQ spacing still happens but "Güte" stays; "Quality" is not
    // shortened either, unlike on the English host above.
    EXPECT_EQ(english(nameToEnglish, h, "EQ - EQ3 Güte"), "EQ - EQ 3 Güte");
    EXPECT_EQ(english(nameToEnglish, h, "EQ 1 Quality"), "EQ 1 Quality");
}
