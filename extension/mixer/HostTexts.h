#pragma once
// Host display texts and property names brought back to the plain English forms that the
// synthesizer's display shows. Each rewrites the text in place.

#include "../module/IHostServices.h"

#include <string>

namespace Ostrel {

// "-∞", "+∞" and "∞" become "-oo", "+oo" and "oo"; true when the text was replaced.
bool infinityToAscii(std::u16string& text);
// [main thread] The host's language code is "us" (any case); false without a translation
// service.
bool isEnglishHost(IHostServices* services);
// [main thread] An infinity in ASCII; on a host in another language, its words for On and
// Off in English.
void valueTextToEnglish(IHostServices* services, std::u16string& text);
// [main thread] The host's word for Quality in an EQ name becomes "Q"; on a host in another
// language the display names ("Volume", "Pan Left-Right", "EQ 1 Gain", ...) are English
// again; in a name that begins "EQ - ", "EQ1" to "EQ4" get their blank ("EQ 1").
void nameToEnglish(IHostServices* services, std::u16string& text);

} // namespace Ostrel
