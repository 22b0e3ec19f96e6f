#pragma once
// What the objects of the simulated tree need from the host around them: the trace, the
// change notifications and the host's language.

#include "base/FUnknown.h"

#include <string>

namespace HostSim {

class TreeHost {
public:
    // Whether trace lines are kept: the objects build them only then.
    virtual bool tracing() const = 0;
    virtual void trace(std::string line) = 0;
    // Tells the object's watchers later, as the host's change messages do (1 changed, 2 gone).
    virtual void changed(Ostrel::FUnknown* object, int32_t code) = 0;
    // The English text in the host's language; host-owned and valid for the host's run.
    virtual const char16_t* translate(const char16_t* english) = 0;

protected:
    ~TreeHost() = default;
};

} // namespace HostSim
