/*
 * Turns scenario text into steps ready to run: each line loses its comment, is split into words,
 * then has its kind looked up and its words read into an action. parseScenario drives this line by
 * line and shares one ReadState across all lines, so reading a step can depend on the steps before
 * it (settings before load, for instance). Reading stops at the first unusable line and puts that
 * line's number in the error. splitWords and readStep also work alone on a single line.
 */
#include "hostsim/scenario/Scenario.h"

#include "hostsim/scenario/StepKind.h"

#include <sstream>

namespace HostSim {

namespace {

// A '#' outside double quotes cuts the line and one inside quotes stays, so `expect "a#b" # note`
// keeps `expect "a#b" `.
std::string stripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == '#' && !quoted)
            return line.substr(0, i);
    }
    return line;
}

// The name of a step that no kind has: its first two words where a kind's name starts with the
// first ("host warp"), else its first word.
std::string unknownName(const Step& step) {
    const std::string& first = step.words[0];
    // Two words are reported only where neither is quoted, as findStepKind never takes a quoted
    // word as part of a name; "host warp" gives "unknown step 'host warp'".
    if (step.words.size() >= 2 && !step.quoted[0] && !step.quoted[1])
        for (const StepKind* k : allStepKinds())
            if (std::string(k->name).rfind(first + " ", 0) == 0)
                return first + " " + step.words[1];
    return first;
}

} // namespace

bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted,
                std::string& error) {
    // Both vectors are cleared first and grow together, so quoted[i] always describes words[i].
    words.clear();
    quoted.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '"') {
            // A quoted word runs to the next quote with no escapes, and `""` gives an empty word
            // marked quoted.
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unterminated quote";
                return false;
            }
            words.push_back(line.substr(i + 1, end - i - 1));
            quoted.push_back(true);
            i = end + 1;
        } else {
            // An unquoted word ends only at whitespace, so a quote inside it stays part of the
            // word.
            size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string::npos)
                end = line.size();
            words.push_back(line.substr(i, end - i));
            quoted.push_back(false);
            i = end;
        }
    }
    return true;
}

bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    std::vector<bool> quoted;
    return splitWords(line, words, quoted, error);
}

bool readStep(Step& step, ReadState& state, std::string& error) {
    step.kind = findStepKind(step.words, step.quoted);
    if (!step.kind) {
        error = "unknown step '" + unknownName(step) + "'";
        return false;
    }
    int n = static_cast<int>(step.words.size());
    if (n < step.kind->minWords || n > step.kind->maxWords) {
        error = "wrong number of words for '" + std::string(step.kind->name) + "' (" +
                step.kind->usage + ")";
        return false;
    }
    error = step.kind->read(step, state, step.action);
    return error.empty();
}

bool parseScenario(const std::string& text, Scenario& scenario, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    ReadState state;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = stripComment(raw);
        Step step;
        step.line = number;
        std::string why;
        if (!splitWords(line, step.words, step.quoted, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        // Blank and comment-only lines still count toward line numbers but add no step.
        if (step.words.empty())
            continue;
        const std::string& name = step.words[0];
        // rest keeps the words as spelled, quotes included: `expect  "A B"  ` gives `"A B"`, and a
        // trailing carriage return is trimmed as well.
        size_t start = line.find(name) + name.size();
        size_t first = line.find_first_not_of(" \t", start);
        size_t last = line.find_last_not_of(" \t\r");
        step.rest = first == std::string::npos ? "" : line.substr(first, last - first + 1);
        // On failure the steps already read stay in scenario.
        if (!readStep(step, state, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        scenario.steps.push_back(std::move(step));
    }
    return true;
}

} // namespace HostSim
