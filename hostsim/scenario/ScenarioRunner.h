#pragma once
// Runs a scenario's steps against the simulator. The steps themselves live in the areas'
// step tables (StepKind.h); the runner checks and runs them in order and keeps what the
// trace checks share.

#include "hostsim/host/Simulator.h"
#include "hostsim/scenario/Scenario.h"

#include <string>

namespace HostSim {

class BrowserSession;

class ScenarioRunner {
public:
    ScenarioRunner(Simulator& sim, std::string modulePath)
        : sim_(sim), modulePath_(std::move(modulePath)) {}

    // Checks every step's arguments before anything runs; false with "line N: reason".
    bool check(const Scenario& scenario, std::string& error) const;
    // Runs the steps in order; false with "line N: reason" at the first failing step.
    bool run(const Scenario& scenario, std::string& error);

    // The panel page to keep current after every step and to take input from in `serve`
    // steps; null (the default) when the run serves no page.
    void setBrowser(BrowserSession* browser) { browser_ = browser; }
    BrowserSession* browser() { return browser_; }

    // For the steps.
    Simulator& sim() { return sim_; }
    const std::string& modulePath() const { return modulePath_; }
    // Idle passes until the trace has been quiet for 50 ms of wall time (at most 2 s).
    void settle();
    // Idle passes until the line appears after the previous expect's line; fails after 2 s.
    std::string expect(const std::string& line);
    // settle, then fail on a line since the previous expect's line that starts with prefix.
    std::string expectNone(const std::string& prefix);

private:
    Simulator& sim_;
    std::string modulePath_;
    size_t expectFrom_ = 0; // trace index after the line the previous expect matched
    BrowserSession* browser_ = nullptr;
};

} // namespace HostSim
