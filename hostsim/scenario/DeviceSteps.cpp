// Steps of the remote devices: the devices themselves, their controls, the synthesizer on
// each device and its display, the host's MIDI ports and detection, the transport.

#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/StepKind.h"
#include "hostsim/scenario/Words.h"
#include "hostsim/synth/VirtualSynth.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace HostSim {

namespace {

std::string none(const Step&) {
    return {};
}

// "<type>:<id>", the type 0 to 15.
bool toEntry(const std::string& s, std::pair<int, uint32_t>& out) {
    size_t colon = s.find(':');
    int32_t type = 0;
    if (colon == std::string::npos || !toInt(s.substr(0, colon), type) || type < 0 || type > 15)
        return false;
    out.first = type;
    return toId(s.substr(colon + 1), out.second);
}

// The bytes of a synth step (words from the device name on): hex bytes, or one of the
// synthesizer's own messages by name. Empty text when they can be made, else why not.
std::string synthBytes(const std::vector<std::string>& w, std::vector<uint8_t>& out) {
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
        if (w.size() != 6 || !toInt(w[3], k) || k < 0 || k > 24 || !toInt(w[4], n) || n < 0 ||
            n > 15 || !toId(w[5], id))
            return "synth <dev> assign <knob 0..24> <type 0..15> <id, 8 hex digits>";
        out = VirtualSynth::assignment(k, n, id);
        return {};
    }
    if (kind == "table") {
        std::vector<std::pair<int, uint32_t>> all(w.size() - 3);
        for (size_t i = 3; i < w.size(); ++i)
            if (!toEntry(w[i], all[i - 3]))
                return "'" + w[i] + "' is not <type 0..15>:<id, 8 hex digits>";
        if (all.size() > 24)
            return "an assignment table has 24 entries";
        out = VirtualSynth::assignmentTable(all);
        return {};
    }
    out.clear();
    for (size_t i = 2; i < w.size(); ++i) {
        uint8_t b = 0;
        if (!toByte(w[i], b))
            return "'" + w[i] + "' is not an upper-case hex byte";
        out.push_back(b);
    }
    return {};
}

std::string checkDevice(const Step& s) {
    const std::string& v = s.words[1];
    if (v == "add" || v == "activate" || v == "deactivate" || v == "detach" || v == "release")
        return {};
    return "unknown device action '" + v + "'";
}

std::string runDevice(ScenarioRunner& r, const Step& s) {
    const auto& w = s.words;
    Simulator& sim = r.sim();
    if (w[1] == "add")
        return sim.addDevice(w[2]);
    if (w[1] == "activate")
        return sim.activate(w[2]);
    if (w[1] == "deactivate")
        return sim.deactivate(w[2]);
    if (w[1] == "detach")
        return sim.detach(w[2]);
    return sim.releaseDevice(w[2]);
}

std::string checkControl(const Step& s) {
    int32_t n;
    if (!(toInt(s.words[2], n) && toInt(s.words[3], n)))
        return "index and value must be numbers";
    return {};
}

std::string runControl(ScenarioRunner& r, const Step& s) {
    int32_t index = 0, value = 0;
    toInt(s.words[2], index);
    toInt(s.words[3], value);
    return s.words[0] == "control" ? r.sim().control(s.words[1], index, value)
                                   : r.sim().setValue(s.words[1], index, value);
}

// synth <dev> sound "<name>" [<type>:<id> ...] and synth <dev> auto on|off: the synthesizer's
// library and its answering of program names; empty text when the words are one of them.
std::string librarySteps(const std::vector<std::string>& w,
                         std::vector<std::pair<int, uint32_t>>& table) {
    if (w[2] == "auto")
        return w.size() == 4 && (w[3] == "on" || w[3] == "off") ? "" : "synth <dev> auto on|off";
    if (w.size() < 4 || w.size() > 28)
        return "synth <dev> sound \"<name>\" [<type>:<id> ...] with up to 24 entries";
    table.assign(w.size() - 4, {});
    for (size_t i = 4; i < w.size(); ++i)
        if (!toEntry(w[i], table[i - 4]))
            return "'" + w[i] + "' is not <type 0..15>:<id, 8 hex digits>";
    return {};
}

