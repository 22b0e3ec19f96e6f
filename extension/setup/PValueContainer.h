#pragma once
// The setup panel's parameter objects, each made by the host and kept with its name; every
// parameter reports its changes to the panel with its tag.

#include "../module/IHostServices.h"
#include "../module/IParameter.h"
#include "../module/IPlugController.h"

#include <string>
#include <vector>

namespace Ostrel {

struct PValueEntry {
    IParameter* parameter; // one reference
    std::string name;
};

using PValueList = std::vector<PValueEntry>;

class PValueContainer {
public:
    // [main thread] host gets a reference of the container's own (may be null: nothing can be
    // added); owner is the panel, not referenced.
    PValueContainer(IHostServices* host, IPlugController* owner);
    ~PValueContainer();
    PValueContainer(const PValueContainer&) = delete;
    PValueContainer& operator=(const PValueContainer&) = delete;

    // [main thread] A new parameter of that kind from the host, owned by the panel with that
    // tag; null when the host makes none.
    IParameter* add(const FUID& kind, const std::string& name, int32_t tag);
    // The first parameter that answers the tag, or null.
    IParameter* byTag(int32_t tag) const;
    // The parameter with exactly that name, or null.
    IParameter* byName(const char* name) const;

private:
    IHostServices* host_;
    IPlugController* owner_;
    PValueList list_;
};

} // namespace Ostrel
