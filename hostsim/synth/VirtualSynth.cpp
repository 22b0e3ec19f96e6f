/*
 * Plays the synthesizer for the simulator: receive turns host-to-device SysEx into display fields,
 * lamp records control values, and field and describe read them back, all under one mutex. With
 * auto answer on, a program name runs answerProgram, which queues device-to-host messages for
 * takeAnswers to hand out. The static builders make each message from begin's header, space-padded
 * text at the vocabulary's widths, and an end byte.
 */
#include "hostsim/synth/VirtualSynth.h"

#include "extension/service/SysExVocabulary.h"
#include "hostsim/host/Trace.h"
#include "hostsim/scenario/Words.h"

#include <cstdio>
#include <utility>

namespace HostSim {

namespace {

using Ostrel::SysEx::Message;
namespace SysEx = Ostrel::SysEx;

// Makes the first kDataStart bytes, the header and the address carrying number n, for the builders
// to append data to.
std::vector<uint8_t> begin(Message message, int32_t n = 0) {
    std::vector<uint8_t> m(SysEx::kDataStart);
    SysEx::begin(m.data(), message, n);
    return m;
}

// Pads with spaces or cuts to exactly width bytes, so a message's length does not depend on its
// text.
void text(std::vector<uint8_t>& m, const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i)
        m.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : ' ');
}

size_t width(Message message) {
    return SysEx::entry(message).width;
}

std::string entry(int type, uint32_t id) {
    char b[16];
    // One hex digit of type followed by eight of id: type 3 with id 26 gives "30000001A".
    std::snprintf(b, sizeof b, "%X%08X", static_cast<unsigned>(type & 0xF), id);
    return b;
}

} // namespace

VirtualSynth::VirtualSynth() {
    // Every field exists from the start, so field answers false only for names outside this set,
    // and describe's at calls find every name they ask for.
    fields_["track"] = "";
    fields_["memory"] = "";
    fields_["kind"] = "";
    fields_["program"] = "";
    for (int k = 0; k < 24; ++k) {
        fields_["knob" + std::to_string(k) + ".name"] = "";
        fields_["knob" + std::to_string(k) + ".value"] = "";
    }
    for (int j = 0; j < 6; ++j)
        fields_["button" + std::to_string(j)] = "";
}

void VirtualSynth::receive(const uint8_t* m, size_t n) {
    if (n < SysEx::kDataStart + 1)
        return;
    // Only messages whose first kHeaderSize bytes match the host's change header are taken;
    // anything else is ignored.
    for (size_t i = 0; i < SysEx::kHeaderSize; ++i)
        if (m[i] != SysEx::kHostChange[i])
            return;
    const SysEx::Entry* row = SysEx::find(SysEx::Direction::toSynth, m[6], m[7]);
    if (!row)
        return;
    int32_t number = SysEx::numberIn(*row, m[6], m[7]);
    // Reads at most the row's width from the data start, stopping before the last byte; padding
    // spaces are kept.
    auto chars = [&]() {
        std::string s;
        for (size_t i = SysEx::kDataStart; i < SysEx::kDataStart + row->width && i + 1 < n; ++i)
            s.push_back(static_cast<char>(m[i]));
        return s;
    };
    std::lock_guard lock(mutex_);
    switch (row->message) {
    case Message::knobName:
    case Message::knobValue:
        // Knob 24 passes the device's filter, but the display has no such knob.
        if (number < SysEx::kKnobCount)
            fields_["knob" + std::to_string(number) +
                    (row->message == Message::knobName ? ".name" : ".value")] = chars();
        break;
    case Message::programName:
        fields_["program"] = chars();
        // This runs with mutex_ held, so answerProgram reads sounds_ and fills answers_ without
        // taking the lock again.
        if (autoAnswer_)
            answerProgram(chars());
        break;
    case Message::trackName:
        fields_["track"] = chars();
        break;
    case Message::buttonText:
        fields_["button" + std::to_string(number)] = chars();
        break;
    case Message::memoryName:
        fields_["memory"] = chars();
        break;
    case Message::channelKind:
        // Stored as the decimal value of the first data byte.
        fields_["kind"] = std::to_string(m[SysEx::kDataStart]);
        break;
    default: // the greeting, and what never reaches the synthesizer
        break;
    }
}

