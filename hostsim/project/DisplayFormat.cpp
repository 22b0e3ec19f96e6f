/*
 * Turns a parameter's double into display text and reads typed text back, for five kinds: a printf
 * format, decibels, hertz, an on/off pair and a list of item names. For each kind, read accepts
 * what text produces, plus a few alternatives such as the English Off and On. A printf format is
 * split once, in printf, into the literal text before and after its single conversion. read can
 * then strip that prefix and take the suffix as a unit. findConversion does the checking for both
 * checkPrintf and printf.
 */
#include "hostsim/project/DisplayFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace HostSim {

namespace {

const char kMinusInfinity[] = "-\xE2\x88\x9E"; // "-" and U+221E

// Strips only spaces, not tabs or other whitespace; an empty or all-space string gives empty text.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string formatted(const char* format, double value) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// A decimal number at pos (sign, digits, fraction, exponent); pos moves past it. Words such
// as "inf" and "nan" are not numbers here.
bool readNumber(const std::string& s, size_t& pos, double& out) {
    size_t at = pos;
    // std::from_chars does not accept a leading '+', so it is skipped here; a '-' is left for
    // from_chars to read.
    if (at < s.size() && s[at] == '+')
        ++at;
    // digits is where the first digit or point must be; requiring it rules out the words "inf" and
    // "nan", which from_chars would otherwise read as numbers.
    size_t digits = at < s.size() && s[at] == '-' ? at + 1 : at;
    if (digits >= s.size() ||
        !(std::isdigit(static_cast<unsigned char>(s[digits])) || s[digits] == '.'))
        return false;
    double v = 0;
    auto r = std::from_chars(s.data() + at, s.data() + s.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(v))
        return false;
    pos = static_cast<size_t>(r.ptr - s.data());
    out = v;
    return true;
}

// The number and then nothing, or one of the units.
bool readWithUnit(const std::string& text, std::initializer_list<const char*> units, double& value,
                  std::string& unit) {
    size_t pos = 0;
    if (!readNumber(text, pos, value))
        return false;
    // Spaces between number and unit are optional, so "12 kHz" and "12kHz" both give 12 with unit
    // "kHz".
    unit = trim(text.substr(pos));
    if (unit.empty())
        return true;
    for (const char* u : units)
        if (unit == u)
            return true;
    return false;
}

// Where the printf format's conversion starts and ends, or false.
bool findConversion(const std::string& f, size_t& start, size_t& end, std::string& error) {
    int count = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%')
            continue;
        if (i + 1 < f.size() && f[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        // The f[j] test matters: strchr also finds the terminating zero, so a NUL byte would
        // otherwise pass as a flag.
        while (j < f.size() && f[j] && std::strchr("-+ #0", f[j]))
            ++j;
        auto digits = [&](size_t& k) {
            size_t from = k;
            while (k < f.size() && std::isdigit(static_cast<unsigned char>(f[k])))
                ++k;
            // Width and precision may each have zero to two digits, so "%123f" is refused.
            return k - from <= 2;
        };
        bool ok = digits(j);
        if (ok && j < f.size() && f[j] == '.') {
            ++j;
            ok = digits(j);
        }
        // Only floating conversions qualify, so a length modifier, '*' or "%d" fails here.
        // Example: "Gain %5.1f %%" gives start 5 and end 10, and its "%%" is skipped.
        if (!ok || j >= f.size() || !f[j] || !std::strchr("fFeEgGaA", f[j])) {
            error = "the format \"" + f + "\" has a conversion that is not one of a double";
            return false;
        }
        start = i;
        end = j + 1;
        ++count;
        i = j;
    }
    if (count != 1) {
        error = "the format \"" + f + "\" must hold exactly one conversion of a double";
        return false;
    }
    return true;
}

std::string unescaped(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%')
            ++i;
    }
    return out;
}

} // namespace

DisplayFormat::DisplayFormat() : DisplayFormat(printf("%.2f")) {}

DisplayFormat DisplayFormat::printf(const std::string& format) {
    DisplayFormat f(Kind::Printf);
    f.format_ = format;
    size_t start = 0, end = 0;
    std::string error;
    // Prefix and suffix are set only for a valid format. The spaces next to the conversion are
    // trimmed, because read trims the typed text the same way.
    if (findConversion(format, start, end, error)) {
        f.prefix_ = trim(unescaped(format.substr(0, start)));
        f.suffix_ = trim(unescaped(format.substr(end)));
    }
    return f;
}

