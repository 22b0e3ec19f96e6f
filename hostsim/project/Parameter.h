#pragma once
// A property of a simulated host object: a parameter with a kind, a range, an optional
// default and a display format, or a text property (kind 0) whose display text is its text.
// Changes the module makes are traced (SET, EDIT); watchers hear of every change later.

#include "extension/module/IHostParameter.h"
#include "hostsim/host/SimObject.h"
#include "hostsim/host/TracedObject.h"
#include "hostsim/project/DisplayFormat.h"
#include "hostsim/project/TreeHost.h"

#include <optional>
#include <set>
#include <string>

namespace HostSim {

class HostObject;

class Parameter : public SimObject<IHostParameter>, public TracedObject {
public:
    // Continuous parameters answer their position as a step number out of this many.
    static constexpr int32_t kContinuousSteps = 1000;

    struct Definition {
        std::string name;
        uint32_t tag = 0;
        int32_t kind = 2; // 0 other, 1 integer, 2 continuous
        double minimum = 0;
        double maximum = 1;
        std::optional<double> defaultValue;
        std::optional<double> value; // the start value; else the default, else the minimum
        DisplayFormat format;
        std::u16string title;               // empty: the name
        bool translated = false;            // the title is English, shown in the host's language
        std::optional<std::u16string> text; // a text property with this text
    };

    // host and owner outlive the parameter's use by the host (the owner lets go of it when it
    // goes, see orphan).
    Parameter(TreeHost& host, HostObject& owner, const Definition& definition);

    int32_t integerValue() override;
    int32_t integerMinimum() override;
    int32_t integerMaximum() override;
    int32_t valueKind() override { return text_ ? 0 : kind_; }
    uint32_t tag() override { return tag_; }
    void setEditing(bool on) override;
    void displayText(char16_t* buffer, int32_t* capacity) override;
    void setFromText(const char16_t* text, bool notify) override;
    float currentValue() override;
    void setCurrentValue(float value, bool notify) override;
    float minimum() override { return text_ ? 0.f : static_cast<float>(minimum_); }
    float maximum() override { return text_ ? 0.f : static_cast<float>(maximum_); }
    float normalizedValue() override;
    void setNormalizedValue(float value, bool notify) override;
    FUnknown* owner() override;
    bool defaultValue(float* value) override;
    void setIntegerValue(int32_t value, bool notify) override;

    std::string traceName() const override { return traceName_; }

    const std::string& name() const { return name_; }
    const char16_t* title();
    bool isText() const { return text_; }
    double value() const { return value_; }
    double lowest() const { return minimum_; }
    double highest() const { return maximum_; }
    // The text of a text property (empty for others); valid while the parameter lives.
    const char16_t* text() const { return text16_->c_str(); }
    // What displayText shows.
    std::u16string display() const;
    bool editing() const { return editing_; }

    // The user changes the value (clamped to the range, rounded for integers; a value that
    // is not finite is kept as it is); watchers hear of it when it changed.
    void userSet(double value);
    // The user types a text: a text property takes it; a parameter reads it as its format
    // does. False when the parameter cannot read it (nothing changes).
    bool userSetText(const std::u16string& text);
    void setRange(double minimum, double maximum);
    // The display text stays empty while that text property is empty (quick controls
    // without a destination).
    void showOnlyWith(const Parameter* destination) { destination_ = destination; }
    // The owner is gone; owner() answers null from now on.
    void orphan() { owner_ = nullptr; }

private:
    // Keeps the value; answers whether it changed and tells the watchers if so and asked.
    bool store(double value, bool notify);
    bool storeText(const std::u16string& text, bool notify);
    void traceSet();
    std::string utf8(const char16_t* english) const;

    TreeHost* host_;
    HostObject* owner_;
    std::string name_;
    std::string traceName_;
    uint32_t tag_;
    int32_t kind_;
    double minimum_, maximum_;
    std::optional<double> default_;
    double value_ = 0;
    DisplayFormat format_;
    std::u16string title_;
    bool translated_;
    bool text_;
    // Every text handed out stays valid; each distinct one is kept once, so a long session of
    // texts that come again does not grow.
    std::set<std::u16string> texts_;
    const std::u16string* text16_; // the current text, one of texts_
    const Parameter* destination_ = nullptr;
    bool editing_ = false;
};

} // namespace HostSim
