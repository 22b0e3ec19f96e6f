#pragma once
// A project of the host, queried on what IProjectService::activeProject answers.

#include "IHostObject.h"

namespace Ostrel {

class IHostProject : public FUnknown {
public:
    // [main thread] True while the project's tracks must not be searched (it is being
    // loaded or closed).
    virtual bool isBusy() = 0;
    // [main thread] The element whose children are the project's top-level tracks;
    // host-owned, no reference added, or null.
    virtual IHostObject* trackList() = 0;

    static constexpr FUID iid{0x4F535452, 0x00000116, 0x48000000, 0x00000046};
};

} // namespace Ostrel
