#pragma once
// One of the 24 knobs as the service sees it: its assignment, its controller and what it
// shows.

#include "../mixer/ParameterController2.h"
#include "HeldObject.h"

#include <cstdint>
#include <string>

namespace Ostrel {

struct KnobControl {
    static constexpr int32_t kInstrumentParameter = 0;
    static constexpr int32_t kChannelProperty = 1;
    static constexpr int32_t kNotAssigned = 2;

    int32_t kind = kNotAssigned;
    uint32_t id = 0;
    ParameterController2 controller;
    std::string displayName; // 8-bit, as sent to the synthesizer
    HeldObject watched;      // a quick control's assignment, with a reference
    int32_t leader = 0;      // the knob whose binding this one follows; itself at first
};

} // namespace Ostrel