bool isLibraryStep(const Step& s) {
    return s.words.size() >= 3 && (s.words[2] == "sound" || s.words[2] == "auto");
}

std::string checkSynth(const Step& s) {
    std::vector<uint8_t> bytes;
    std::vector<std::pair<int, uint32_t>> table;
    return isLibraryStep(s) ? librarySteps(s.words, table) : synthBytes(s.words, bytes);
}

std::string runSynth(ScenarioRunner& r, const Step& s) {
    if (isLibraryStep(s)) {
        std::vector<std::pair<int, uint32_t>> table;
        librarySteps(s.words, table);
        if (s.words[2] == "auto")
            return r.sim().setAutoAnswer(s.words[1], s.words[3] == "on");
        return r.sim().addSound(s.words[1], s.words[3], table);
    }
    std::vector<uint8_t> bytes;
    synthBytes(s.words, bytes);
    return r.sim().synth(s.words[1], bytes);
}

std::string checkPort(const Step& s) {
    if (!(s.words[1] == "add" && (s.words[2] == "first" || s.words[2] == "second")))
        return "port takes add first|second \"<name>\"";
    return {};
}

std::string checkTransport(const Step& s) {
    if (s.words[1] != "running" && s.words[1] != "stopped")
        return "transport takes running or stopped";
    return {};
}

std::string runTransport(ScenarioRunner& r, const Step& s) {
    bool running = s.words[1] == "running";
    if (r.sim().context().transport().running() == running)
        return {};
    return running ? "the transport is stopped" : "the transport is running";
}

std::string checkPosition(const Step& s) {
    double v;
    const std::string& op = s.words[1];
    if ((op != "=" && op != "<" && op != ">") || !toNumber(s.words[2], v))
        return "position takes =, < or > and a number";
    return {};
}

std::string runPosition(ScenarioRunner& r, const Step& s) {
    double value = 0;
    toNumber(s.words[2], value);
    char op = s.words[1][0];
    double p = r.sim().context().transport().position();
    // Positions are sums of whole steps and clock units, so a small tolerance is enough.
    bool ok = op == '=' ? std::fabs(p - value) < 1e-6 : op == '<' ? p < value : p > value;
    if (ok)
        return {};
    char text[96];
    std::snprintf(text, sizeof text, "the position is %.3f, not %c %g", p, op, value);
    return text;
}

} // namespace

const std::vector<StepKind>& deviceSteps() {
    static const std::vector<StepKind> table = {
        {"device", 3, 3, checkDevice, runDevice},
        {"control", 4, 4, checkControl, runControl},
        {"setvalue", 4, 4, checkControl, runControl},
        {"synth", 3, 1000, checkSynth, runSynth},
        {"panel", 4, 4, none,
         [](ScenarioRunner& r, const Step& s) {
             return r.sim().panel(s.words[1], s.words[2], s.words[3]);
         }},
        {"show", 2, 2, none,
         [](ScenarioRunner& r, const Step& s) {
             // What is on its way to the display arrives first.
             r.settle();
             std::string text;
             std::string e = r.sim().describePanel(s.words[1], text);
             if (e.empty())
                 std::fputs(text.c_str(), stdout);
             return e;
         }},
        {"port", 4, 4, checkPort,
         [](ScenarioRunner& r, const Step& s) {
             return r.sim().addPort(s.words[3], s.words[2] == "first");
         }},
        {"detect", 1, 1, none, [](ScenarioRunner& r, const Step&) { return r.sim().detect(); }},
        {"transport", 2, 2, checkTransport, runTransport},
        {"position", 3, 3, checkPosition, runPosition},
    };
    return table;
}

} // namespace HostSim
