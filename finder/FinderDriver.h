#pragma once
// One run of the scanner: what the finders collect and where the list goes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {

struct ParameterEntry {
    int32_t id;
    std::string name;
    std::vector<std::string> groups; // outermost first
};

struct InstrumentEntry {
    std::string name;
    std::vector<ParameterEntry> parameters;
};

// Exit codes of the program; each names the step that ended the run.
enum FinderExit : int {
    kExitListed = 0,
    kExitHostInstrument = 1,
    kExitOneParameter = 2,
    kExitSkipped = 3,
    kExitEmptyPath = 4,
    kExitLoadFailed = 5,
    kExitNoEntryPoint = 6,
    kExitNotUsable = 7,
    kExitNoInstrument = 8,
    // None of the outcomes above: the module crashed, threw, aborted or reported more than any
    // instrument has, so the editor can tell "the module broke the scan" from every answer.
    kExitModuleFault = 9,
};

// Id of the bypass entry that leads every PLX 2 list and stands alone for the
// one-parameter instruments.
inline constexpr int32_t kBypassParameterId = 10004202;
inline constexpr const char* kBypassParameterName = "Bypass";
// Offset between a module's own parameter numbers and the ids the editor uses.
inline constexpr uint32_t kParameterIdOffset = 4201;

// The most data one run collects. No instrument comes near it; a module whose counts grow
// without end reaches it long before memory runs out, and the run ends with kExitModuleFault.
inline constexpr size_t kMaxCollectedBytes = size_t{256} << 20;

struct FinderDriver {
    std::vector<InstrumentEntry> instruments;
    std::string listPath;
    std::optional<std::string> resourcePath;
    size_t collectedBytes = 0; // what the finders kept so far, parameters and units alike

    // Counts data that a finder keeps; false once the run has kept more than the limit.
    bool collect(size_t bytes) {
        collectedBytes += bytes;
        return !overLimit();
    }
    bool overLimit() const { return collectedBytes > kMaxCollectedBytes; }
};

// The memory that one parameter entry holds, as the finders count it.
inline size_t footprint(const ParameterEntry& parameter) {
    size_t bytes = sizeof(parameter) + parameter.name.size();
    for (const std::string& group : parameter.groups)
        bytes += sizeof(group) + group.size();
    return bytes;
}

// The whole program: arguments as the process got them; answers the exit code.
int runInstFinder(int argc, const char* const* argv);

} // namespace Ostrel
