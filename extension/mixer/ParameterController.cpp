/*
 * Binds one host parameter to a device control and drives it. bind takes the property's
 * IHostParameter interface and picks the mode; subscribe and unsubscribe attach a dependent
 * through the change service; pushInput queues control values that process applies in relative or
 * absolute mode. touch, endEdit and endEditIfIdle open and close the host's editing state around
 * those changes, timed by the idle service's clock. The parameter's reference is owned here and
 * released in unbind and the destructor.
 */
#include "ParameterController.h"

#include "../../base/IPtr.h"
#include "../module/HostClock.h"
#include "../module/HostService.h"
#include "../module/IChangeService.h"
#include "../module/IIdleService.h"

#include <cmath>
#include <string>
#include <utility>

namespace Ostrel {

namespace {

constexpr int32_t kTextCapacity = 256;

} // namespace

ParameterController::~ParameterController() {
    if (parameter_)
        parameter_->release();
}

void ParameterController::unbind() {
    if (parameter_)
        parameter_->release();
    parameter_ = nullptr;
    watchedThrough_ = IPtr<IChangeService>();
    // Mode, pickup, last value, edit stamp and queued inputs are reset with the parameter, so a
    // later bind starts without history.
    mode_ = kModeUnbound;
    editStamp_.reset();
    pickup_ = kPickupUnknown;
    lastValue_ = kNoLastValue;
    clearInputs();
}

void ParameterController::bind(FUnknown* property, int8_t mode, int8_t pickupState) {
    IHostParameter* p = nullptr;
    // The handed-over property's reference is released whether or not the query succeeds.
    if (property) {
        if (property->queryInterface(IHostParameter::iid, reinterpret_cast<void**>(&p)) !=
            kResultOk)
            p = nullptr;
        // The query's reference is the one kept; the handed-over one is done with.
        property->release();
    }
    // A property without IHostParameter leaves any earlier parameter bound.
    if (p) {
        if (parameter_)
            parameter_->release();
        parameter_ = p;
    }
    // An explicit mode wins; otherwise the host's value kind 0 to 2 becomes the mode directly, and
    // any other kind keeps the previous mode.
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
    if (!changes || changes->attachDependent(parameter_, dependent) != kResultOk)
        return false;
    // Kept so that unsubscribe detaches through the same service it attached through.
    watchedThrough_ = std::move(changes);
    return true;
}

bool ParameterController::unsubscribe(IHostServices* services, IDependent* dependent) {
    if (!parameter_ || !dependent)
        return false;
    IPtr<IChangeService> changes =
        watchedThrough_ ? std::move(watchedThrough_) : hostService<IChangeService>(services);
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
    // Non-finite values never reach the host.
    if (!parameter_ || !std::isfinite(value))
        return;
    if (normalized)
        parameter_->setNormalizedValue(value, true);
    else
        parameter_->setCurrentValue(value, true);
}

bool ParameterController::isValueUnchanged() {
    // Exact float comparison against the value setAndReadBack read back from the host, not the
    // value it requested.
    return parameter_ && parameter_->currentValue() == lastValue_;
}

bool ParameterController::process(IHostServices* services, bool withTouch, int32_t curve) {
    // With no queued inputs nothing happens, not even a touch; absolute mode gets withTouch passed
    // on instead of touching here.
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
    // defaultValue's result is taken as the success flag, and a non-finite default counts as
    // failure.
    return parameter_ && parameter_->defaultValue(&value) && std::isfinite(value);
}

std::u16string ParameterController::displayText() {
    if (!parameter_)
        return {};
    char16_t text[kTextCapacity] = {};
    // Goes in as the buffer's capacity; the host answers the text's length in it.
    int32_t length = kTextCapacity;
    parameter_->displayText(text, &length);
    // Whatever the host wrote or answered, the text ends inside the buffer.
    text[kTextCapacity - 1] = 0;
    // Example: a reported length of 5 cuts the text at 5; a reported 300 leaves only the zero at
    // index 255 to end it.
    if (length >= 0 && length < kTextCapacity)
        text[length] = 0;
    return text;
}

void ParameterController::setAndReadBack(float value) {
    // No null check here: callers must have a bound parameter.
    parameter_->setCurrentValue(value, true);
    float v;
    if (readCurrent(v))
        lastValue_ = v;
}

// ---- Inputs ----

void ParameterController::clearInputs() {
    inputs_.clear();
    inputPending_ = false;
}

void ParameterController::putBackInput(int32_t value) {
    // Put at the front so the returned value is processed before newer ones.
    inputs_.insert(inputs_.begin(), value);
    inputPending_ = true;
}

// ---- Edit state ----

void ParameterController::touch(IHostServices* services) {
    if (!services || !parameter_)
        return;
    // setEditing(true) is sent once per edit, while every touch refreshes the stamp.
    if (!editing_) {
        parameter_->setEditing(true);
        editing_ = true;
    }
    // Without an idle service the stamp is not set, so after a first touch endEdit and isEditIdle
    // refuse until a later touch sets it.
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
    // The stamp is the idle clock truncated to 32 bits; clockPassed compares it with the current
    // time against the timeout.
    return clockPassed(*editStamp_, static_cast<uint32_t>(idle->currentTime()), timeout);
}

bool ParameterController::endEditIfIdle(IHostServices* services, int32_t timeout) {
    if (timeout < 0 || !isEditIdle(services, timeout))
        return false;
    endEdit();
    return true;
}

} // namespace Ostrel
