/*
 * Turns one hex trace line into words. decodeTraceLine parses the bytes, checks the header bytes
 * that both directions share, and uses byte 4 to pass the message to toSynth or toHost. Those look
 * up the vocabulary row by bytes 6 and 7 and format its data. Every reader stops before a
 * message's last byte. A line that fails any step comes back empty rather than as an error.
 */
#include "hostsim/synth/SysExText.h"

#include "extension/service/SysExVocabulary.h"
#include "hostsim/host/Trace.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <vector>

namespace HostSim {

namespace {

using Ostrel::SysEx::Message;
namespace SysEx = Ostrel::SysEx;

// Appends the parts; text built this way, not with operator+, keeps GCC 12's -Wrestrict at -O3
// quiet.
std::string join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts)
        out.append(p);
    return out;
}

// Reads at most width characters starting at from, never the last byte. Bytes of 0x80 and above
// print as '?', and trailing spaces are cut, so "Ab  " quotes as "Ab" and a field of only spaces
// quotes as empty.
std::string quoted(const std::vector<uint8_t>& m, size_t from, size_t width) {
    std::string s;
    for (size_t i = from; i < from + width && i + 1 < m.size(); ++i)
        s.push_back(m[i] < 0x80 ? static_cast<char>(m[i]) : '?');
    s.erase(s.find_last_not_of(' ') + 1);
    return traceQuoted(s);
}

std::string byteText(const std::vector<uint8_t>& m, size_t i) {
    // A message too short to hold byte i before its last byte shows "?".
    return i + 1 < m.size() ? std::to_string(m[i]) : "?";
}

size_t width(Message message) {
    return SysEx::entry(message).width;
}

// The host's messages to the synthesizer.
std::string toSynth(const std::vector<uint8_t>& m) {
    // Bytes 6 and 7 both choose the row and carry the number, such as the knob or button index.
    const SysEx::Entry* row = SysEx::find(SysEx::Direction::toSynth, m[6], m[7]);
    if (!row)
        return {};
    std::string n = std::to_string(SysEx::numberIn(*row, m[6], m[7]));
    const size_t data = SysEx::kDataStart;
    switch (row->message) {
    case Message::knobName:
        return join({"knob ", n, " name ", quoted(m, data, width(Message::knobName))});
    case Message::knobValue:
        return join({"knob ", n, " value ", quoted(m, data, width(Message::knobValue))});
    case Message::programName:
        return join({"program ", quoted(m, data, width(Message::programName))});
    case Message::trackName:
        return join({"track ", quoted(m, data, width(Message::trackName))});
    case Message::buttonText:
        return join({"button ", n, " ", quoted(m, data, width(Message::buttonText))});
    case Message::memoryName:
        return join({"memory name ", quoted(m, data, width(Message::memoryName))});
    case Message::channelKind:
        return join({"channel kind ", byteText(m, data), " (1: MIDI without instrument)"});
    case Message::currentBank:
        return join({"memory ", byteText(m, data)});
    case Message::jogStop:
        return join({"option JogStop ", byteText(m, data)});
    case Message::greeting:
        return "greeting";
    default: // the addresses that pass the filter but carry no message
        return {};
    }
}

std::string entry(const std::vector<uint8_t>& m, size_t at) {
    const size_t width = SysEx::kAssignmentWidth;
    std::string e;
    for (size_t i = at; i < at + width && i + 1 < m.size(); ++i)
        e.push_back(static_cast<char>(m[i]));
    // A complete entry shows its first character, a colon and the rest, so "30000001A" reads
    // "3:0000001A"; a cut-off entry shows "?".
    return e.size() == width ? join({e.substr(0, 1), ":", e.substr(1)}) : "?";
}

// The synthesizer's messages to the host.
std::string toHost(const std::vector<uint8_t>& m) {
    const SysEx::Entry* row = SysEx::find(SysEx::Direction::toHost, m[6], m[7]);
    if (!row)
        return {};
    std::string n = std::to_string(SysEx::numberIn(*row, m[6], m[7]));
    const size_t data = SysEx::kDataStart;
    switch (row->message) {
    case Message::soundName:
        return join({"sound ", quoted(m, data, width(Message::soundName))});
    case Message::assignmentTable: {
        std::string out = "assignments";
        for (int k = 0; k < SysEx::kKnobCount; ++k) {
            std::string e = entry(m, data + SysEx::kAssignmentWidth * static_cast<size_t>(k));
            // Entries whose first character is '2' are left out; that is the type VirtualSynth's
            // assignmentTable fills unset knobs with. Entries shown as "?" are still listed.
            if (e.empty() || e[0] != '2')
                out.append(join({" ", std::to_string(k), "=", e}));
        }
        return out;
    }
    case Message::knobAssignment:
        return join({"assign knob ", n, " ", entry(m, data)});
    case Message::knobTurned: {
        // The value byte must lie before the last byte, as with every other field.
        if (m.size() <= data + 1)
            return {};
        int v = m[data];
        // Values up to 64 are steps up, and larger values count down from 64: 3 shows "+3" and 66
        // shows "-2".
        std::string step = v <= 64 ? join({"+", std::to_string(v)}) : std::to_string(64 - v);
        return join({"knob ", n, " turned ", step});
    }
    case Message::remoteState:
        return join({"synthesizer state ", byteText(m, data)});
    case Message::deviceStarted:
        return "asks for the setup texts";
    case Message::functionButton:
        return join({"function button ", byteText(m, data)});
    case Message::bankButton:
        return join({"memory ", byteText(m, data), " chosen"});
    default: // the rows of the other direction
        return {};
    }
}

} // namespace

std::string decodeTraceLine(const std::string& line) {
    // Only lines beginning with "TX " or "RX " are decoded; the tag and device words are read past
    // and not used.
    if (line.rfind("TX ", 0) != 0 && line.rfind("RX ", 0) != 0)
        return {};
    std::istringstream in(line);
    std::string tag, device, word;
    in >> tag >> device;
    std::vector<uint8_t> m;
    while (in >> word) {
        unsigned v = 0;
        // Each word is read as up to two hex digits; one word that is not hex empties the whole
        // answer.
        if (std::sscanf(word.c_str(), "%2X", &v) != 1)
            return {};
        m.push_back(static_cast<uint8_t>(v));
    }
    // Bytes 2 (change or request) and 4 (the direction) tell the four headers apart.
    const uint8_t* toSynthHeader = SysEx::kHostChange;
    const uint8_t* toHostHeader = SysEx::kDeviceChange;
    if (m.size() < SysEx::kDataStart + 1)
        return {};
    // Byte 2 is left out here so that both changes and requests pass; byte 4 chooses the direction
    // below.
    for (size_t i : {0, 1, 3, 5})
        if (m[i] != toSynthHeader[i])
            return {};
    std::string text = m[4] == toSynthHeader[4]  ? toSynth(m)
                       : m[4] == toHostHeader[4] ? toHost(m)
                                                 : std::string();
    if (text.empty())
        return {};
    // A message whose byte 2 matches kHostRequest's is a request, and its text gets the "request:
    // " prefix.
    return join({m[2] == SysEx::kHostRequest[2] ? "request: " : "", text});
}

} // namespace HostSim
