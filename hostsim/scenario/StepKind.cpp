/*
 * Looks up step kinds across the area tables in one fixed order, and the first kind with a
 * matching name wins. findStepKind tries a two-word name before a one-word one, so "settings set"
 * is chosen over "settings".
 */
#include "hostsim/scenario/StepKind.h"

namespace HostSim {

namespace {

const std::vector<const std::vector<StepKind>*>& tables() {
    static const std::vector<const std::vector<StepKind>*> all = {
        &hostSteps(), &deviceSteps(), &projectSteps(), &setupSteps(), &panelSteps()};
    return all;
}

const StepKind* find(const std::string& name) {
    for (const auto* table : tables())
        for (const StepKind& k : *table)
            if (name == k.name)
                return &k;
    return nullptr;
}

} // namespace

const StepKind* findStepKind(const std::vector<std::string>& words,
                             const std::vector<bool>& quoted) {
    // A quoted first word never names a step; an empty quoted vector counts every word as
    // unquoted.
    if (words.empty() || (!quoted.empty() && quoted[0]))
        return nullptr;
    // A quoted second word is a text, never part of a step's name.
    if (words.size() >= 2 && !(quoted.size() >= 2 && quoted[1]))
        if (const StepKind* k = find(words[0] + " " + words[1]))
            return k;
    return find(words[0]);
}

// The pointers refer into the tables themselves, in table order and then in listed order.
std::vector<const StepKind*> allStepKinds() {
    std::vector<const StepKind*> all;
    for (const auto* table : tables())
        for (const StepKind& k : *table)
            all.push_back(&k);
    return all;
}

std::string stepUsages() {
    std::string out;
    for (const StepKind* k : allStepKinds())
        out += std::string(k->usage) + "\n";
    return out;
}

} // namespace HostSim
