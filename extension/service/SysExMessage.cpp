/*
 * Reads, classifies and copies message buffers. Each reader is bounded by the length up to the
 * first kEnd byte.
 */
#include "SysExMessage.h"

#include <cstring>
#include <new>

namespace Ostrel::SysEx {

size_t length(const uint8_t* message) {
    if (!message)
        return 0;
    for (size_t i = 0;; ++i)
        if (message[i] == kEnd)
            return i + 1;
}

int byteAt(const uint8_t* message, size_t i) {
    // Example: a message whose end byte is at index 8 answers bytes 0 to 7, and -1 from index 8
    // on.
    size_t n = length(message);
    // The F7 itself is not data; a reader wanting byte i needs it before the end.
    if (n == 0 || i + 1 >= n)
        return -1;
    return message[i];
}

Header header(const uint8_t* message) {
    // The message must be longer than the header, so a header followed directly by its end byte is
    // none.
    if (length(message) <= kHeaderSize)
        return Header::none;
    if (std::memcmp(message, kDeviceChange, kHeaderSize) == 0)
        return Header::deviceChange;
    if (std::memcmp(message, kDeviceRequest, kHeaderSize) == 0)
        return Header::deviceRequest;
    if (std::memcmp(message, kHostChange, kHeaderSize) == 0)
        return Header::hostChange;
    if (std::memcmp(message, kHostRequest, kHeaderSize) == 0)
        return Header::hostRequest;
    return Header::none;
}

const Entry* lookup(const uint8_t* m, Direction direction) {
    // Bytes 6 and 7 form the address. Either one missing before the end byte gives null.
    int b6 = byteAt(m, 6), b7 = byteAt(m, 7);
    if (b6 < 0 || b7 < 0)
        return nullptr;
    return find(direction, b6, b7);
}

bool holdsData(const uint8_t* m, const Entry& row) {
    // row.data counts from kDataStart, so that byte must come before the end byte. A negative data
    // means the row has no data.
    return row.data >= 0 && length(m) >= kDataStart + static_cast<size_t>(row.data) + 1;
}

bool passesFromSynth(const uint8_t* m) {
    const Entry* row = lookup(m, Direction::toHost);
    return row && row->route == Route::synthesizer;
}

bool passesToSynth(const uint8_t* m) {
    const Entry* row = lookup(m, Direction::toSynth);
    return row && row->route == Route::output;
}

Buffer allocate(size_t count) {
    return Buffer(new (std::nothrow) uint8_t[count]);
}

Buffer copy(const uint8_t* bytes, size_t count) {
    Buffer m = allocate(count);
    if (m && count)
        std::memcpy(m.get(), bytes, count);
    return m;
}

Buffer duplicate(const uint8_t* message) {
    size_t n = length(message);
    // A null message has length 0 and gives null without allocating.
    return n ? copy(message, n) : nullptr;
}

void release(uint8_t* message) {
    delete[] message;
}

} // namespace Ostrel::SysEx
