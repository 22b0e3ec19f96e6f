#pragma once
// A host object that the trace names as a scenario step names it (WATCH, UNWATCH, SET, EDIT).

#include "hostsim/host/Trace.h"

#include <string>

namespace HostSim {

class TracedObject {
public:
    virtual std::string traceName() const = 0;

protected:
    ~TracedObject() = default;
};

// The name as a step writes it: in double quotes when it holds a space (or anything else that
// the trace's quoting writes otherwise).
inline std::string stepWord(const std::string& name) {
    return traceText(name) == name && name.find(' ') == std::string::npos ? name
                                                                          : traceQuoted(name);
}

} // namespace HostSim
