#include "hostsim/scenario/StepKind.h"

namespace HostSim {

namespace {

const std::vector<const std::vector<StepKind>*>& tables() {
    static const std::vector<const std::vector<StepKind>*> all = {
        &hostSteps(), &deviceSteps(), &setupSteps(), &projectSteps(), &panelSteps()};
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

const StepKind* findStepKind(const std::vector<std::string>& words) {
    if (words.empty())
        return nullptr;
    if (words.size() >= 2)
        if (const StepKind* k = find(words[0] + " " + words[1]))
            return k;
    return find(words[0]);
}

} // namespace HostSim
