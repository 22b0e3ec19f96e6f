/*
 * Implements the host's panel parameters of four kinds in one class. A single value_ serves as the
 * on/off state, the integer or the list index, while text parameters keep text_ instead. Setters
 * normalise the input for the kind and do nothing when the value stays the same; otherwise they
 * report through changed to the owner set by setOwner. List entries come through
 * IParameterEntries, which queryInterface offers only to list parameters, and parameterText reads
 * any IParameter's text as UTF-8.
 */
#include "hostsim/setup/PanelParameter.h"

#include "hostsim/host/Utf16.h"

#include <algorithm>
#include <climits>

namespace HostSim {

namespace {

// A decimal integer that fills the text.
bool decimal(const std::u16string& s, int32_t& out) {
    // With eleven characters at most, v cannot overflow long long, so the range check below sees
    // the true value: "2147483648" is rejected there, and "007" reads as 7.
    if (s.empty() || s.size() > 11)
        return false;
    long long v = 0;
    size_t i = s[0] == u'-' ? 1 : 0;
    if (i == s.size())
        return false;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return false;
        v = v * 10 + (s[i] - u'0');
    }
    v = s[0] == u'-' ? -v : v;
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

std::u16string fromInt(int32_t v) {
    std::string s = std::to_string(v);
    // to_string yields ASCII only, so widening each byte gives the same digits.
    return std::u16string(s.begin(), s.end());
}

} // namespace

PanelParameter::PanelParameter(Kind kind) : kind_(kind) {
    // On/off parameters hold 0 or 1, so their maximum reads as 1; other kinds start with the range
    // 0 to 100.
    if (kind == Kind::OnOff)
        maximum_ = 1;
}

bool PanelParameter::kindFor(const FUID& id, Kind& kind) {
    struct {
        const FUID& id;
        Kind kind;
    } const table[] = {{kOnOffParameter, Kind::OnOff},
                       {kIntegerParameter, Kind::Integer},
                       {kTextParameter, Kind::Text},
                       {kListParameter, Kind::List}};
    for (const auto& e : table)
        if (id == e.id) {
            kind = e.kind;
            return true;
        }
    return false;
}

const PanelParameter::Kind* PanelParameter::kindOf(IParameter* parameter) {
    auto* p = dynamic_cast<PanelParameter*>(parameter);
    return p ? &p->kind_ : nullptr;
}

const char* PanelParameter::kindName(Kind kind) {
    switch (kind) {
    case Kind::OnOff:
        return "on/off";
    case Kind::Integer:
        return "integer";
    case Kind::Text:
        return "text";
    case Kind::List:
        return "list";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

tresult PanelParameter::queryInterface(const FUID& iid, void** obj) {
    if (iid == FUnknown::iid || iid == IParameter::iid)
        return answerInterface(static_cast<IParameter*>(this), static_cast<IParameter*>(this), obj);
    if (iid == IParameterDefaults::iid)
        return answerInterface(static_cast<IParameter*>(this),
                               static_cast<IParameterDefaults*>(this), obj);
    // Entries are offered to list parameters only; other kinds answer no interface.
    if (iid == IParameterEntries::iid && kind_ == Kind::List)
        return answerInterface(static_cast<IParameter*>(this),
                               static_cast<IParameterEntries*>(this), obj);
    return noInterface(obj);
}

uint32_t PanelParameter::release() {
    uint32_t n = refs_.drop();
    if (n == 0)
        delete this;
    return n;
}

tresult PanelParameter::changed(bool notify) {
    if (notify && owner_) {
        // The owner may let go of the parameter while it hears of the change.
        addRef();
        owner_->parameterChanged(this, tag_);
        release();
    }
    return kResultOk;
}

int32_t PanelParameter::value() {
    return kind_ == Kind::Text ? 0 : value_;
}

tresult PanelParameter::setSelection(int32_t index) {
    if (kind_ != Kind::List)
        return kResultFalse;
    // An index outside the entries leaves the value as it was: with three entries, setSelection(5)
    // keeps the selection and still reports.
    if (index >= 0 && index < entryCount())
        value_ = index;
    // Every selection is reported, also of the entry that was selected already.
    return changed(true);
}

tresult PanelParameter::setOwner(IPlugController* controller, int32_t tag) {
    owner_ = controller;
    tag_ = tag;
    return kResultOk;
}

tresult PanelParameter::setEnabled(bool enabled) {
    enabled_ = enabled;
    return kResultOk;
}

std::u16string PanelParameter::currentText() const {
    switch (kind_) {
    case Kind::Text:
        return text_;
    case Kind::List:
        // A list with no entries, as after clear, reads as empty text.
        return value_ < static_cast<int32_t>(entries_.size()) ? entries_[value_] : u"";
    default:
        return fromInt(value_);
    }
}

tresult PanelParameter::text(char16_t* buffer, int32_t* length) {
    if (!buffer || !length || *length <= 0)
        return kInvalidArgument;
    std::u16string t = currentText();
    // Copies at most *length - 1 characters plus a terminator and gives back the count without it:
    // "Hello" into a buffer of 4 yields "Hel" and *length 3.
    int32_t n = std::min(static_cast<int32_t>(t.size()), *length - 1);
    std::copy(t.begin(), t.begin() + n, buffer);
    buffer[n] = 0;
    *length = n;
    return kResultOk;
}

tresult PanelParameter::setText(const char16_t* text, bool notify) {
    if (!text)
        return kInvalidArgument;
    std::u16string t(text);
    if (kind_ == Kind::Text) {
        if (t == text_)
            return kResultOk;
        text_ = t;
        return changed(notify);
    }
    if (kind_ == Kind::List) {
        // With repeated entries, the first match decides the index.
        auto it = std::find(entries_.begin(), entries_.end(), t);
        if (it == entries_.end())
            return kResultFalse;
        return setValue(static_cast<int32_t>(it - entries_.begin()), notify);
    }
    int32_t v = 0;
    // On/off and integer parameters take decimal text, and setValue then normalises it: "5" turns
    // an on/off parameter on.
    if (!decimal(t, v))
        return kResultFalse;
    return setValue(v, notify);
}

tresult PanelParameter::setValue(int32_t value, bool notify) {
    switch (kind_) {
    case Kind::Text:
        return kResultFalse;
    case Kind::List:
        if (value < 0 || value >= entryCount())
            return kResultFalse;
        break;
    case Kind::OnOff:
        value = value != 0 ? 1 : 0;
        break;
    case Kind::Integer:
        // The upper bound is raised to the minimum when the range is inverted, as std::clamp needs
        // lo <= hi: with minimum 10 and maximum 5, every value becomes 10.
        value = std::clamp(value, minimum_, std::max(minimum_, maximum_));
        break;
    }
    if (value == value_)
        return kResultOk;
    value_ = value;
    return changed(notify);
}

tresult PanelParameter::setMinimum(int32_t minimum) {
    return setRange(minimum, maximum_);
}

tresult PanelParameter::setMaximum(int32_t maximum) {
    return setRange(minimum_, maximum);
}

tresult PanelParameter::setRange(int32_t minimum, int32_t maximum) {
    if (kind_ != Kind::Integer)
        return kResultFalse;
    minimum_ = minimum;
    maximum_ = maximum;
    // The value follows the new range silently: value 50 after setMaximum(20) becomes 20 with no
    // report.
    value_ = std::clamp(value_, minimum_, std::max(minimum_, maximum_));
    return kResultOk;
}

tresult PanelParameter::append(const char16_t* text) {
    if (!text)
        return kInvalidArgument;
    entries_.emplace_back(text);
    return kResultOk;
}

tresult PanelParameter::clear() {
    entries_.clear();
    // Clearing resets the selection without reporting it.
    value_ = 0;
    return kResultOk;
}

tresult PanelParameter::setDefault(float value) {
    default_ = value;
    return kResultOk;
}

tresult PanelParameter::setFlag(int32_t flag, bool on) {
    flags_[flag] = on;
    return kResultOk;
}

bool PanelParameter::flag(int32_t flag) const {
    auto it = flags_.find(flag);
    // A flag never set reads as off.
    return it != flags_.end() && it->second;
}

std::string parameterText(IParameter* parameter) {
    // Text longer than 4095 characters is cut there by text(); any failure answers empty.
    char16_t buffer[4096];
    int32_t length = 4096;
    if (!parameter || parameter->text(buffer, &length) != kResultOk)
        return {};
    return toUtf8(std::u16string(buffer, static_cast<size_t>(length)));
}

} // namespace HostSim
