// Steps of the remote devices: the devices themselves, their controls, the synthesizer on
// each device and its display, the host's MIDI ports and detection, the transport.

#include "extension/service/SysExVocabulary.h"
#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/StepKind.h"
#include "hostsim/scenario/Words.h"
#include "hostsim/synth/VirtualSynth.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace HostSim {

namespace {

// "<type>:<id>", the type 0 to 15.
bool toEntry(const std::string& s, std::pair<int, uint32_t>& out) {
    size_t colon = s.find(':');
    int32_t type = 0;
    // The type is parsed from the text before the colon, and only that text goes to toInt.
    // "3:0000ABCD" gives type 3, and toId reads the rest. A missing colon, or a type such as 16 or
    // -1, fails before the id is read.
    if (colon == std::string::npos || !toInt(s.substr(0, colon), type) || type < 0 || type > 15)
        return false;
    out.first = type;
    return toId(s.substr(colon + 1), out.second);
}

// The bytes of a synth step (words from the device name on): hex bytes, or one of the
// synthesizer's own messages by name. Empty text when they can be made, else why not.
std::string synthBytes(const std::vector<std::string>& w, std::vector<uint8_t>& out) {
    // w[0] is the step word and w[1] the device, so w[2] picks the kind. readSynth has already
    // sent sound and auto elsewhere. Any other word at w[2] is read below as the first hex byte.
    const std::string& kind = w[2];
    int32_t k = 0, n = 0;
    uint32_t id = 0;
    if (kind == "program") {
        if (w.size() != 4)
            return "synth <dev> program \"<name>\"";
        out = VirtualSynth::programName(w[3]);
        return {};
    }
    if (kind == "state") {
        if (w.size() != 4 || !toInt(w[3], n) || n < 0 || n > 127)
            return "synth <dev> state <0..127>";
        out = VirtualSynth::remoteState(static_cast<uint8_t>(n));
        return {};
    }
    if (kind == "assign") {
        // One knob beyond the last, so that the module's refusal of it stays tested.
        if (w.size() != 6 || !toInt(w[3], k) || k < 0 || k >= Ostrel::SysEx::kKnobAddressCount ||
            !toInt(w[4], n) || n < 0 || n > 15 || !toId(w[5], id))
            return "synth <dev> assign <knob 0..24> <type 0..15> <id, 8 hex digits>";
        out = VirtualSynth::assignment(k, n, id);
        return {};
    }
    if (kind == "table") {
        // There is one slot for each word after "table", and the entries are parsed before the
        // count is checked. A malformed word is therefore reported even in a table that is too
        // long. A bare "table" passes an empty list on.
        std::vector<std::pair<int, uint32_t>> all(w.size() - 3);
        for (size_t i = 3; i < w.size(); ++i)
            if (!toEntry(w[i], all[i - 3]))
                return "'" + w[i] + "' is not <type 0..15>:<id, 8 hex digits>";
        if (all.size() > static_cast<size_t>(Ostrel::SysEx::kKnobCount))
            return "an assignment table has 24 entries";
        out = VirtualSynth::assignmentTable(all);
        return {};
    }
    // out is cleared here because this path fills it by push_back. For example, "synth d F0 7F F7"
    // gives three bytes. The first word that toByte rejects stops the step, and the error quotes
    // that word.
    out.clear();
    for (size_t i = 2; i < w.size(); ++i) {
        uint8_t b = 0;
        if (!toByte(w[i], b))
            return "'" + w[i] + "' is not an upper-case hex byte";
        out.push_back(b);
    }
    return {};
}

std::string readDevice(const Step& s, ReadState&, StepAction& action) {
    using Call = std::string (Simulator::*)(const std::string&);
    // The verb is matched to a Simulator member once, while the scenario is read, so an unknown
    // verb fails before anything runs. The chosen member is then called with the device name from
    // w[2].
    const std::string& verb = s.words[1];
    Call call = verb == "add"          ? &Simulator::addDevice
                : verb == "activate"   ? &Simulator::activate
                : verb == "deactivate" ? &Simulator::deactivate
                : verb == "detach"     ? &Simulator::detach
                : verb == "release"    ? &Simulator::releaseDevice
                                       : nullptr;
    if (!call)
        return "unknown device action '" + verb + "'";
    action = [call, name = s.words[2]](ScenarioRunner& r) { return (r.sim().*call)(name); };
    return {};
}

// control <dev> <index> <value> and setvalue <dev> <index> <value>: the simulator's call with
// the device's name, the control's index and the value.
template <std::string (Simulator::*call)(const std::string&, int32_t, int32_t)>
std::string readControlStep(const Step& s, ReadState&, StepAction& action) {
    int32_t index = 0, value = 0;
    // Both numbers are checked at read time. The template argument picks control or setValue, so
    // this one reader serves both step kinds.
    if (!(toInt(s.words[2], index) && toInt(s.words[3], value)))
        return "index and value must be numbers";
    action = [name = s.words[1], index, value](ScenarioRunner& r) {
        return (r.sim().*call)(name, index, value);
    };
    return {};
}

// synth <dev> sound "<name>" [<type>:<id> ...] and synth <dev> auto on|off: the synthesizer's
// library and its answering of program names.
std::string readLibrary(const std::vector<std::string>& w, StepAction& action) {
    if (w[2] == "auto") {
        if (w.size() != 4 || (w[3] != "on" && w[3] != "off"))
            return "synth <dev> auto on|off";
        action = [name = w[1], on = w[3] == "on"](ScenarioRunner& r) {
            return r.sim().setAutoAnswer(name, on);
        };
        return {};
    }
    // w[3] is the sound name and each later word is one entry, so at most 28 words allow 24
    // entries; "synth d sound "S"" alone adds a sound with an empty table.
    if (w.size() < 4 || w.size() > 28)
        return "synth <dev> sound \"<name>\" [<type>:<id> ...] with up to 24 entries";
    std::vector<std::pair<int, uint32_t>> table(w.size() - 4);
    for (size_t i = 4; i < w.size(); ++i)
        if (!toEntry(w[i], table[i - 4]))
            return "'" + w[i] + "' is not <type 0..15>:<id, 8 hex digits>";
    // The table is captured by value, so the action does not depend on the step's words after
    // reading.
    action = [name = w[1], sound = w[3], table](ScenarioRunner& r) {
        return r.sim().addSound(name, sound, table);
    };
    return {};
}

std::string readSynth(const Step& s, ReadState&, StepAction& action) {
    const auto& w = s.words;
    // sound and auto change the synthesizer's library and its answering, not bytes it sends, so
    // they have their own parser.
    if (w[2] == "sound" || w[2] == "auto")
        return readLibrary(w, action);
    std::vector<uint8_t> bytes;
    if (std::string why = synthBytes(w, bytes); !why.empty())
        return why;
    action = [name = w[1], bytes](ScenarioRunner& r) { return r.sim().synth(name, bytes); };
    return {};
}

std::string readPanel(const Step& s, ReadState&, StepAction& action) {
    // A synthesizer as it starts has every field of the display.
    static const VirtualSynth fresh;
    std::string shown;
    if (!fresh.field(s.words[2], shown))
        return "the synthesizer has no display field " + s.words[2];
    action = [name = s.words[1], field = s.words[2], text = s.words[3]](ScenarioRunner& r) {
        return r.sim().panel(name, field, text);
    };
    return {};
}

std::string readShow(const Step& s, ReadState&, StepAction& action) {
    action = [name = s.words[1]](ScenarioRunner& r) {
        // What is on its way to the display arrives first.
        r.settle();
        std::string text;
        // An empty error means the device's display was described; the text goes to standard
        // output and the step succeeds.
        std::string e = r.sim().describePanel(name, text);
        if (e.empty())
            std::fputs(text.c_str(), stdout);
        return e;
    };
    return {};
}

std::string readPort(const Step& s, ReadState&, StepAction& action) {
    const std::string& direction = s.words[2];
    if (s.words[1] != "add" || (direction != "first" && direction != "second"))
        return "port takes add first|second \"<name>\"";
    // first is true only for the word "first"; the check above has already refused any word other
    // than first or second.
    action = [name = s.words[3], first = direction == "first"](ScenarioRunner& r) {
        return r.sim().addPort(name, first);
    };
    return {};
}

std::string readDetect(const Step&, ReadState&, StepAction& action) {
    action = [](ScenarioRunner& r) { return r.sim().detect(); };
    return {};
}

std::string readTransport(const Step& s, ReadState&, StepAction& action) {
    const std::string& state = s.words[1];
    if (state != "running" && state != "stopped")
        return "transport takes running or stopped";
    // This step is a check, not a change. When the state differs it names the actual one:
    // expecting running while stopped reports "the transport is stopped".
    action = [running = state == "running"](ScenarioRunner& r) {
        if (r.sim().context().transport().running() == running)
            return std::string();
        return std::string(running ? "the transport is stopped" : "the transport is running");
    };
    return {};
}

std::string readPosition(const Step& s, ReadState&, StepAction& action) {
    double value = 0;
    const std::string& op = s.words[1];
    if ((op != "=" && op != "<" && op != ">") || !toNumber(s.words[2], value))
        return "position takes =, < or > and a number";
    // Only the operator's one character is captured. '=' accepts a difference below 1e-6, while <
    // and > are strict.
    action = [op = op[0], value](ScenarioRunner& r) {
        double p = r.sim().context().transport().position();
        // Positions are sums of whole steps and clock units, so a small tolerance is enough.
        bool ok = op == '=' ? std::fabs(p - value) < 1e-6 : op == '<' ? p < value : p > value;
        if (ok)
            return std::string();
        char text[96];
        // For example, at position 1.5 the step "position < 1" prints "the position is 1.500, not
        // < 1"; 96 bytes hold the fixed text with both numbers.
        std::snprintf(text, sizeof text, "the position is %.3f, not %c %g", p, op, value);
        return std::string(text);
    };
    return {};
}

} // namespace

