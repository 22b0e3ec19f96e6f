#pragma once
// The factory assignments of the function buttons: 6 memories of 6 buttons, with the button
// and memory names that go with them.

#include "../service/DAWInfo.h"
#include "UserCmd.h"

#include <string>
#include <vector>

namespace Ostrel {

inline constexpr int32_t kFactoryMemories = 6;
inline constexpr int32_t kFactoryButtons = 6;

// "SF1" … "SF6"
const std::vector<std::string>& factoryButtonNames();
// "Project Setup", "Project Window", "MIDI", "Audio", "Mix", "---"
const std::vector<std::string>& factoryMemoryNames();
// The table for this host: the SoundShelf cell for a QV or Essential host 6 and up, the older
// MIDI categories for an older (or unreadable) host version. hostInfo may be null (unreadable).
void buildFactoryTable(const DAWInfo* hostInfo, UserCmdTable& table);

} // namespace Ostrel
