/*
 * Parses step words strictly: each function succeeds only when the whole word is a single value of
 * its form.
 */
#include "hostsim/scenario/Words.h"

#include <climits>
#include <cstdlib>

namespace HostSim {

bool toInt(const std::string& s, int32_t& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // strtoll clamps an overflowing value to a result that is also outside the int32 range, so
    // "99999999999" fails just as trailing text does.
    if (*end || v < INT32_MIN || v > INT32_MAX)
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool toNumber(const std::string& s, double& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0';
}

bool toByte(const std::string& s, uint8_t& out) {
    auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    // Lower-case digits are rejected: "0A" gives 10, while "0a" fails.
    if (s.size() != 2 || !hex(s[0]) || !hex(s[1]))
        return false;
    out = static_cast<uint8_t>(std::strtoul(s.c_str(), nullptr, 16));
    return true;
}

bool toId(const std::string& s, uint32_t& out) {
    if (s.size() != 8 || s.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        return false;
    out = static_cast<uint32_t>(std::strtoul(s.c_str(), nullptr, 16));
    return true;
}

} // namespace HostSim
