#pragma once
// How the setup tells the service that the synthesizer's setup texts must be sent again.
// Implemented by the service; held without reference counting.

#include <cstdint>

namespace Ostrel {

class IExtSetupInfoMonitor {
public:
    // [main thread] Button j's display name changed (an edit, a file load or a reset).
    virtual void buttonChanged(int32_t button) = 0; // 0
    // [main thread] The current memory changed; the service reads it from the setup.
    virtual void memoryChanged() = 0; // 1
    // [main thread] The JogStop option was changed in the panel.
    virtual void jogStopChanged(bool on) = 0; // 2

protected:
    ~IExtSetupInfoMonitor() = default;
};

} // namespace Ostrel
