// Steps of the host itself: its product and services, loading the module, projects, time,
// and the trace checks.

#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/StepKind.h"
#include "hostsim/scenario/Words.h"

namespace HostSim {

namespace {

// This is the shared refusal for the product and withhold steps when they come after a load step
// in the scenario text.
const char* const kBeforeLoad = "host settings come before load";

std::string readProduct(const Step& s, ReadState& state, StepAction& action) {
    const auto& w = s.words;
    if (w[3] != "version" || w[5] != "build")
        return "host product \"<name>\" version \"<text>\" build \"<text>\"";
    // state.loaded follows load and unload as the scenario is read, so the order is checked before
    // anything runs. w[3] and w[5] are fixed keywords, and the quoted values sit at w[2], w[4] and
    // w[6].
    if (state.loaded)
        return kBeforeLoad;
    action = [name = w[2], version = w[4], build = w[6]](ScenarioRunner& r) {
        r.sim().context().setProduct(name, version, build);
        return std::string();
    };
    return {};
}

std::string readWithhold(const Step& s, ReadState& state, StepAction& action) {
    int32_t n = 0;
    // The number is only checked to be an integer; its meaning is left to setWithhold.
    if (!toInt(s.words[2], n))
        return "host withhold takes a number";
    if (state.loaded)
        return kBeforeLoad;
    action = [n](ScenarioRunner& r) {
        r.sim().context().setWithhold(n);
        return std::string();
    };
    return {};
}

std::string readService(const Step& s, ReadState&, StepAction& action) {
    const std::string& name = s.words[2];
    if (s.words[3] != "off")
        return "host service <name> off";
    // Service names are checked against the host's list at read time; the service is switched off
    // only when the step runs.
    if (!HostContext::isServiceName(name))
        return "unknown host service '" + name + "'";
    action = [name](ScenarioRunner& r) {
        r.sim().context().switchOff(name);
        return std::string();
    };
    return {};
}

std::string readRunState(const Step& s, ReadState&, StepAction& action) {
    const std::string& v = s.words[2];
    if (v != "0" && v != "1")
        return "host runstate takes 0 or 1";
    // The value is kept as a bool: "1" allows and "0" does not.
    action = [allows = v == "1"](ScenarioRunner& r) {
        r.sim().context().runState().setAllows(allows);
        return std::string();
    };
    return {};
}

std::string readLoad(const Step&, ReadState& state, StepAction& action) {
    // The flag is set while reading, not when the load runs, so later product and withhold steps
    // are refused even if the load itself fails.
    state.loaded = true;
    action = [](ScenarioRunner& r) { return r.sim().load(r.modulePath()); };
    return {};
}

std::string readUnload(const Step&, ReadState& state, StepAction& action) {
    // An unload lets host settings be given again before the next load.
    state.loaded = false;
    action = [](ScenarioRunner& r) { return r.sim().unload(); };
    return {};
}

std::string readNewProject(const Step& s, ReadState&, StepAction& action) {
    action = [name = s.words[2]](ScenarioRunner& r) { return r.sim().newProject(name); };
    return {};
}

std::string readNotify(const Step& s, ReadState&, StepAction& action) {
    int32_t n = 0;
    // Any number outside 1 to 5 is refused here, before the project name is used.
    if (!(toInt(s.words[2], n) && n >= 1 && n <= 5))
        return "project notify takes <1..5> \"<name>\"";
    action = [n, name = s.words[3]](ScenarioRunner& r) { return r.sim().notifyProject(n, name); };
    return {};
}

std::string readIdle(const Step& s, ReadState&, StepAction& action) {
    int32_t n = 1;
    // Without a count, one pass runs. "idle 0" is accepted and runs no pass, and a negative count
    // is refused.
    if (s.words.size() == 2 && !(toInt(s.words[1], n) && n >= 0))
        return "idle takes a count";
    action = [n](ScenarioRunner& r) {
        for (int32_t i = 0; i < n; ++i)
            r.sim().idlePass();
        return std::string();
    };
    return {};
}

std::string readClock(const Step& s, ReadState&, StepAction& action) {
    const std::string& w = s.words[1];
    int32_t n = 0;
    // "+250" gives n = 250. A bare "+", a plain "250" or "+-1" is refused.
    if (!(w.size() > 1 && w[0] == '+' && toInt(w.substr(1), n) && n >= 0))
        return "clock takes +<n>";
    action = [n](ScenarioRunner& r) {
        r.sim().advanceClock(n);
        return std::string();
    };
    return {};
}

std::string readSettle(const Step&, ReadState&, StepAction& action) {
    action = [](ScenarioRunner& r) {
        r.settle();
        return std::string();
    };
    return {};
}

std::string readExpect(const Step& s, ReadState&, StepAction& action) {
    // The step's remaining text is kept as one line and matched only when the step runs.
    action = [line = s.rest](ScenarioRunner& r) { return r.expect(line); };
    return {};
}

// "<prefix> until <trace line>", split at the first word until outside double quotes; false
// when there is none.
bool splitUntil(const std::string& rest, std::string& prefix, std::string& line) {
    const std::string until = " until ";
    // The quoted flag flips at each double quote, so " until " inside a quoted text is skipped.
    // For example, a "x until y" until b gives the prefix a "x until y" and the line b.
    bool quoted = false;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && rest.compare(i, until.size(), until) == 0) {
            // Spaces before the match are trimmed from the prefix, and spaces after the keyword
            // are trimmed from the line.
            prefix = rest.substr(0, rest.find_last_not_of(' ', i) + 1);
            line = rest.substr(rest.find_first_not_of(' ', i + until.size()));
            return true;
        }
    }
    return false;
}

std::string readExpectNone(const Step& s, ReadState&, StepAction& action) {
    std::string prefix, line;
    // until needs a prefix before it and a line after it.
    if ((s.words[1] == "until" && !s.quoted[1]) || (s.words.back() == "until" && !s.quoted.back()))
        return "expect-none <prefix> [until <trace line>]";
    if (!splitUntil(s.rest, prefix, line)) {
        // With no unquoted until, the whole remaining text is the prefix.
        action = [prefix = s.rest](ScenarioRunner& r) { return r.expectNone(prefix); };
        return {};
    }
    action = [prefix, line](ScenarioRunner& r) { return r.expectNoneUntil(prefix, line); };
    return {};
}

} // namespace

const std::vector<StepKind>& hostSteps() {
    // Two-word names such as "host product" are step kinds of their own. Their counts include both
    // words, so "host withhold <n>" takes 3 and readWithhold reads w[2].
    static const std::vector<StepKind> table = {
        {"host product", "host product \"<name>\" version \"<text>\" build \"<text>\"", 7, 7,
         readProduct},
        {"host withhold", "host withhold <n>", 3, 3, readWithhold},
        {"host service", "host service <name> off", 4, 4, readService},
        {"host runstate", "host runstate <0|1>", 3, 3, readRunState},
        {"load", "load", 1, 1, readLoad},
        {"unload", "unload", 1, 1, readUnload},
        {"project new", "project new \"<name>\"", 3, 3, readNewProject},
        {"project notify", "project notify <1..5> \"<name>\"", 4, 4, readNotify},
        {"idle", "idle [<n>]", 1, 2, readIdle},
        {"clock", "clock +<n>", 2, 2, readClock},
        {"settle", "settle", 1, 1, readSettle},
        {"expect", "expect <trace line>", 2, 1000, readExpect},
        {"expect-none", "expect-none <prefix> [until <trace line>]", 2, 1000, readExpectNone},
    };
    return table;
}

} // namespace HostSim
