#pragma once
// Runs a scenario's steps against the simulator: each step's action, in order (the actions come
// from the areas' step tables, StepKind.h). The runner keeps what the trace checks share.

#include "hostsim/host/Simulator.h"
#include "hostsim/scenario/Scenario.h"

#include <string>
#include <vector>

namespace HostSim {

class BrowserSession;

class ScenarioRunner {
public:
    ScenarioRunner(Simulator& sim, std::string modulePath)
        : sim_(sim), modulePath_(std::move(modulePath)) {}

    // Runs the steps in order; false with "line N: reason" at the first failing step.
    bool run(const Scenario& scenario, std::string& error);
    // The trace lines since the line that the last expect matched (for a failure's report).
    std::vector<std::string> linesSinceExpect() const;

    // The panel page to keep current after every step and to take input from in `serve`
    // steps; null (the default) when the run serves no page.
    void setBrowser(BrowserSession* browser) { browser_ = browser; }
    BrowserSession* browser() { return browser_; }

    // For the steps.
    Simulator& sim() { return sim_; }
    const std::string& modulePath() const { return modulePath_; }
    // Idle passes until the trace has been quiet for 50 ms of wall time (at most 2 s).
    void settle();
    // Idle passes until the line appears after the previous expect's line; fails after 10 s.
    std::string expect(const std::string& line);
    // settle, then fail on a line since the previous expect's line that starts with prefix.
    std::string expectNone(const std::string& prefix);
    // As expect(line), then fail on a line between the previous expect's line and this one
    // that starts with prefix. Such checks right after each other all look from the same line
    // on, each up to its own line; expect goes on after the latest of their lines.
    std::string expectNoneUntil(const std::string& prefix, const std::string& line);

private:
    // Idle passes until the line appears at or after index from: its index, or false after
    // 10 s.
    bool await(const std::string& line, size_t from, size_t& at);
    // Where a check looks from: after the line the last expect matched. Checks until a line
    // right after each other all look from there.
    size_t lookedFrom() const;
    // Why a line in [from, to) that starts with prefix is unexpected, or empty text.
    std::string firstWith(const std::string& prefix, size_t from, size_t to) const;

    Simulator& sim_;
    std::string modulePath_;
    size_t expectFrom_ = 0; // trace index where the next expect looks from
    size_t step_ = 0;       // the number of the step running (the first is 1)
    // The last check until a line: its step's number (0 before any) and where it looked from.
    size_t untilStep_ = 0;
    size_t untilFrom_ = 0;
    BrowserSession* browser_ = nullptr;
};

} // namespace HostSim
