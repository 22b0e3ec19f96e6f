/*
 * Builds a mixer channel's tree of properties and parts. Each property takes a free tag from the
 * object it belongs to and a translated title. Parts such as Inserts, Panner and Quick Controls
 * become children whose handles extend the channel's handle. The equalizer is either a child or a
 * separately held part that only objectByName reaches, and queryInterface adds IObjectByName on
 * top of the HostObject interfaces.
 */
#include "hostsim/project/Channel.h"

#include "hostsim/project/Parameter.h"

#include <cstring>

namespace HostSim {

namespace {

const char* objectNameOf(Channel::Kind kind) {
    // Audio leaves the switch and reaches the final return, which also covers any value outside
    // the enum.
    switch (kind) {
    case Channel::Kind::Synth:
        return "Synth";
    case Channel::Kind::Midi:
        return "MidiChannel";
    case Channel::Kind::Audio:
        break;
    }
    return "AudioChannel";
}

// A property the host gives the object itself: a tag of the host's, a title in the host's
// language.
Parameter* add(TreeHost& host, HostObject& object, Parameter::Definition definition) {
    // Any tag already in the definition is overwritten with one that the object hands out.
    definition.tag = object.freeHostTag();
    definition.translated = true;
    auto* p = new Parameter(host, object, definition);
    object.addProperty(p);
    return p;
}

Parameter* addText(TreeHost& host, HostObject& object, const char* name, const char16_t* title,
                   const std::u16string& text = {}) {
    Parameter::Definition s;
    s.name = name;
    s.title = title;
    s.text = text;
    return add(host, object, s);
}

Parameter::Definition numeric(const char* name, const char16_t* title, double minimum,
                              double maximum, std::optional<double> defaultValue,
                              DisplayFormat format, int32_t kind = 2) {
    Parameter::Definition s;
    s.name = name;
    s.title = title;
    s.minimum = minimum;
    s.maximum = maximum;
    s.defaultValue = defaultValue;
    s.format = std::move(format);
    s.kind = kind;
    return s;
}

HostObject* addPart(HostObject& parent, const char* name) {
    // The child's handle extends the parent's with a backslash: "Audio 1" and "Panner" give "Audio
    // 1\Panner".
    auto* c = new HostObject(name, parent.ref() + "\\" + name);
    parent.addChild(c);
    return c;
}

void addEqualizerBands(TreeHost& host, HostObject& eq) {
    const double frequencies[] = {100, 500, 2000, 8000};
    for (int b = 1; b <= 4; ++b) {
        std::string band = "band" + std::to_string(b) + ":";
        // Band 3, for example, gives names like "band3:gain" and titles like "EQ 3 Gain".
        std::u16string title = u"EQ " + std::u16string(1, char16_t(u'0' + b)) + u" ";
        auto addBandParameter = [&](const char* what, const char16_t* titled, double lo, double hi,
                                    std::optional<double> d, DisplayFormat f, int32_t kind = 2) {
            std::string name = band + what;
            std::u16string t = title + titled;
            Parameter::Definition s =
                numeric(name.c_str(), t.c_str(), lo, hi, d, std::move(f), kind);
            add(host, eq, s);
        };
        addBandParameter("on", u"On", 0, 1, std::nullopt, DisplayFormat::onOff(), 1);
        addBandParameter(
            "type", u"Type", 0, 4, std::nullopt,
            DisplayFormat::list({"Peak", "Low Shelf", "High Shelf", "Low Cut", "High Cut"}), 1);
        addBandParameter("gain", u"Gain", -24, 24, 0, DisplayFormat::printf("%.1f dB"));
        addBandParameter("freq", u"Freq.", 20, 20000, frequencies[b - 1], DisplayFormat::hz());
        addBandParameter("q", u"Quality", 0.5, 10, 1, DisplayFormat::printf("%.1f"));
    }
}

} // namespace

Channel::Channel(TreeHost& host, Kind kind, const std::string& handle, const std::u16string& name,
                 const Options& options)
    : HostObject(objectNameOf(kind), handle), kind_(kind), slot_(options.slot) {
    name_ = addText(host, *this, "name", u"Name", name);
    add(host, *this, numeric("volume", u"Volume", -60, 6, 0, DisplayFormat::db()));
    if (kind == Kind::Midi) {
        // Centred, without a default.
        Parameter::Definition pan =
            numeric("pan", u"Pan", -64, 63, std::nullopt, DisplayFormat::printf("%.0f"), 1);
        pan.value = 0;
        add(host, *this, pan);
        addText(host, *this, "output", u"output");
    } else {
        addPart(*this, "Inserts");
        HostObject* panner = addPart(*this, "Panner");
        add(host, *panner, numeric("panX", u"Pan Left-Right", -1, 1, 0, DisplayFormat()));
        add(host, *panner, numeric("panX2", u"panX2", -1, 1, 0, DisplayFormat()));
        add(host, *panner,
            numeric("stereoPanType", u"stereoPanType", 0, 1, std::nullopt,
                    DisplayFormat::list({"Balance", "Combined"}), 1));
    }
    HostObject* quick = addPart(*this, "Quick Controls");
    std::vector<Parameter*> values;
    for (int n = 1; n <= 8; ++n) {
        std::string name = "QuickControl" + std::to_string(n);
        // The title is the ASCII name widened byte by byte to 16 bits.
        std::u16string title(name.begin(), name.end());
        values.push_back(
            add(host, *quick,
                numeric(name.c_str(), title.c_str(), 0, 1, std::nullopt, DisplayFormat())));
    }
    // A second loop, run once all eight values exist, hands each QuickControl n its QDestination n
    // text through showOnlyWith.
    for (int n = 1; n <= 8; ++n) {
        std::string name = "QDestination" + std::to_string(n);
        std::u16string title(name.begin(), name.end());
        values[static_cast<size_t>(n - 1)]->showOnlyWith(
            addText(host, *quick, name.c_str(), title.c_str()));
    }
    if (kind != Kind::Midi && options.eq) {
        // The equalizer's handle is the channel handle plus "\EQ" in both cases.
        HostObject* eq = new HostObject("EQ", handle + "\\EQ");
        addEqualizerBands(host, *eq);
        // As a child it goes to the child list; otherwise eqPart_ holds the one reference from
        // new, and the destructor releases it.
        if (options.eqChild)
            HostObject::addChild(eq);
        else
            eqPart_ = eq;
    }
}

Channel::~Channel() {
    if (eqPart_)
        eqPart_->release();
}

tresult Channel::queryInterface(const FUID& iid, void** obj) {
    // answerInterface receives both the IHostObject and the IObjectByName view of this object;
    // every other interface is left to HostObject.
    if (iid == IObjectByName::iid)
        return answerInterface(static_cast<IHostObject*>(this), static_cast<IObjectByName*>(this),
                               obj);
    return HostObject::queryInterface(iid, obj);
}

IHostObject* Channel::objectByName(const char* name) {
    // A null name, a channel whose equalizer is a child or has none, or any name but "Channel EQ"
    // gives null.
    return name && eqPart_ && std::strcmp(name, "Channel EQ") == 0 ? eqPart_ : nullptr;
}

const char16_t* Channel::displayName() {
    return name_->text();
}

HostObject* Channel::equalizer() const {
    // eqPart_ comes first, then the child named EQ; the answer is null when the channel has no
    // equalizer.
    return eqPart_ ? eqPart_ : child("EQ");
}

HostObject* Channel::part(const std::string& name) const {
    // Only "EQ" is redirected; any other name is looked up among the children.
    return name == "EQ" ? equalizer() : child(name);
}

} // namespace HostSim
