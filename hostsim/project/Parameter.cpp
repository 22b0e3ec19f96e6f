/*
 * Implements a host property that the module reads and writes through IHostParameter. Its mode,
 * numeric or text, is fixed at construction: a numeric one keeps a double inside its range, a text
 * one keeps a text. Every setter goes through store or storeText, which compare with the current
 * value and notify the host only on a real change; the module's setters then trace a SET line.
 * Display text comes from the DisplayFormat with the host's translated Off and On, and typed text
 * is read back through the same format.
 */
#include "hostsim/project/Parameter.h"
#include "hostsim/host/Trace.h"

#include "hostsim/host/Utf16.h"
#include "hostsim/project/HostObject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace HostSim {

namespace {

std::string numberText(double v) {
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v > 0 ? "inf" : "-inf";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

int32_t toInt32(double v) {
    if (!std::isfinite(v))
        return 0;
    // Rounds and clamps before the cast, so a value beyond the int32 range cannot overflow; a
    // value that is not finite gives 0.
    return static_cast<int32_t>(std::clamp(std::round(v), double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

Parameter::Parameter(TreeHost& host, HostObject& owner, const Definition& definition)
    : host_(&host), owner_(&owner), name_(definition.name),
      traceName_(owner.traceName() + " " + traceQuoted(definition.name)), tag_(definition.tag),
      kind_(definition.kind), minimum_(definition.minimum), maximum_(definition.maximum),
      default_(definition.defaultValue), format_(definition.format),
      title_(definition.title.empty() ? toUtf16(definition.name) : definition.title),
      translated_(definition.translated), text_(definition.text.has_value()) {
    // text16_ always points into texts_, and a numeric parameter points at an empty text.
    text16_ = &*texts_.insert(definition.text.value_or(std::u16string())).first;
    if (!text_)
        store(definition.value ? *definition.value : default_ ? *default_ : minimum_, false);
}

const char16_t* Parameter::title() {
    return translated_ ? host_->translate(title_.c_str()) : title_.c_str();
}

std::string Parameter::utf8(const char16_t* english) const {
    const char16_t* t = host_->translate(english);
    return toUtf8(t ? t : english);
}

std::u16string Parameter::display() const {
    if (text_)
        return *text16_;
    // A quick control whose destination text is empty shows nothing, whatever its value.
    if (destination_ && destination_->text16_->empty())
        return {};
    return toUtf16(format_.text(value_, minimum_, utf8(u"Off"), utf8(u"On")));
}

bool Parameter::store(double value, bool notify) {
    if (text_)
        return false;
    double v = value;
    if (std::isfinite(v)) {
        v = std::clamp(v, minimum_, maximum_);
        // An integer rounds after clamping and is clamped again, because rounding can leave a
        // fractional range: with maximum 2.5, the value 2.5 rounds to 3 and is clamped back to
        // 2.5.
        if (kind_ == 1)
            v = std::clamp(std::round(v), minimum_, maximum_);
    }
    // NaN never equals itself, so two NaNs count as the same value.
    bool same = v == value_ || (std::isnan(v) && std::isnan(value_));
    value_ = v;
    if (!same && notify)
        host_->changed(this, 1);
    return !same;
}

bool Parameter::storeText(const std::u16string& text, bool notify) {
    if (*text16_ == text)
        return false;
    text16_ = &*texts_.insert(text).first;
    if (notify)
        host_->changed(this, 1);
    return true;
}

void Parameter::traceSet() {
    if (!host_->tracing())
        return;
    host_->trace("SET " + traceName_ + " " + numberText(text_ ? 0 : value_) + " " +
                 traceQuoted(toUtf8(display())));
}

int32_t Parameter::integerValue() {
    if (text_)
        return 0;
    if (kind_ == 1)
        return toInt32(value_);
    // A continuous value answers its position in steps: a normalized value of 0.25 gives 250.
    return toInt32(normalizedValue() * kContinuousSteps);
}

int32_t Parameter::integerMinimum() {
    return kind_ == 1 && !text_ ? toInt32(minimum_) : 0;
}

int32_t Parameter::integerMaximum() {
    if (text_)
        return 0;
    return kind_ == 1 ? toInt32(maximum_) : kContinuousSteps;
}

void Parameter::setEditing(bool on) {
    editing_ = on;
    if (host_->tracing())
        host_->trace("EDIT " + traceName_ + (on ? " on" : " off"));
}

void Parameter::displayText(char16_t* buffer, int32_t* capacity) {
    if (!capacity)
        return;
    if (!buffer || *capacity <= 0) {
        *capacity = 0;
        return;
    }
    std::u16string t = display();
    // capacity comes in as the buffer size, counting the terminating zero, and goes out as the
    // characters written: a 5-unit text into capacity 4 writes 3.
    size_t n = std::min(t.size(), static_cast<size_t>(*capacity) - 1);
    // A cut never leaves half of a surrogate pair.
    if (n > 0 && n < t.size() && t[n - 1] >= 0xD800 && t[n - 1] <= 0xDBFF)
        --n;
    std::copy(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n), buffer);
    buffer[n] = 0;
    *capacity = static_cast<int32_t>(n);
}

void Parameter::setFromText(const char16_t* text, bool notify) {
    if (!text)
        return;
    std::u16string t(text);
    if (text_) {
        storeText(t, notify);
    } else {
        double v = 0;
        // Text that cannot be read changes nothing and is not traced.
        if (!format_.read(toUtf8(t), minimum_, utf8(u"Off"), utf8(u"On"), v))
            return;
        store(v, notify);
    }
    traceSet();
}

float Parameter::currentValue() {
    return text_ ? 0.f : static_cast<float>(value_);
}

void Parameter::setCurrentValue(float value, bool notify) {
    if (text_ || !std::isfinite(value))
        return;
    // The value the host answers, written back, leaves it as it is.
    store(value == currentValue() ? value_ : value, notify);
    traceSet();
}

float Parameter::normalizedValue() {
    if (text_ || maximum_ <= minimum_)
        return 0.f;
    return static_cast<float>((value_ - minimum_) / (maximum_ - minimum_));
}

void Parameter::setNormalizedValue(float value, bool notify) {
    if (text_ || !std::isfinite(value))
        return;
    double n = std::clamp(static_cast<double>(value), 0.0, 1.0);
    // The same rule as setCurrentValue applies: echoing normalizedValue keeps value_. Otherwise
    // the clamped position maps into the range, so 0.5 on 0 to 10 gives 5.
    store(value == normalizedValue() ? value_ : minimum_ + n * (maximum_ - minimum_), notify);
    traceSet();
}

void Parameter::setIntegerValue(int32_t value, bool notify) {
    if (text_)
        return;
    double v = value_;
    // An unchanged integerValue keeps value_ for the same reason. A continuous step maps back
    // linearly, so 250 on 0 to 10 gives 2.5; an integer goes in as it is, for store to clamp.
    if (value != integerValue())
        v = kind_ == 1 ? value
                       : minimum_ + std::clamp(value, 0, kContinuousSteps) * (maximum_ - minimum_) /
                                        kContinuousSteps;
    store(v, notify);
    traceSet();
}

FUnknown* Parameter::owner() {
    return owner_;
}

bool Parameter::defaultValue(float* value) {
    if (!value || !default_)
        return false;
    *value = static_cast<float>(*default_);
    return true;
}

void Parameter::userSet(double value) {
    store(value, true);
}

bool Parameter::userSetText(const std::u16string& text) {
    if (text_) {
        storeText(text, true);
        return true;
    }
    double v = 0;
    if (!format_.read(toUtf8(text), minimum_, utf8(u"Off"), utf8(u"On"), v))
        return false;
    store(v, true);
    return true;
}

void Parameter::setRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

} // namespace HostSim
