#pragma once
// Told when a skinned window closes. Not a component-model interface: it has no FUnknown
// operations, and the window keeps no reference to it.

namespace Ostrel {

class ISkinWindow;

class ICloseWindowNotification {
public:
    // [main thread] The window is closing: it is still valid during the call (host-owned,
    // borrowed) and gone after it. Its controller is released after every notification ran.
    virtual void windowClosed(ISkinWindow* window) = 0;
};

} // namespace Ostrel
