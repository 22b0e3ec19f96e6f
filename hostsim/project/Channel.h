#pragma once
// A mixer channel of the simulated host with its standard properties: name and volume; pan and
// output on MIDI channels; inserts, panner and equalizer on the others; quick controls on all.

#include "extension/module/IObjectByName.h"
#include "hostsim/project/HostObject.h"
#include "hostsim/project/TreeHost.h"

namespace HostSim {

class Parameter;

class Channel : public HostObject, public IObjectByName {
public:
    enum class Kind { Synth, Midi, Audio };
    struct Options {
        bool eq = true;       // an equalizer (never on MIDI channels)
        bool eqChild = false; // the equalizer is the child "EQ", not the part "Channel EQ"
        bool slot = true;     // a synth channel's instrument gets a "Slot" child
    };

    // handle: how steps name the channel; name: its display name and "name".
    Channel(TreeHost& host, Kind kind, const std::string& handle, const std::u16string& name,
            const Options& options);
    ~Channel() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32_t addRef() override { return HostObject::addRef(); }
    uint32_t release() override { return HostObject::release(); }
    // [main thread] "Channel EQ" is the equalizer unless it is a child.
    IHostObject* objectByName(const char* name) override;
    // The text of the property "name".
    const char16_t* displayName() override;

    Kind kind() const { return kind_; }
    bool takesSlot() const { return kind_ == Kind::Synth && slot_; }
    // The equalizer however the host offers it, or null.
    HostObject* equalizer() const;
    // "EQ" reaches the equalizer however the host offers it.
    HostObject* part(const std::string& name) const override;
    Parameter* nameProperty() const { return name_; }

private:
    Kind kind_;
    bool slot_;
    Parameter* name_;
    HostObject* eqPart_ = nullptr; // one reference; reached by name, not among the children
};

} // namespace HostSim
