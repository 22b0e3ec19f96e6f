// A library without an entry point or parameter description of its own; the library that it
// links has both. What a dependency exports is not the library's.

#include "../../base/platform/Export.h"

extern "C" int plxtestDependencyMarker();

// Uses the dependency, so that the linker keeps it.
OSTREL_EXPORT int plxtestUsesDependency() {
    return plxtestDependencyMarker();
}
