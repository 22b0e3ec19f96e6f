#pragma once
// A scenario: one step per line, "#" starts a comment, words with spaces in double quotes.
// Reading it gives every step its action; running it calls them in order.

#include <functional>
#include <string>
#include <vector>

namespace HostSim {

class ScenarioRunner;
struct StepKind;

// What a step does, its words read: empty text, or why the step failed.
using StepAction = std::function<std::string(ScenarioRunner&)>;

// What the steps read so far leave for the next one to rely on.
struct ReadState {
    bool loaded = false; // a `load` came, and no `unload` after it
};

struct Step {
    int line = 0;
    std::vector<std::string> words;
    std::vector<bool> quoted; // per word: it was written in double quotes (a text, not a number)
    std::string rest;         // the text after the first word, as written (for expect lines)
    const StepKind* kind = nullptr;
    StepAction action;
};

struct Scenario {
    std::vector<Step> steps;
};

// Splits a line into words (and tells which were quoted); false with a reason on an
// unterminated quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);
bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted,
                std::string& error);
// Finds the kind of a step whose words are set and reads them into its action; false with
// the reason when they cannot be used.
bool readStep(Step& step, ReadState& state, std::string& error);
// Reads a scenario, every step into its action; false with "line N: reason" when it cannot be
// used.
bool parseScenario(const std::string& text, Scenario& scenario, std::string& error);

} // namespace HostSim