DisplayFormat DisplayFormat::db() {
    return DisplayFormat(Kind::Db);
}

DisplayFormat DisplayFormat::hz() {
    return DisplayFormat(Kind::Hz);
}

DisplayFormat DisplayFormat::onOff() {
    return DisplayFormat(Kind::OnOff);
}

DisplayFormat DisplayFormat::list(std::vector<std::string> items) {
    DisplayFormat f(Kind::List);
    f.items_ = std::move(items);
    return f;
}

std::string DisplayFormat::checkPrintf(const std::string& format) {
    if (format.size() > 64)
        return "a format has at most 64 characters";
    size_t start = 0, end = 0;
    std::string error;
    findConversion(format, start, end, error);
    return error;
}

// Splits at every '|'. Any empty item, as in "", "a||b" or "a|", makes it false and leaves the
// items read so far.
bool DisplayFormat::splitList(const std::string& text, std::vector<std::string>& items) {
    items.clear();
    size_t from = 0;
    for (;;) {
        size_t bar = text.find('|', from);
        items.push_back(text.substr(from, bar == std::string::npos ? bar : bar - from));
        if (items.back().empty())
            return false;
        if (bar == std::string::npos)
            return true;
        from = bar + 1;
    }
}

std::string DisplayFormat::text(double value, double minimum, const std::string& off,
                                const std::string& on) const {
    // The same words on every platform's C library.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    switch (kind_) {
    case Kind::Db:
        // Any value at or below the range minimum shows as minus infinity, which read maps back to
        // the minimum.
        return value <= minimum ? kMinusInfinity : formatted("%.1f dB", value);
    case Kind::Hz:
        // Example: 999.9 gives "999.9 Hz" and 1500 gives "1.50 kHz".
        return value < 1000 ? formatted("%.1f Hz", value) : formatted("%.2f kHz", value / 1000);
    case Kind::OnOff:
        return value >= 0.5 ? on : off;
    case Kind::List: {
        if (items_.empty())
            return {};
        // Rounds to the nearest step and clamps into the list: 2.6 on three items gives index 2,
        // and -1 gives 0. Testing i <= 0 first keeps a negative from being cast to size_t.
        double i = std::round(value);
        size_t index = i <= 0 ? 0 : std::min(static_cast<size_t>(i), items_.size() - 1);
        return items_[index];
    }
    case Kind::Printf:
        break;
    }
    return formatted(format_.c_str(), value);
}

bool DisplayFormat::read(const std::string& raw, double minimum, const std::string& off,
                         const std::string& on, double& value) const {
    std::string text = trim(raw);
    std::string unit;
    double v = 0;
    switch (kind_) {
    case Kind::OnOff:
        // Both the host-language words and the English "Off" and "On" are accepted.
        if (text == off || text == "Off")
            v = 0;
        else if (text == on || text == "On")
            v = 1;
        else
            return false;
        break;
    case Kind::List: {
        size_t i = 0;
        while (i < items_.size() && items_[i] != text)
            ++i;
        if (i == items_.size())
            return false;
        v = static_cast<double>(i);
        break;
    }
    case Kind::Db:
        if (text == kMinusInfinity)
            v = minimum;
        else if (!readWithUnit(text, {"dB"}, v, unit))
            return false;
        break;
    case Kind::Hz:
        if (!readWithUnit(text, {"Hz", "kHz"}, v, unit))
            return false;
        // A kHz reading is scaled to hertz, so "1.5 kHz" reads as 1500.
        if (unit == "kHz")
            v *= 1000;
        break;
    case Kind::Printf: {
        // The prefix is optional and matched exactly. Example: with the format "Gain %.1f dB",
        // both "Gain 3.5 dB" and "3.5" read as 3.5.
        if (!prefix_.empty() && text.compare(0, prefix_.size(), prefix_) == 0)
            text = trim(text.substr(prefix_.size()));
        if (!readWithUnit(text, {suffix_.c_str()}, v, unit))
            return false;
        break;
    }
    }
    value = v;
    return true;
}

} // namespace HostSim
