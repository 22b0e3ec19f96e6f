#pragma once
// Message buffers of the synthesizer's SysEx vocabulary: one heap block from F0 to F7, owned by
// whoever took it out of a queue. The helpers that read them safely, the filters and the
// builders, all after the vocabulary's table.

#include "SysExVocabulary.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Ostrel::SysEx {

inline constexpr size_t kMaxIntake = 512;

enum class Header { none, deviceChange, deviceRequest, hostChange, hostRequest };

// Bytes up to and including the first F7; 0 without one. Never reads past the F7.
size_t length(const uint8_t* message);
// Which of the four headers the message starts with; none for a shorter message.
Header header(const uint8_t* message);
// Byte i when the message holds it before its F7, else -1.
int byteAt(const uint8_t* message, size_t i);

// The vocabulary's row of the message's address in that direction; null for a message too
// short for an address or an address outside the vocabulary. The header is not looked at.
const Entry* lookup(const uint8_t* message, Direction direction);
// True when the message holds the row's data before its F7 (at least; the handlers that need
// the exact end check it themselves).
bool holdsData(const uint8_t* message, const Entry& row);

// The two filters; a message too short for a test does not pass that test.
bool passesFromSynth(const uint8_t* message);
bool passesToSynth(const uint8_t* message);

void release(uint8_t* message);

// A message buffer with its owner: whoever holds the Buffer frees it. Interfaces that take
// over a buffer (ISender, IReceiver) are handed its release().
struct Release {
    void operator()(uint8_t* message) const { release(message); }
};
using Buffer = std::unique_ptr<uint8_t[], Release>;

// A fresh buffer of `count` bytes; null when the allocation fails.
Buffer allocate(size_t count);
// A fresh buffer with `count` bytes copied; null when the allocation fails.
Buffer copy(const uint8_t* bytes, size_t count);
// A fresh copy of a whole message (through its F7); null when it has none or allocation fails.
Buffer duplicate(const uint8_t* message);

} // namespace Ostrel::SysEx
