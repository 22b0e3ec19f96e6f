/*
 * Stands in as a host parameter that stores one float value, clamped to [low, high], and converts
 * it to and from normalized, integer and text form. It also writes its display text into a
 * caller's buffer. Tests build one through continuous or stepped, then set the public fields to
 * shape its answers: a fixed text, a default, a normalized override, or a display that overruns
 * its buffer. Each call that changes the value appends a label to calls unless record is off, and
 * called looks for one label. The constructor is private, so instances live on the heap, and the
 * last release deletes them.
 */
#pragma once
// A host parameter whose range, kind, steps, default and display a test sets, and which
// records the calls that change it. Reference counted; gone at the last release.

#include "base/RefCount.h"
#include "extension/module/IHostParameter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TestParameter : public Ostrel::IHostParameter {
public:
    using tresult = Ostrel::tresult;
    using FUID = Ostrel::FUID;

    // A continuous parameter from lo to hi at value v, shown with format.
    static TestParameter* continuous(float lo, float hi, float v, const char* format = "%.2f") {
        auto* p = new TestParameter;
        p->low = lo;
        p->high = hi;
        p->value = v;
        p->format = format;
        return p;
    }
    // An integer parameter with steps first to last; the value is the step number.
    static TestParameter* stepped(int32_t first, int32_t last, int32_t step) {
        // The steps become the range and "%.0f" the format, so stepped(0, 4, 2) holds 2.0 in [0,
        // 4] and shows "2".
        auto* p = continuous(static_cast<float>(first), static_cast<float>(last),
                             static_cast<float>(step), "%.0f");
        p->kind = 1;
        p->stepLow = first;
        p->stepHigh = last;
        return p;
    }

    tresult queryInterface(const FUID& iid, void** obj) override {
        if (iid == FUnknown::iid || iid == IHostParameter::iid)
            return Ostrel::answerInterface(this, static_cast<IHostParameter*>(this), obj);
        return Ostrel::noInterface(obj);
    }
    uint32_t addRef() override { return refs.add(); }
    // Returns the count saved before delete, so the object is never read after it is gone.
    uint32_t release() override {
        uint32_t n = refs.drop();
        if (n == 0)
            delete this;
        return n;
    }

    // Rounds half away from zero: 2.5 gives 3.
    int32_t integerValue() override { return static_cast<int32_t>(std::lround(value)); }
    int32_t integerMinimum() override { return stepLow; }
    int32_t integerMaximum() override { return stepHigh; }
    int32_t valueKind() override { return kind; }
    uint32_t tag() override { return 7; }
    void setEditing(bool on) override { note(on ? "edit on" : "edit off"); }
    void displayText(char16_t* buffer, int32_t* capacity) override {
        if (unterminated) {
            // A careless host: fills the whole buffer and claims more.
            for (int32_t i = 0; i < *capacity; ++i)
                buffer[i] = u'x';
            *capacity += 1000;
            return;
        }
        std::string text = shown();
        // Capacity counts char16 slots including the terminator, and comes back as the length
        // written: "0.50" with capacity 3 yields "0." and 2.
        int32_t n = std::min(static_cast<int32_t>(text.size()), *capacity - 1);
        // Each byte widens as unsigned char, so bytes above 127 keep their value.
        for (int32_t i = 0; i < n; ++i)
            buffer[i] = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
        buffer[n] = 0;
        *capacity = n;
    }
    void setFromText(const char16_t* text, bool) override {
        std::string s;
        for (; *text; ++text)
            s.push_back(static_cast<char>(*text));
        note("text " + s);
        // strtod reads a leading number: "7x" sets 7, clamped to the range, while "abc" parses
        // nothing and leaves the value, though the call is still recorded.
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (end != s.c_str())
            value = clamp(static_cast<float>(v));
    }
    float currentValue() override { return value; }
    void setCurrentValue(float v, bool) override {
        note("set");
        value = clamp(v);
    }
    float minimum() override { return low; }
    float maximum() override { return high; }
    float normalizedValue() override {
        // On [0, 10] with value 2.5 this gives 0.25.
        return normalizedOverride ? *normalizedOverride : (value - low) / (high - low);
    }
    void setNormalizedValue(float v, bool) override {
        note("normalized");
        // 0.5 on [0, 10] maps to 5; inputs outside 0 to 1 end up clamped at a bound.
        value = clamp(low + v * (high - low));
    }
    FUnknown* owner() override { return nullptr; }
    bool defaultValue(float* out) override {
        // Without a default, out is left untouched.
        if (!defaultSetting)
            return false;
        *out = *defaultSetting;
        return true;
    }
    void setIntegerValue(int32_t v, bool) override {
        note("integer");
        value = clamp(static_cast<float>(v));
    }

    // The display text: the fixed text when set, else the value in the format.
    std::string shown() const {
        if (fixedText)
            return *fixedText;
        char text[256];
        std::snprintf(text, sizeof text, format.c_str(), static_cast<double>(value));
        return text;
    }
    bool called(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }
    uint32_t references() const { return refs.value(); }

    float low = 0, high = 1, value = 0;
    int32_t kind = 2;
    int32_t stepLow = 0, stepHigh = 1000000;
    std::optional<float> defaultSetting;
    std::optional<float> normalizedOverride;
    std::string format = "%.2f";
    std::optional<std::string> fixedText;
    bool unterminated = false;
    bool record = true;
    std::vector<std::string> calls;

private:
    TestParameter() = default;
    virtual ~TestParameter() = default;
    void note(std::string call) {
        if (record)
            calls.push_back(std::move(call));
    }
    // For example, 1.5 on [0, 1] becomes 1, and -2 becomes 0.
    float clamp(float v) const { return v < low ? low : v > high ? high : v; }

    Ostrel::RefCount refs;
};
