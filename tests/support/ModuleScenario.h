#pragma once
// Runs a scenario text in a fresh simulator with the vokext module built beside the tests:
// empty text when every step passed, else the failure ("unusable: …" when it cannot run).

#include "hostsim/scenario/ScenarioRunner.h"
#include "tests/support/TestPaths.h"

#include <string>

inline std::string runModuleScenario(const std::string& text) {
    HostSim::Trace trace;
    HostSim::Scenario s;
    std::string error;
    HostSim::Simulator sim(trace);
    HostSim::ScenarioRunner runner(sim, TestPaths::inBinDir(VOKEXT_FILE_NAME));
    if (!HostSim::parseScenario(text, s, error))
        return "unusable: " + error;
    runner.run(s, error);
    return error;
}
