#pragma once
// Readable text for a SysEx message of the synthesizer's vocabulary, for hostsim --decode.

#include <string>

namespace HostSim {

// line: a trace line "TX|RX <dev> <hex bytes>". The message in words ("knob 5 value
// \"0.50 dB\"", "program \"VeylaOne\"", ...); empty for other lines.
std::string decodeTraceLine(const std::string& line);

} // namespace HostSim
