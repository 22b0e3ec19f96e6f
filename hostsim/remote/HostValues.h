#pragma once
// The host values that remote controls are bound to by name (a host device, a channel and a
// value name), and the host sides that reflect their changes to the devices' lamps.

#include "hostsim/remote/Transport.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace HostSim {

class ValueListener {
public:
    // A host value with an on/off state changed. Called on the thread that changed it, with
    // no lock of the host values held.
    virtual void hostValueChanged(const std::string& device, int32_t channel,
                                  const std::string& name, bool on) = 0;

protected:
    ~ValueListener() = default;
};

class HostValues {
public:
    // "Transport" values sit on this channel; "Mixer" values of the host's selected channel
    // on the other.
    static constexpr int32_t kTransportChannel = -1;
    static constexpr int32_t kSelectedChannel = -2;

    // transport: owned by the host context, which outlives these values.
    explicit HostValues(Transport& transport) : transport_(transport) {}

    // What a control bound to the value does with its new value. A press (value > 0) acts:
    // "start" runs the transport, "stop" stops it, "record", "mute" and "solo" toggle. A
    // release changes nothing. False when the host has no such value.
    bool perform(const std::string& device, int32_t channel, const std::string& name,
                 int32_t value);
    // The state behind a value name; false for a value without a state ("stop").
    bool state(const std::string& device, int32_t channel, const std::string& name, bool& on) const;

    // Mute and solo of the selected channel (or, while none is selected, the host's own).
    bool mute() const;
    bool solo() const;
    // The host's selected mixer channel changed (null: none); channel is a key only. The
    // devices are told when its mute or solo differs from the one before.
    void selectChannel(const void* channel);
    // A channel that left the mixer; it must not be the selected one.
    void forgetChannel(const void* channel);

    // listener: not reference counted; removes itself before it goes.
    void addListener(ValueListener* listener);
    void removeListener(ValueListener* listener);

private:
    struct ChannelState {
        bool mute = false;
        bool solo = false;
    };
    bool toggle(bool& flag);
    ChannelState selectedState() const; // with mutex_ held
    void changed(const std::string& device, int32_t channel, const std::string& name, bool on);

    Transport& transport_;
    mutable std::mutex mutex_;
    std::map<const void*, ChannelState> channels_; // null: no channel selected
    const void* selected_ = nullptr;
    std::vector<ValueListener*> listeners_;
};

} // namespace HostSim
