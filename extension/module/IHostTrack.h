#pragma once
// A track of a project: its selection, its content list and the mixer channel it plays
// through. Queried on an element of the project's track tree.

#include "IHostObject.h"

namespace Ostrel {

// Something the user can select: a track, or an element of a track's content list.
class IHostSelectable : public FUnknown {
public:
    // [main thread] 1 when the element is in the host's selection.
    virtual int32_t selectionState() = 0;
    // [main thread] 1 when the element itself is shown as selected.
    virtual int32_t isSelected() = 0;

    static constexpr FUID iid{0x4F535452, 0x00000118, 0x48000000, 0x00000046};
};

class IHostTrack : public IHostSelectable {
public:
    // [main thread] 1 when the content list holds selectable elements.
    virtual int32_t contentMode() = 0;
    virtual int32_t contentCount() = 0;
    // [main thread] Host-owned, no reference added, or null.
    virtual IHostSelectable* contentAt(int32_t index) = 0;
    // [main thread] The mixer channel the track plays through; host-owned, no reference
    // added, or null.
    virtual IHostObject* mixerChannel() = 0;

    static constexpr FUID iid{0x4F535452, 0x00000119, 0x48000000, 0x00000046};
};

} // namespace Ostrel
