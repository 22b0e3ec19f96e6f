// Steps of the host itself: its product and services, loading the module, projects, time,
// and the trace checks.

#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/StepKind.h"
#include "hostsim/scenario/Words.h"

namespace HostSim {

namespace {

std::string none(const Step&) {
    return {};
}

std::string checkHost(const Step& s) {
    const auto& w = s.words;
    int32_t n;
    if (w[1] == "product" && w.size() == 7 && w[3] == "version" && w[5] == "build")
        return {};
    if (w[1] == "withhold" && w.size() == 3 && toInt(w[2], n))
        return {};
    if (w[1] == "service" && w.size() == 4 && w[3] == "off") {
        if (!HostContext::isServiceName(w[2]))
            return "unknown host service '" + w[2] + "'";
        return {};
    }
    if (w[1] == "runstate" && w.size() == 3 && (w[2] == "0" || w[2] == "1"))
        return {};
    return "unknown host setting";
}

std::string runHost(ScenarioRunner& r, const Step& s) {
    const auto& w = s.words;
    Simulator& sim = r.sim();
    if (w[1] == "service") {
        sim.context().switchOff(w[2]);
        return {};
    }
    if (w[1] == "runstate") {
        sim.context().runState().setAllows(w[2] == "1");
        return {};
    }
    if (sim.module().isLoaded())
        return "host settings come before load";
    int32_t a = 0;
    if (w[1] == "product")
        sim.context().setProduct(w[2], w[4], w[6]);
    else if (toInt(w[2], a))
        sim.context().setWithhold(a);
    return {};
}

std::string checkProject(const Step& s) {
    const auto& w = s.words;
    int32_t n;
    if (w[1] == "new" && w.size() == 3)
        return {};
    if (w[1] == "notify" && w.size() == 4 && toInt(w[2], n) && n >= 1 && n <= 5)
        return {};
    return "project takes new \"<name>\" or notify <1..5> \"<name>\"";
}

std::string runProject(ScenarioRunner& r, const Step& s) {
    const auto& w = s.words;
    if (w[1] == "new")
        return r.sim().newProject(w[2]);
    int32_t n = 0;
    toInt(w[2], n);
    return r.sim().notifyProject(n, w[3]);
}

std::string checkIdle(const Step& s) {
    int32_t n;
    if (s.words.size() == 2 && !(toInt(s.words[1], n) && n >= 0))
        return "idle takes a count";
    return {};
}

std::string runIdle(ScenarioRunner& r, const Step& s) {
    int32_t n = 1;
    if (s.words.size() == 2)
        toInt(s.words[1], n);
    for (int32_t i = 0; i < n; ++i)
        r.sim().idlePass();
    return {};
}

std::string checkClock(const Step& s) {
    const std::string& w = s.words[1];
    int32_t n;
    if (!(w.size() > 1 && w[0] == '+' && toInt(w.substr(1), n) && n >= 0))
        return "clock takes +<n>";
    return {};
}

std::string runClock(ScenarioRunner& r, const Step& s) {
    int32_t n = 0;
    toInt(s.words[1].substr(1), n);
    r.sim().advanceClock(n);
    return {};
}

} // namespace

const std::vector<StepKind>& hostSteps() {
    static const std::vector<StepKind> table = {
        {"host", 3, 7, checkHost, runHost},
        {"load", 1, 1, none,
         [](ScenarioRunner& r, const Step&) { return r.sim().load(r.modulePath()); }},
        {"unload", 1, 1, none, [](ScenarioRunner& r, const Step&) { return r.sim().unload(); }},
        {"project", 3, 4, checkProject, runProject},
        {"idle", 1, 2, checkIdle, runIdle},
        {"clock", 2, 2, checkClock, runClock},
        {"settle", 1, 1, none,
         [](ScenarioRunner& r, const Step&) {
             r.settle();
             return std::string();
         }},
        {"expect", 2, 1000, none,
         [](ScenarioRunner& r, const Step& s) { return r.expect(s.rest); }},
        {"expect-none", 2, 1000, none,
         [](ScenarioRunner& r, const Step& s) { return r.expectNone(s.rest); }},
    };
    return table;
}

} // namespace HostSim
