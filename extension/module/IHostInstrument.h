#pragma once
// An instrument of the host, queried on an instrument object of the tree.

#include "IHostObject.h"

namespace Ostrel {

class IHostInstrument : public FUnknown {
public:
    // [main thread] channel borrowed. True when the instrument plays that mixer channel.
    virtual bool playsChannel(IHostObject* channel) = 0;

    static constexpr FUID iid{0x4F535452, 0x0000011A, 0x48000000, 0x00000046};
};

} // namespace Ostrel
