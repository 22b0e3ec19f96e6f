#pragma once
// Host properties of a mixer channel found by assignment id, properties of any object found by
// tag, and host objects found by "\"-separated paths. Free functions without state: every
// missing object, interface or property gives nothing found and an empty name.

#include "../module/IHostObject.h"
#include "../module/IHostServices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ostrel {

// The assignment ids of a channel's properties.
namespace AssignmentId {
inline constexpr int32_t kVolume = 0;
inline constexpr int32_t kPan = 1;               // 1 to 3: pan, second pan, stereo pan type
inline constexpr int32_t kQuickControl = 4;      // 4 to 11: quick controls 1 to 8
inline constexpr int32_t kQuickDestination = 12; // 12 to 19: their assignments
inline constexpr int32_t kName = 20;
inline constexpr int32_t kEqFirst = 4119; // 4119 to 4138: on, type, gain, freq, q of bands 1-4
inline constexpr int32_t kEqLast = 4138;
} // namespace AssignmentId

// [main thread] The channel's property with that assignment id, or null; the display name is
// copied to name when it is given. No reference is added to what is found.
FUnknown* findByAssignment(IHostObject* channel, int32_t id, std::u16string* name);
// [main thread] The first property with that tag met in the tag walk below object (its own
// properties in index order, then each child's the same way, depth first), or null; the name
// is the title that the property's owner gives the tag.
FUnknown* findByTag(IHostObject* object, uint32_t tag, std::u16string* name);

// Takes the first level off a path ("\" between levels; one leading "\" is skipped;
// "%BLANK%" stands for an empty name) into head. False for an empty path or level.
bool pathHead(std::string& path, std::string& head);
// [main thread] Appends every object at the path: below parent when it is given, else from
// the top-level objects of the host's object tree. Names compare exactly.
void findObjects(IHostServices* services, IHostObject* parent, const std::string& path,
                 std::vector<IHostObject*>& result);
// [main thread] The one object at the path, or null when there is none or more than one.
IHostObject* findUniqueObject(IHostServices* services, IHostObject* parent, const char* path);

} // namespace Ostrel
