/*
 * Executes read steps against the simulator and carries out the trace checks that their actions
 * call. The checks share a cursor, expectFrom_, which moves past each matched line so later
 * expects look only further on. Consecutive expectNoneUntil steps share a start point through
 * untilStep_ and untilFrom_, and this depends on step_ being counted before each action runs.
 * Waiting is done by idle passes on the simulator, measured against wall-clock limits.
 */
#include "hostsim/scenario/ScenarioRunner.h"

#include "hostsim/browser/BrowserSession.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace HostSim {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The quiet span that ends settle and its overall cap; kPoll bounds each wait on the trace between
// passes.
constexpr milliseconds kQuiet{50};
constexpr milliseconds kSettleLimit{2000};
// An expected line normally appears within milliseconds; the generous limit only keeps a
// loaded machine (Wine, sanitizers, parallel tests) from failing a correct run.
constexpr milliseconds kExpectLimit{10000};
constexpr milliseconds kPoll{5};

} // namespace

bool ScenarioRunner::run(const Scenario& scenario, std::string& error) {
    if (browser_)
        browser_->publish(sim_);
    for (const Step& s : scenario.steps) {
        // Counted before the action, so the checks inside it see their own step number.
        ++step_;
        std::string why = s.action(*this);
        // Also published after a failing step, so the page shows the state that failed.
        if (browser_)
            browser_->publish(sim_);
        if (!why.empty()) {
            error = "line " + std::to_string(s.line) + ": " + why;
            return false;
        }
    }
    return true;
}

std::vector<std::string> ScenarioRunner::linesSinceExpect() const {
    std::vector<std::string> all = sim_.trace().lines();
    // Clamped so that a cursor past the end gives an empty list, not an invalid range.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(lookedFrom(), all.size())),
            all.end()};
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

bool ScenarioRunner::await(const std::string& line, size_t from, size_t& at) {
    Trace& t = sim_.trace();
    auto start = Clock::now();
    for (;;) {
        size_t n = t.size();
        for (; from < n; ++from)
            if (t.line(from) == line) {
                at = from;
                return true;
            }
        // The limit is tested only after a scan, so a line that is already present is found
        // however long the wait took; from keeps its place, so no line is scanned twice.
        if (Clock::now() - start >= kExpectLimit)
            return false;
        sim_.idlePass();
        t.waitForMore(n, kPoll);
    }
}

std::string ScenarioRunner::firstWith(const std::string& prefix, size_t from, size_t to) const {
    const Trace& t = sim_.trace();
    for (size_t i = from; i < to; ++i)
        if (std::string l = t.line(i); l.rfind(prefix, 0) == 0)
            return "unexpected trace line: " + l;
    return {};
}

std::string ScenarioRunner::expect(const std::string& line) {
    size_t at = 0;
    if (!await(line, expectFrom_, at))
        return "expected trace line did not appear: " + line;
    // Moved past the match so the same line cannot satisfy two expects; a failed expect leaves the
    // cursor where it was.
    expectFrom_ = at + 1;
    return {};
}

std::string ScenarioRunner::expectNone(const std::string& prefix) {
    // Settling first lets lines from work still in progress be checked.
    settle();
    return firstWith(prefix, expectFrom_, sim_.trace().size());
}

std::string ScenarioRunner::expectNoneUntil(const std::string& prefix, const std::string& line) {
    const size_t from = lookedFrom();
    size_t at = 0;
    if (!await(line, from, at))
        return "expected trace line did not appear: " + line;
    std::string why = firstWith(prefix, from, at);
    if (why.empty()) {
        untilFrom_ = from;
        untilStep_ = step_;
        // max keeps the cursor from moving back: if two checks from start 10 match at 20 and then
        // at 15, expect goes on from 21.
        expectFrom_ = std::max(expectFrom_, at + 1);
    }
    return why;
}

size_t ScenarioRunner::lookedFrom() const {
    // Checks until a line right after each other look from the same line on.
    return untilStep_ != 0 && untilStep_ + 1 == step_ ? untilFrom_ : expectFrom_;
}

} // namespace HostSim
