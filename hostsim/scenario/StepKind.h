#pragma once
// The scenario language's steps. Each area of the simulator lists its own steps in a table;
// a step is found by its first word, or by its first two words where a table names two
// ("host language" before "host").

#include "hostsim/scenario/Scenario.h"

#include <string>
#include <vector>

namespace HostSim {

class ScenarioRunner;

struct StepKind {
    const char* name; // one word, or two words separated by a space
    int minWords;     // word counts including the name's words
    int maxWords;
    // Why the step's arguments cannot be used, or empty text; checked before anything runs.
    std::string (*check)(const Step& step);
    // Why the step failed, or empty text.
    std::string (*run)(ScenarioRunner& runner, const Step& step);
};

// The kind of a step with these words, or null.
const StepKind* findStepKind(const std::vector<std::string>& words);

// The areas' tables.
const std::vector<StepKind>& hostSteps();    // host set-up, module, projects, time, trace checks
const std::vector<StepKind>& deviceSteps();  // remote devices, the synthesizer, ports, transport
const std::vector<StepKind>& projectSteps(); // the project and mixer, the host's language
const std::vector<StepKind>& setupSteps();   // settings, file dialogs, alerts, XML checks, crash
const std::vector<StepKind>& panelSteps();   // command list, commands, menus, the panel window

} // namespace HostSim