const std::vector<StepKind>& deviceSteps() {
    // The two numbers after each usage text match the word counts it lists, counting the step
    // word. For example, "show <dev>" is 2 and 2, "device" is 3 and 3 for the w[2] that readDevice
    // reads, and "synth" is at least 3.
    static const std::vector<StepKind> table = {
        {"device", "device add|activate|deactivate|detach|release <dev>", 3, 3, readDevice},
        {"control", "control <dev> <index> <value>", 4, 4, readControlStep<&Simulator::control>},
        {"setvalue", "setvalue <dev> <index> <value>", 4, 4, readControlStep<&Simulator::setValue>},
        {"synth",
         "synth <dev> <hex bytes>|program \"<name>\"|assign <knob> <type> <id>|table "
         "<type>:<id> …|state <n>|sound \"<name>\" [<type>:<id> …]|auto on|off",
         3, 1000, readSynth},
        {"panel", "panel <dev> <field> \"<text>\"", 4, 4, readPanel},
        {"show", "show <dev>", 2, 2, readShow},
        {"port", "port add first|second \"<name>\"", 4, 4, readPort},
        {"detect", "detect", 1, 1, readDetect},
        {"transport", "transport running|stopped", 2, 2, readTransport},
        {"position", "position =|<|> <number>", 3, 3, readPosition},
    };
    return table;
}

} // namespace HostSim
