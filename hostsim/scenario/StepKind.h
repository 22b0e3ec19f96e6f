#pragma once
// The scenario language's steps. Each area of the simulator lists its own steps in a table;
// a step is found by its first word, or by its first two words where a table names two
// ("host language"; the second word written without quotes). A kind reads the step's words
// once, when the scenario is read, into the action that running the step calls; words it
// cannot use make the scenario unusable before anything runs.

#include "hostsim/scenario/Scenario.h"

#include <string>
#include <vector>

namespace HostSim {

struct StepKind {
    const char* name;  // one word, or two words separated by a space
    const char* usage; // the step in one line, as `hostsim --steps` and docs/hostsim.md list it
    int minWords;      // word counts including the name's words
    int maxWords;
    // Reads the step's words into its action; empty text, or why they cannot be used.
    std::string (*read)(const Step& step, ReadState& state, StepAction& action);
};

// The kind of a step with these words (quoted[i]: word i was written in quotes), or null.
const StepKind* findStepKind(const std::vector<std::string>& words,
                             const std::vector<bool>& quoted);

// Every kind of every area, in the order `hostsim --steps` prints them.
std::vector<const StepKind*> allStepKinds();
// Every kind's usage, one line each, in that order.
std::string stepUsages();

// The areas' tables.
const std::vector<StepKind>& hostSteps();    // host set-up, module, projects, time, trace checks
const std::vector<StepKind>& deviceSteps();  // remote devices, the synthesizer, ports, transport
const std::vector<StepKind>& projectSteps(); // the project and mixer, the host's language
const std::vector<StepKind>& setupSteps();   // settings, file dialogs, alerts, XML checks, crash
const std::vector<StepKind>& panelSteps();   // command list, commands, menus, the panel window

} // namespace HostSim
