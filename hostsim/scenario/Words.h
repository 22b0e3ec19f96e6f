#pragma once
// Reading the words of a step.

#include <cstdint>
#include <string>

namespace HostSim {

// A decimal integer that fills the word.
bool toInt(const std::string& s, int32_t& out);
// A decimal number (integer or fraction) that fills the word.
bool toNumber(const std::string& s, double& out);
// Two upper-case hex digits.
bool toByte(const std::string& s, uint8_t& out);
// An assignment's parameter identifier as the synthesizer writes it: 8 upper-case hex digits.
bool toId(const std::string& s, uint32_t& out);

} // namespace HostSim
