#pragma once
// A scenario: one step per line, "#" starts a comment, words with spaces in double quotes.

#include <string>
#include <vector>

namespace HostSim {

struct StepKind;

struct Step {
    int line = 0;
    std::vector<std::string> words;
    std::vector<bool> quoted; // per word: it was written in double quotes (a text, not a number)
    std::string rest;         // the text after the first word, as written (for expect lines)
    const StepKind* kind = nullptr;
};

struct Scenario {
    std::vector<Step> steps;
};

// Splits a line into words (and tells which were quoted); false with a reason on an
// unterminated quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);
bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted,
                std::string& error);
// Reads and checks a scenario; false with "line N: reason" when it cannot be used.
bool parseScenario(const std::string& text, Scenario& scenario, std::string& error);

} // namespace HostSim
