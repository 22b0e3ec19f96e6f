/*
 * Turns absolute knob positions 0 to 127 into parameter values. A parameter with at most 11
 * integer steps gets one equal position range per step; any other is mapped linearly over its
 * range. Either way the knob writes nothing until pick-up catches it, either near the current
 * value or after crossing it. A caught continuous knob snaps to the default within half a
 * position's step.
 */
#include "ParameterController.h"

#include <algorithm>

namespace Ostrel {

namespace {

constexpr int32_t kTopPosition = 127;
constexpr int64_t kFewStepsSpan = 11;

// Positions [begin, end) of step index i among n equal ranges (1 <= n <= 11); 127 is left
// over for the highest step.
void positionRange(int64_t i, int64_t n, int64_t& begin, int64_t& end) {
    int64_t b = kTopPosition / n;
    // Example n = 3: b = 42 and r = 1, giving [0, 43), [43, 85) and [85, 127).
    int64_t r = kTopPosition % b;
    begin = i * b + std::min(i, r);
    end = (i + 1) * b + std::min(i + 1, r);
}

} // namespace

void ParameterController::processAbsolute(IHostServices* services, bool withTouch) {
    // Only the first and last queued positions count: the first starts pick-up and the last is the
    // target.
    int32_t first = inputs_.empty() ? -1 : inputs_.front();
    int32_t last = inputs_.empty() ? -1 : inputs_.back();
    clearInputs();
    if (first < 0 || last < 0 || !parameter_)
        return;
    int32_t lowest;
    double x = fewSteps(lowest) >= 0 ? stepForPosition(last) : valueForPositions(first, last);
    // A knob that is not yet caught gets no touch and no write.
    if (pickup_ < kPickupCaught || x == kNoValue)
        return;
    if (withTouch)
        touch(services);
    setAndReadBack(static_cast<float>(x));
}

int32_t ParameterController::fewSteps(int32_t& lowest) {
    lowest = parameter_->integerMinimum();
    // A range of 0 to 10 gives span 10 and 11 steps; 0 to 11 counts as continuous.
    int64_t span = static_cast<int64_t>(parameter_->integerMaximum()) - lowest;
    if (span >= kFewStepsSpan)
        return -1;
    return span < 0 ? 0 : static_cast<int32_t>(span + 1);
}

double ParameterController::knobStep() {
    float lo, hi;
    if (!readRange(lo, hi))
        return -1;
    return (static_cast<double>(hi) - lo) / kTopPosition;
}

double ParameterController::positionToValue(int32_t position) {
    float lo, hi;
    if (position < 0 || position > kTopPosition || !readRange(lo, hi))
        return kNoValue;
    double x = lo + (static_cast<double>(hi) - lo) * position / kTopPosition;
    return x < lo ? lo : x > hi ? hi : x;
}

double ParameterController::valueForPositions(int32_t first, int32_t last) {
    double x = positionToValue(last);
    double s = knobStep();
    if (x == kNoValue || s < 0)
        return x;
    // Taken before the update below, so the position that catches the value is not snapped to the
    // default.
    bool wasCaught = isCaught();
    float v;
    if (pickup_ < kPickupCaught && readCurrent(v)) {
        if (pickup_ == kPickupUnknown)
            startPickup(first);
        else if (pickup_ == kPickupBelow && x >= v)
            pickup_ = kPickupCaught;
        else if (pickup_ == kPickupAbove && x <= v)
            pickup_ = kPickupCaught;
    }
    float d;
    if (wasCaught && readDefault(d) && d - s / 2 <= x && x <= d + s / 2)
        x = d;
    return x;
}

bool ParameterController::startPickup(int32_t position) {
    if (position < 0 || position > kTopPosition || !parameter_ || isCaught())
        return false;
    int32_t lowest;
    int32_t n = fewSteps(lowest);
    if (n >= 0) {
        // Ranges are numbered from the lowest step, whatever its number.
        int64_t index = static_cast<int64_t>(parameter_->integerValue()) - lowest;
        int64_t begin, end;
        if (index >= 0 && index < n) {
            positionRange(index, n, begin, end);
            // Position 127 lies in no range, so it counts for a range that ends at 127.
            if ((position >= begin && position < end) ||
                (position == kTopPosition && end == kTopPosition))
                pickup_ = kPickupCaught;
        }
        return false;
    }
    float v;
    if (!readCurrent(v))
        return false;
    double x = positionToValue(position);
    double s = knobStep();
    if (x == kNoValue || s < 0)
        return false;
    // Within one position's step of the value counts as caught; otherwise the side tells which way
    // the knob must cross.
    if (v - s <= x && x <= v + s)
        pickup_ = kPickupCaught;
    else
        pickup_ = x < v ? kPickupBelow : kPickupAbove;
    return true;
}

double ParameterController::stepForPosition(int32_t position) {
    if (pickup_ == kPickupUnknown)
        startPickup(position);
    // Below, above, or still unknown after the attempt: there is nothing to write.
    if (pickup_ <= kPickupAbove)
        return kNoValue;
    int32_t lowest;
    int32_t n = fewSteps(lowest);
    if (position < 0 || position > kTopPosition || n < 1)
        return kNoValue;
    if (position == kTopPosition)
        return parameter_->integerMaximum();
    for (int32_t i = 0; i < n; ++i) {
        int64_t begin, end;
        positionRange(i, n, begin, end);
        if (position >= begin && position < end)
            return static_cast<double>(lowest) + i;
    }
    return kNoValue;
}

} // namespace Ostrel
