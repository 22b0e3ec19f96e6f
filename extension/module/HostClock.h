#pragma once
// Spans of the host's clock. currentTime is a 32-bit count that a long-running host takes past
// 2^31 and round to 0, so a span is the difference modulo 2^32 read as signed: it stays right
// across both wraps, and a stamp ahead of the clock (the clock went back) gives a negative span.

#include <cstdint>

namespace Ostrel {

constexpr int32_t clockSpan(uint32_t since, uint32_t now) {
    return static_cast<int32_t>(now - since);
}

// At least `span` units since the stamp, or a stamp from the future, which counts as long past
// so that a clock that jumps back cannot stall a timer.
constexpr bool clockPassed(uint32_t since, uint32_t now, int32_t span) {
    const int32_t elapsed = clockSpan(since, now);
    return elapsed < 0 || elapsed >= span;
}

} // namespace Ostrel
