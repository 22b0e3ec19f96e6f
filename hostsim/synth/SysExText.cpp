#include "hostsim/synth/SysExText.h"
#include "hostsim/host/Trace.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <vector>

namespace HostSim {

namespace {

// Appends the parts; text built this way, not with operator+, keeps GCC 12's -Wrestrict at -O3
// quiet.
std::string join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts)
        out.append(p);
    return out;
}

std::string quoted(const std::vector<uint8_t>& m, size_t from, size_t width) {
    std::string s;
    for (size_t i = from; i < from + width && i + 1 < m.size(); ++i)
        s.push_back(m[i] < 0x80 ? static_cast<char>(m[i]) : '?');
    s.erase(s.find_last_not_of(' ') + 1);
    return traceQuoted(s);
}

std::string byteText(const std::vector<uint8_t>& m, size_t i) {
    return i + 1 < m.size() ? std::to_string(m[i]) : "?";
}

// The host's messages to the synthesizer.
std::string toSynth(const std::vector<uint8_t>& m) {
    uint8_t a = m[6], b = m[7];
    if (a >= 0x30 && a < 0x30 + 24 && b == 0x09)
        return join({"knob ", std::to_string(a - 0x30), " name ", quoted(m, 8, 24)});
    if (a >= 0x30 && a < 0x30 + 24 && b == 0x21)
        return join({"knob ", std::to_string(a - 0x30), " value ", quoted(m, 8, 8)});
    if (a == 0x50 && b == 0x00)
        return join({"program ", quoted(m, 8, 12)});
    if (a == 0x60 && b == 0x00)
        return join({"track ", quoted(m, 8, 24)});
    if (a == 0x61 && b % 6 == 0 && b <= 30)
        return join({"button ", std::to_string(b / 6), " ", quoted(m, 8, 6)});
    if (a == 0x62 && b == 0x00)
        return join({"memory name ", quoted(m, 8, 16)});
    if (a == 0x63 && b == 0x00)
        return join({"channel kind ", byteText(m, 8), " (1: MIDI without instrument)"});
    if (a == 0x22 && b == 0x00)
        return join({"memory ", byteText(m, 8)});
    if (a == 0x23 && b == 0x00)
        return join({"option JogStop ", byteText(m, 8)});
    if (a == 0x56 && b == 0x01)
        return "greeting";
    return {};
}

std::string entry(const std::vector<uint8_t>& m, size_t at) {
    std::string e;
    for (size_t i = at; i < at + 9 && i + 1 < m.size(); ++i)
        e.push_back(static_cast<char>(m[i]));
    return e.size() == 9 ? join({e.substr(0, 1), ":", e.substr(1)}) : "?";
}

// The synthesizer's messages to the host.
std::string toHost(const std::vector<uint8_t>& m) {
    uint8_t a = m[6], b = m[7];
    if (a == 0x50 && b == 0x00)
        return join({"sound ", quoted(m, 8, 12)});
    if (a == 0x51 && b == 0x00) {
        std::string out = "assignments";
        for (int k = 0; k < 24; ++k) {
            std::string e = entry(m, 8 + 9 * static_cast<size_t>(k));
            if (e.empty() || e[0] != '2')
                out.append(join({" ", std::to_string(k), "=", e}));
        }
        return out;
    }
    if (a >= 0x30 && a < 0x30 + 25 && b == 0x00)
        return join({"assign knob ", std::to_string(a - 0x30), " ", entry(m, 8)});
    if (a >= 0x30 && a < 0x30 + 25 && b == 0x41 && m.size() > 9) {
        int v = m[8];
        std::string step = v <= 64 ? join({"+", std::to_string(v)}) : std::to_string(64 - v);
        return join({"knob ", std::to_string(a - 0x30), " turned ", step});
    }
    if (a == 0x56 && b == 0x00)
        return join({"synthesizer state ", byteText(m, 8)});
    if (a == 0x56 && b == 0x01)
        return "asks for the setup texts";
    if (a == 0x21 && b == 0x00)
        return join({"function button ", byteText(m, 8)});
    if (a == 0x22 && b == 0x00)
        return join({"memory ", byteText(m, 8), " chosen"});
    return {};
}

} // namespace

std::string decodeTraceLine(const std::string& line) {
    if (line.rfind("TX ", 0) != 0 && line.rfind("RX ", 0) != 0)
        return {};
    std::istringstream in(line);
    std::string tag, device, word;
    in >> tag >> device;
    std::vector<uint8_t> m;
    while (in >> word) {
        unsigned v = 0;
        if (std::sscanf(word.c_str(), "%2X", &v) != 1)
            return {};
        m.push_back(static_cast<uint8_t>(v));
    }
    if (m.size() < 9 || m[0] != 0xF0 || m[1] != 0x3A || m[3] != 0x5D || m[5] != 0x03)
        return {};
    std::string text = m[4] == 0x2A ? toSynth(m) : m[4] == 0x2B ? toHost(m) : std::string();
    if (text.empty())
        return {};
    return join({m[2] == 0x30 ? "request: " : "", text});
}

} // namespace HostSim
