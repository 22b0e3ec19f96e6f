#include "ParameterController.h"

#include "../../base/IPtr.h"
#include "../module/IChangeService.h"
#include "../module/IIdleService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Ostrel {

namespace {

constexpr int32_t kTopPosition = 127;
constexpr int32_t kLargestInput = 127;
constexpr int64_t kFewStepsSpan = 11;
constexpr int32_t kCurveCount = 7;
constexpr int32_t kFrequencyCurve = 5;
constexpr double kFrequencyLimit = 150.0;
constexpr int32_t kTextCapacity = 256;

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

// Positions [begin, end) of step index i among n equal ranges (1 <= n <= 11); 127 is left
// over for the highest step.
void positionRange(int64_t i, int64_t n, int64_t& begin, int64_t& end) {
    int64_t b = kTopPosition / n;
    int64_t r = kTopPosition % b;
    begin = i * b + std::min(i, r);
    end = (i + 1) * b + std::min(i + 1, r);
}

template <class I> IPtr<I> hostService(IHostServices* services) {
    IPtr<I> p;
    if (services && services->queryService(I::iid, p.out()) != kResultOk)
        p.reset();
    return p;
}

// The module's own texts are 8-bit; characters beyond it match no text of ours.
std::string narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::string hertzText(double f) {
    char text[kTextCapacity];
    std::snprintf(text, sizeof text, "%.1f Hz", f);
    return text;
}

} // namespace

ParameterController::~ParameterController() {
    if (parameter_)
        parameter_->release();
}

void ParameterController::unbind() {
    if (parameter_)
        parameter_->release();
    parameter_ = nullptr;
    mode_ = kModeUnbound;
    editStamp_.reset();
    pickup_ = kPickupUnknown;
    lastValue_ = kNoLastValue;
    clearInputs();
}

void ParameterController::bind(FUnknown* property, int8_t mode, int8_t pickupState) {
    IHostParameter* p = nullptr;
    if (property) {
        if (property->queryInterface(IHostParameter::iid, reinterpret_cast<void**>(&p)) !=
            kResultOk)
            p = nullptr;
        // The query's reference is the one kept; the handed-over one is done with.
        property->release();
    }
    if (p) {
        if (parameter_)
            parameter_->release();
        parameter_ = p;
    }
    if (mode != kModeUnbound) {
        mode_ = mode;
    } else if (p) {
        int32_t kind = p->valueKind();
        if (kind >= 0 && kind <= 2)
            mode_ = static_cast<int8_t>(kind);
    }
    pickup_ = pickupState;
}

bool ParameterController::subscribe(IHostServices* services, IDependent* dependent) {
    if (!parameter_ || !dependent)
        return false;
    IPtr<IChangeService> changes = hostService<IChangeService>(services);
    return changes && changes->attachDependent(parameter_, dependent) == kResultOk;
}

bool ParameterController::unsubscribe(IHostServices* services, IDependent* dependent) {
    if (!parameter_ || !dependent)
        return false;
    IPtr<IChangeService> changes = hostService<IChangeService>(services);
    return changes && changes->detachDependent(parameter_, dependent) == kResultOk;
}

void ParameterController::pushInput(int32_t value) {
    if (!parameter_)
        return;
    inputs_.push_back(value);
    inputPending_ = true;
}

bool ParameterController::readValue(float* out, bool normalized) {
    float v;
    if (!out || !(normalized ? readNormalized(v) : readCurrent(v)))
        return false;
    *out = v;
    return true;
}

void ParameterController::writeValue(float value, bool normalized) {
    if (!parameter_ || !std::isfinite(value))
        return;
    if (normalized)
        parameter_->setNormalizedValue(value, true);
    else
        parameter_->setCurrentValue(value, true);
}

bool ParameterController::isValueUnchanged() {
    return parameter_ && parameter_->currentValue() == lastValue_;
}

bool ParameterController::process(IHostServices* services, bool withTouch, int32_t curve) {
    if (inputs_.empty())
        return false;
    if (withTouch && mode_ != kModeAbsolute)
        touch(services);
    if (mode_ == kModeRelative)
        processRelative(curve);
    else if (mode_ == kModeAbsolute)
        processAbsolute(services, withTouch);
    return true;
}

// ---- Host answers ----

bool ParameterController::readCurrent(float& value) {
    if (!parameter_)
        return false;
    value = parameter_->currentValue();
    return std::isfinite(value);
}

