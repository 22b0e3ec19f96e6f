#pragma once
// Reads an ORF2 resource container: named files behind a text header (the format is written
// down in extension/setup/skin/ORF2.md, beside the script that packs it).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace HostSim {

struct OrfEntry {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The container's entries in their order, copied out of data. False with the reason when the
// container breaks any rule of the format; entries is then empty.
bool readOrfContainer(const uint8_t* data, size_t size, std::vector<OrfEntry>& entries,
                      std::string& error);

// The entry of that name, or null.
const OrfEntry* findOrfEntry(const std::vector<OrfEntry>& entries, const std::string& name);

} // namespace HostSim
