#pragma once
// A dependent that writes down what the host tells it: "<object as the trace names it> <code>".

#include "extension/module/IDependent.h"
#include "hostsim/host/SimObject.h"
#include "hostsim/host/TracedObject.h"

#include <string>
#include <utility>
#include <vector>

class Watcher : public HostSim::SimObject<Ostrel::IDependent> {
public:
    void update(Ostrel::FUnknown* changed, int32_t code) override {
        auto* named = dynamic_cast<HostSim::TracedObject*>(changed);
        heard.push_back((named ? named->traceName() : std::string("?")) + " " +
                        std::to_string(code));
    }
    // What it heard since the last call.
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};
