#include "hostsim/scenario/ScenarioRunner.h"

#include "hostsim/browser/BrowserSession.h"
#include "hostsim/scenario/StepKind.h"

#include <chrono>

namespace HostSim {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kQuiet{50};
constexpr milliseconds kSettleLimit{2000};
// An expected line normally appears within milliseconds; the generous limit only keeps a
// loaded machine (Wine, sanitizers, parallel tests) from failing a correct run.
constexpr milliseconds kExpectLimit{10000};
constexpr milliseconds kPoll{5};

const StepKind* kindOf(const Step& s) {
    return s.kind ? s.kind : findStepKind(s.words);
}

} // namespace

bool ScenarioRunner::check(const Scenario& scenario, std::string& error) const {
    for (const Step& s : scenario.steps) {
        const StepKind* k = kindOf(s);
        std::string why = k ? k->check(s) : "unknown step";
        if (!why.empty()) {
            error = "line " + std::to_string(s.line) + ": " + why;
            return false;
        }
    }
    return true;
}

bool ScenarioRunner::run(const Scenario& scenario, std::string& error) {
    if (browser_)
        browser_->publish(sim_);
    for (const Step& s : scenario.steps) {
        const StepKind* k = kindOf(s);
        std::string why = k ? k->run(*this, s) : "unknown step";
        if (browser_)
            browser_->publish(sim_);
        if (!why.empty()) {
            error = "line " + std::to_string(s.line) + ": " + why;
            return false;
        }
    }
    return true;
}

void ScenarioRunner::settle() {
    Trace& t = sim_.trace();
    auto start = Clock::now();
    for (;;) {
        sim_.idlePass();
        auto now = Clock::now();
        if (now - t.lastChange() >= kQuiet || now - start >= kSettleLimit)
            return;
        t.waitForMore(t.size(), kPoll);
    }
}

std::string ScenarioRunner::expect(const std::string& line) {
    Trace& t = sim_.trace();
    auto start = Clock::now();
    for (;;) {
        size_t n = t.size();
        for (size_t i = expectFrom_; i < n; ++i)
            if (t.line(i) == line) {
                expectFrom_ = i + 1;
                return {};
            }
        if (Clock::now() - start >= kExpectLimit)
            return "expected trace line did not appear: " + line;
        sim_.idlePass();
        t.waitForMore(n, kPoll);
    }
}

std::string ScenarioRunner::expectNone(const std::string& prefix) {
    settle();
    Trace& t = sim_.trace();
    for (size_t i = expectFrom_; i < t.size(); ++i)
        if (t.line(i).rfind(prefix, 0) == 0)
            return "unexpected trace line: " + t.line(i);
    return {};
}

} // namespace HostSim
