#pragma once
// Texts converted between 8 and 16 bits unit by unit, without a code page, and the texts of
// fixed-size fields.
//
// Widening: the module's own texts are ASCII, so one rule serves every place where they go to
// the host's 16-bit interfaces (the factory's 16-bit class records, the setup panel's fields and
// skin name, the setup file's messages, a knob's numeric value text, a frequency the controller
// types into a parameter).
//
// Narrowing: the three differ in what becomes of a unit that has no byte of its own, and each
// reader takes the one it needs:
// - latin1Text (0xBF for a unit beyond 8 bits): the service, for host texts that the
//   synthesizer shows or that are compared with what it reports (track, knob and program names,
//   value texts, a MIDI channel's output). 0xBF is itself not 7-bit, so the display still turns
//   that character and everything after it into "-", as it does for any 8-bit character.
// - asciiText ("?" for a unit beyond 7 bits): where a host text is matched with the module's
//   ASCII tables or read as a number (the host's product name, version and build; a
//   frequency's display text read back). "?" matches no table text and no digit.
// - lowBytes (the low byte, whatever the unit): the finder's parameter and group names, taken
//   as the list file's reader expects them.
// Each ends at the first 0 unit.

#include <cstddef>
#include <string>
#include <string_view>

namespace Ostrel {

// Each byte as the unit of the same value.
inline std::u16string widened(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return out;
}

namespace TextUnits {

template <class Narrow> std::string narrowed(std::u16string_view text, Narrow narrow) {
    std::string out;
    out.reserve(text.size());
    for (char16_t u : text) {
        if (u == 0)
            break;
        out.push_back(static_cast<char>(narrow(u)));
    }
    return out;
}

} // namespace TextUnits

// Units below 0x100 as bytes, every other as 0xBF.
inline std::string latin1Text(std::u16string_view text) {
    return TextUnits::narrowed(text, [](char16_t u) { return u < 0x100 ? u : 0xBF; });
}

// Units below 0x80 as bytes, every other as "?".
inline std::string asciiText(std::u16string_view text) {
    return TextUnits::narrowed(text, [](char16_t u) { return u < 0x80 ? u : u'?'; });
}

// The low byte of each unit.
inline std::string lowBytes(std::u16string_view text) {
    return TextUnits::narrowed(text, [](char16_t u) { return u & 0xFF; });
}

// A fixed field's text: up to its first 0, or the whole field when the text fills it.
template <class Char, size_t N> std::basic_string_view<Char> fieldText(const Char (&field)[N]) {
    size_t n = 0;
    while (n < N && field[n] != 0)
        ++n;
    return std::basic_string_view<Char>(field, n);
}

} // namespace Ostrel
