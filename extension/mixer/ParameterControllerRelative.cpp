#include "ParameterController.h"

#include "../../base/TextUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Ostrel {

namespace {

constexpr int32_t kLargestInput = 127;
constexpr int32_t kCurveCount = 7;
constexpr double kFrequencyLimit = 150.0;
constexpr size_t kTextCapacity = 256;

// Divisors of the value range per step, by curve and by the magnitude of the step count
// (1-3, 4-7, 8-11, 12-14, 15 and more). 0: a step of 1.0 whatever the range.
constexpr float kDivisors[kCurveCount][5] = {
    {1024, 512, 256, 128, 64}, {1024, 128, 128, 128, 128}, {512, 512, 256, 128, 64},
    {200, 128, 96, 75, 64},    {480, 128, 96, 75, 64},     {0, 1024, 256, 128, 96},
    {120, 128, 96, 75, 64},
};

int64_t magnitude(int32_t v) {
    return v < 0 ? -static_cast<int64_t>(v) : v;
}

int speedColumn(int64_t steps) {
    return steps <= 3 ? 0 : steps <= 7 ? 1 : steps <= 11 ? 2 : steps <= 14 ? 3 : 4;
}

std::string hertzText(double f) {
    char text[kTextCapacity];
    std::snprintf(text, sizeof text, "%.1f Hz", f);
    return text;
}

} // namespace

int32_t ParameterController::sumInputs() const {
    // A first value of 0 points nowhere: the direction comes from the first value that
    // does, which gives the same sum as the first value's sign whenever that has one.
    int64_t sum = 0;
    int direction = 0;
    for (int32_t v : inputs_) {
        if (v > kLargestInput || v < -kLargestInput)
            continue;
        if ((direction > 0 && v < 0) || (direction < 0 && v > 0)) {
            sum = v;
            direction = -direction;
            continue;
        }
        sum += v;
        if (direction == 0 && v != 0)
            direction = v > 0 ? 1 : -1;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, -INT32_MAX, INT32_MAX));
}

bool ParameterController::relativeReady(int32_t curve) const {
    return parameter_ && mode_ == kModeRelative && isCaught() && curve >= 0 && curve < kCurveCount;
}

void ParameterController::processRelative(int32_t curve) {
    if (!relativeReady(curve))
        return;
    int32_t d = sumInputs();
    clearInputs();
    applySteps(curve, d);
}

float ParameterController::stepSize(int32_t curve, int32_t d) {
    float lo, hi;
    if (!parameter_ || d == 0 || mode_ != kModeRelative || curve < 0 || curve >= kCurveCount ||
        !readRange(lo, hi))
        return 0;
    float range = hi - lo;
    if (range > 1) {
        float divisor = kDivisors[curve][speedColumn(magnitude(d))];
        float step = static_cast<float>(d) * (divisor == 0 ? 1.0f : range / divisor);
        // Integer parameters always move.
        if (parameter_->valueKind() == 1 && step > -1 && step < 1)
            step = d > 0 ? 1.0f : -1.0f;
        return step;
    }
    if (range == 1)
        return d > 0 ? 1.0f : -1.0f;
    return 0;
}

void ParameterController::applySteps(int32_t curve, int32_t d) {
    if (!relativeReady(curve) || d == 0 || frequencyStep(curve, d))
        return;
    float delta = stepSize(curve, d);
    float single = stepSize(curve, 1);
    float v, lo, hi;
    if (delta == 0 || !readCurrent(v) || !readRange(lo, hi))
        return;
    v = std::max(lo, std::min(v + delta, hi));
    float def;
    if (readDefault(def) && def - single / 2 < v && v < def + single / 2)
        v = def;
    setAndReadBack(v);
}

// Low frequencies shown with one decimal move by 0.1 Hz of the shown value, which the
// curve would step over.
bool ParameterController::frequencyStep(int32_t curve, int32_t d) {
    if (curve != kCurveFrequency || magnitude(d) >= 4 || !parameter_)
        return false;
    std::string text = asciiText(displayText());
    text.erase(0, std::min(text.find_first_not_of(" \t"), text.size()));
    double f = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(f) || f >= kFrequencyLimit || text != hertzText(f))
        return false;
    std::string next = hertzText(d > 0 ? f + 0.1 : f - 0.1);
    parameter_->setFromText(widened(next).c_str(), true);
    return true;
}

} // namespace Ostrel