bool ParameterController::readNormalized(float& value) {
    if (!parameter_)
        return false;
    value = parameter_->normalizedValue();
    return std::isfinite(value);
}

bool ParameterController::readRange(float& minimum, float& maximum) {
    if (!parameter_)
        return false;
    minimum = parameter_->minimum();
    maximum = parameter_->maximum();
    return std::isfinite(minimum) && std::isfinite(maximum);
}

bool ParameterController::readDefault(float& value) {
    return parameter_ && parameter_->defaultValue(&value) && std::isfinite(value);
}

std::u16string ParameterController::displayText() {
    if (!parameter_)
        return {};
    char16_t text[kTextCapacity] = {};
    int32_t length = kTextCapacity;
    parameter_->displayText(text, &length);
    // Whatever the host wrote or answered, the text ends inside the buffer.
    text[kTextCapacity - 1] = 0;
    if (length >= 0 && length < kTextCapacity)
        text[length] = 0;
    return text;
}

void ParameterController::setAndReadBack(float value) {
    parameter_->setCurrentValue(value, true);
    float v;
    if (readCurrent(v))
        lastValue_ = v;
}

// ---- Inputs ----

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

void ParameterController::clearInputs() {
    inputs_.clear();
    inputPending_ = false;
}

void ParameterController::putBackInput(int32_t value) {
    inputs_.push_front(value);
    inputPending_ = true;
}

// ---- Absolute knobs ----

void ParameterController::processAbsolute(IHostServices* services, bool withTouch) {
    int32_t first = inputs_.empty() ? -1 : inputs_.front();
    int32_t last = inputs_.empty() ? -1 : inputs_.back();
    clearInputs();
    if (first < 0 || last < 0 || !parameter_)
        return;
    int32_t lowest;
    double x = fewSteps(lowest) >= 0 ? stepForPosition(last) : valueForPositions(first, last);
    if (pickup_ < kPickupCaught || x == kNoValue)
        return;
    if (withTouch)
        touch(services);
    setAndReadBack(static_cast<float>(x));
}

int32_t ParameterController::fewSteps(int32_t& lowest) {
    lowest = parameter_->integerMinimum();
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
    if (v - s <= x && x <= v + s)
        pickup_ = kPickupCaught;
    else
        pickup_ = x < v ? kPickupBelow : kPickupAbove;
    return true;
}

double ParameterController::stepForPosition(int32_t position) {
    if (pickup_ == kPickupUnknown)
        startPickup(position);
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

// ---- Relative encoders ----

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
    if (curve != kFrequencyCurve || magnitude(d) >= 4 || !parameter_)
        return false;
    std::string text = narrow(displayText());
    text.erase(0, std::min(text.find_first_not_of(" \t"), text.size()));
    double f = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(f) || f >= kFrequencyLimit || text != hertzText(f))
        return false;
    std::string next = hertzText(d > 0 ? f + 0.1 : f - 0.1);
    parameter_->setFromText(std::u16string(next.begin(), next.end()).c_str(), true);
    return true;
}

// ---- Edit state ----

void ParameterController::touch(IHostServices* services) {
    if (!services || !parameter_)
        return;
    if (!editing_) {
        parameter_->setEditing(true);
        editing_ = true;
    }
    if (IPtr<IIdleService> idle = hostService<IIdleService>(services))
        editStamp_ = static_cast<uint32_t>(idle->currentTime());
}

bool ParameterController::endEdit() {
    if (!parameter_ || !editStamp_ || !editing_)
        return false;
    parameter_->setEditing(false);
    editing_ = false;
    float v;
    if (readNormalized(v))
        parameter_->setNormalizedValue(v, true);
    editStamp_.reset();
    return true;
}

bool ParameterController::isEditIdle(IHostServices* services, int32_t timeout) {
    if (!services || timeout < 0 || !parameter_ || !editStamp_ || !editing_)
        return false;
    IPtr<IIdleService> idle = hostService<IIdleService>(services);
    if (!idle)
        return false;
    // A clock that went back counts as quiet long enough.
    auto quiet = static_cast<int32_t>(static_cast<uint32_t>(idle->currentTime()) - *editStamp_);
    return quiet >= timeout || quiet < 0;
}

bool ParameterController::endEditIfIdle(IHostServices* services, int32_t timeout) {
    if (timeout < 0 || !isEditIdle(services, timeout))
        return false;
    endEdit();
    return true;
}

} // namespace Ostrel
