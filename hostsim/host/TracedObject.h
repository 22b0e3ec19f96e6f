#pragma once
// A host object that the trace names as a scenario step names it (WATCH, UNWATCH, SET, EDIT).

#include <string>

namespace HostSim {

class TracedObject {
public:
    virtual std::string traceName() const = 0;

protected:
    ~TracedObject() = default;
};

// The name as a step writes it: in double quotes when it holds a space.
inline std::string stepWord(const std::string& name) {
    return name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
}

} // namespace HostSim