void VirtualSynth::lamp(int32_t index, int32_t value) {
    std::lock_guard lock(mutex_);
    lamps_[index] = value;
}

bool VirtualSynth::field(const std::string& name, std::string& out) const {
    std::lock_guard lock(mutex_);
    int32_t index = 0;
    // "lamp" followed by a non-negative number is a lamp, which answers empty if no value was set.
    // A name like "lampX" falls through to the field lookup and answers false.
    if (name.rfind("lamp", 0) == 0 && toInt(name.substr(4), index) && index >= 0) {
        auto lamp = lamps_.find(index);
        out = lamp == lamps_.end() ? "" : std::to_string(lamp->second);
        return true;
    }
    auto it = fields_.find(name);
    if (it == fields_.end())
        return false;
    out = it->second;
    return true;
}

std::string VirtualSynth::describe() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> order = {"track", "program", "kind", "memory"};
    for (int k = 0; k < 24; ++k) {
        order.push_back("knob" + std::to_string(k) + ".name");
        order.push_back("knob" + std::to_string(k) + ".value");
    }
    for (int j = 0; j < 6; ++j)
        order.push_back("button" + std::to_string(j));
    std::string out;
    for (const std::string& name : order)
        out += name + ": " + traceQuoted(fields_.at(name)) + "\n";
    // Only lamps that were set are listed, after the fields, in ascending index as the map keeps
    // them.
    for (const auto& l : lamps_)
        out += "lamp" + std::to_string(l.first) + ": " + std::to_string(l.second) + "\n";
    return out;
}

void VirtualSynth::addSound(const std::string& name,
                            const std::vector<std::pair<int, uint32_t>>& table) {
    std::lock_guard lock(mutex_);
    sounds_.push_back({name, table});
}

void VirtualSynth::setAutoAnswer(bool on) {
    std::lock_guard lock(mutex_);
    autoAnswer_ = on;
}

std::vector<std::vector<uint8_t>> VirtualSynth::takeAnswers() {
    std::lock_guard lock(mutex_);
    // Taking the queue and leaving it empty happen under the same lock that answerProgram's pushes
    // run under.
    return std::exchange(answers_, {});
}

void VirtualSynth::answerProgram(const std::string& received) {
    // Trailing padding is cut before the prefix match, so a name of only spaces becomes empty and
    // matches the first sound. With no match, or an empty library, only a "Generic" name is
    // queued, with no table.
    std::string wanted = received.substr(0, received.find_last_not_of(' ') + 1);
    for (const Sound& sound : sounds_)
        if (sound.name.compare(0, wanted.size(), wanted) == 0) {
            answers_.push_back(programName(sound.name));
            answers_.push_back(assignmentTable(sound.table));
            return;
        }
    answers_.push_back(programName("Generic"));
}

std::vector<uint8_t> VirtualSynth::programName(const std::string& name) {
    auto m = begin(Message::soundName);
    text(m, name, width(Message::soundName));
    m.push_back(SysEx::kEnd);
    return m;
}

std::vector<uint8_t> VirtualSynth::assignment(int k, int type, uint32_t id) {
    auto m = begin(Message::knobAssignment, k);
    text(m, entry(type, id), width(Message::knobAssignment));
    m.push_back(SysEx::kEnd);
    return m;
}

std::vector<uint8_t>
VirtualSynth::assignmentTable(const std::vector<std::pair<int, uint32_t>>& all) {
    auto m = begin(Message::assignmentTable);
    for (size_t k = 0; k < SysEx::kKnobCount; ++k)
        text(m, k < all.size() ? entry(all[k].first, all[k].second) : entry(2, 0),
             width(Message::assignmentTable));
    m.push_back(SysEx::kEnd);
    return m;
}

std::vector<uint8_t> VirtualSynth::remoteState(uint8_t value) {
    auto m = begin(Message::remoteState);
    m.push_back(value);
    m.push_back(SysEx::kEnd);
    return m;
}

} // namespace HostSim
