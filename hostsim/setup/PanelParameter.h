#pragma once
// A panel parameter as the host makes them (IHostServices::queryService with the identifier of
// a kind): on/off, integer, text or list. Every change with notify on, and every
// setSelection, is reported at once to the owner's parameterChanged with the tag; calls that
// change nothing and changes with notify off are not.

#include "base/RefCount.h"
#include "extension/module/IParameter.h"
#include "extension/module/IParameterDefaults.h"
#include "extension/module/IParameterEntries.h"
#include "extension/module/IPlugController.h"
#include "hostsim/host/HostRefCount.h"

#include <map>
#include <string>
#include <vector>

namespace HostSim {

using namespace Ostrel;

class PanelParameter : public IParameter, public IParameterEntries, public IParameterDefaults {
public:
    enum class Kind { OnOff, Integer, Text, List };
    explicit PanelParameter(Kind kind);
    virtual ~PanelParameter() = default;

    // The kind for a kind identifier; false for another identifier.
    static bool kindFor(const FUID& id, Kind& kind);
    // The kind of a parameter that the host made, or null for one it did not.
    static const Kind* kindOf(IParameter* parameter);
    static const char* kindName(Kind kind);

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32_t addRef() override { return refs_.add(); }
    uint32_t release() override;

    void reserved0() override {}
    void reserved1() override {}
    int32_t value() override;
    tresult setSelection(int32_t index) override;
    void reserved2() override {}
    void reserved3() override {}
    tresult setOwner(IPlugController* controller, int32_t tag) override;
    void reserved4() override {}
    int32_t tag() override { return tag_; }
    void reserved5() override {}
    tresult setEnabled(bool enabled) override;
    bool isEnabled() override { return enabled_; }
    void reserved6() override {}
    void reserved7() override {}
    tresult text(char16_t* buffer, int32_t* length) override;
    tresult setText(const char16_t* text, bool notify) override;
    tresult setValue(int32_t value, bool notify) override;
    tresult setMinimum(int32_t minimum) override;
    tresult setMaximum(int32_t maximum) override;

    // IParameterEntries (its reserved slots are the ones above, by name).
    tresult append(const char16_t* text) override;
    tresult clear() override;
    int32_t entryCount() override { return static_cast<int32_t>(entries_.size()); }

    tresult setDefault(float value) override;
    tresult setFlag(int32_t flag, bool on) override;

    Kind kind() const { return kind_; }
    int32_t minimum() const { return minimum_; }
    int32_t maximum() const { return maximum_; }
    const std::vector<std::u16string>& entries() const { return entries_; }
    // The text as text() gives it.
    std::u16string currentText() const;
    float defaultValue() const { return default_; }
    bool flag(int32_t flag) const;
    IPlugController* owner() const { return owner_; }
    uint32_t references() const { return refs_.value(); }

private:
    // Reports a change to the owner when notify is on.
    tresult changed(bool notify);
    // Integers: the range; the value moves into it unreported.
    tresult setRange(int32_t minimum, int32_t maximum);

    HostRefCount refs_;
    Kind kind_;
    int32_t value_ = 0;
    int32_t minimum_ = 0, maximum_ = 100;
    std::u16string text_;
    std::vector<std::u16string> entries_;
    IPlugController* owner_ = nullptr;
    int32_t tag_ = 0;
    bool enabled_ = true;
    float default_ = 0;
    std::map<int32_t, bool> flags_;
};

// The text any parameter answers through IParameter::text, as UTF-8; empty when it answers none.
std::string parameterText(IParameter* parameter);

} // namespace HostSim
