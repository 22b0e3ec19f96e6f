/*
 * Parses the host's product name, version and build from the host's UTF-16 strings, turned into
 * ASCII, into an edition and numbers. Each parser returns on null input before touching any field,
 * so a missing host string keeps the previous value. compare checks the parsed version against a
 * wanted one, and isValid needs a recognized edition and non-negative numbers.
 */
#include "DAWInfo.h"

#include "../../base/TextUnits.h"

#include <cctype>
#include <climits>

namespace Ostrel {

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal number at the start of s; clamps instead of overflowing.
int32_t number(const char* s) {
    long long v = 0;
    // The sum is taken in long long, so it cannot overflow before the test. Once clamped, v stays
    // at INT32_MAX, so "99999999999" gives 2147483647.
    for (; isDigit(*s); ++s)
        v = v * 10 + (*s - '0') > INT32_MAX ? INT32_MAX : v * 10 + (*s - '0');
    return static_cast<int32_t>(v);
}

} // namespace

void DAWInfo::read(IHostProductInfo* info) {
    if (!info)
        return;
    if (const char16_t* s = info->productName())
        readName(asciiText(s).c_str());
    if (const char16_t* s = info->productVersion())
        readVersion(asciiText(s).c_str());
    if (const char16_t* s = info->productBuild())
        readBuild(asciiText(s).c_str());
}

void DAWInfo::readName(const char* name) {
    if (!name)
        return;
    static const struct {
        const char* text;
        int32_t edition;
    } rows[] = {{"taviro studio", 4},   {"taviro artist", 4}, {"taviro essential", 3},
                {"taviro elements", 3}, {"taviro qv", 2},     {"taviro le", 1},
                {"taviro", 5},          {"ferrune", 6}};
    productName_ = name;
    std::string l = lower(name);
    edition_ = 0;
    // The first row whose text is contained wins, so each longer name sits before the bare name it
    // contains. A name matching no row leaves edition 0, which isValid rejects.
    for (const auto& r : rows)
        if (l.find(r.text) != std::string::npos) {
            edition_ = r.edition;
            break;
        }
}

void DAWInfo::readVersion(const char* version) {
    if (!version)
        return;
    const char* p = version;
    // Any prefix before the first digit is skipped: "Version 5.2.1" stores "5.2.1" as text, then
    // major 5, minor 2, patch 1.
    while (*p && !isDigit(*p))
        ++p;
    if (!*p)
        return;
    versionText_ = p;
    const char* dot1 = nullptr;
    for (const char* q = p; *q; ++q)
        if (*q == '.') {
            dot1 = q;
            break;
        }
    // Without a dot only the text is stored. With a single dot only major is set, and minor and
    // patch keep their values.
    if (!dot1)
        return;
    major_ = number(p);
    const char* dot2 = nullptr;
    for (const char* q = dot1 + 1; *q; ++q)
        if (*q == '.') {
            dot2 = q;
            break;
        }
    if (!dot2)
        return;
    minor_ = number(dot1 + 1);
    patch_ = number(dot2 + 1);
}

void DAWInfo::readBuild(const char* build) {
    if (!build)
        return;
    while (*build && !isDigit(*build))
        ++build;
    if (*build)
        build_ = number(build);
}

bool DAWInfo::isValid() const {
    return edition_ != 0 && major_ >= 0 && minor_ >= 0 && patch_ >= 0 && build_ >= 0;
}

int DAWInfo::compare(int32_t a, int32_t b, int32_t c) const {
    const int32_t mine[3] = {major_, minor_, patch_};
    const int32_t theirs[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        // A negative wanted part matches anything: for 5.2.1, compare(5, -1, -1) gives 0 and
        // compare(6, 0, 0) gives -1.
        if (theirs[i] < 0)
            continue;
        if (mine[i] != theirs[i])
            return mine[i] > theirs[i] ? 1 : -1;
    }
    return 0;
}

} // namespace Ostrel
