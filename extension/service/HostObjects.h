#pragma once
// Stateless helpers for the service's reading of host objects and texts: track kinds and
// selection, the project's track list, channel kinds, property texts, the instrument name
// rules. Every missing object or interface gives nothing; host texts are read only up to their
// terminator or the buffer's end.

#include "../../base/IPtr.h"
#include "../module/HostService.h"
#include "../module/IHostObject.h"

#include <cstdint>
#include <string>

namespace Ostrel {

enum class ChannelKind { none, instrument, midi, audio, other };

// [main thread] By the channel's 8-bit name, compared exactly.
ChannelKind channelKind(IHostObject* channel);
// [main thread] The element answers the host's kind test for "track" with 1.
bool isTrackElement(IHostObject* element);
// [main thread] A track whose selection state is 1, or whose content list (mode 1) holds an
// element that is selected and shown as selected.
bool isSelectedTrack(IHostObject* element);
// [main thread] The track's mixer channel, or null (also for no track).
IHostObject* trackChannel(IHostObject* track);
// [main thread] False without an active project. Otherwise list becomes the project's track
// list, or null while the project is busy or when it has none.
bool activeTrackList(IHostServices* services, IHostObject*& list);
// [main thread] An object found by its path from the top of the host's object tree.
IHostObject* treeObject(IHostServices* services, const char* path);

// [main thread] The display text of a property (at most 255 units); empty when it has none.
std::u16string propertyText(FUnknown* property);
// A host text read up to its terminator; empty for null.
std::u16string hostText(const char16_t* text);

// The name the synthesizer is told for an instrument's text: leading spaces removed, and every
// space when more than one character remains; "Other Track" for no text or one with a
// character of 128 or above.
std::string instrumentNameFromText(const std::u16string* text);
// Both names non-empty and their first min(name length, 12) characters equal.
bool prefixMatch(const std::string& name, const std::string& synthName);
// A name as the synthesizer shows it: at most 12 characters.
std::string cutName(const std::string& name);

} // namespace Ostrel
