/*
 * Carries out host values that controls press and reports each on/off change to the registered
 * listeners. Transport values go to the Transport, and mute and solo are kept per selected mixer
 * channel in a map guarded by mutex_. Every notification is sent after the lock is released.
 */
#include "hostsim/remote/HostValues.h"

#include <algorithm>

namespace HostSim {

namespace {
const std::string kTransport = "Transport";
const std::string kMixer = "Mixer";
} // namespace

bool HostValues::perform(const std::string& device, int32_t channel, const std::string& name,
                         int32_t value) {
    bool on = false;
    // "stop" has no state, so state() rejects it, yet it is still a known value that can be
    // performed.
    bool known = state(device, channel, name, on) ||
                 (device == kTransport && channel == kTransportChannel && name == "stop");
    // A release (value 0 or less) on a known value is accepted but does nothing.
    if (!known || value <= 0)
        return known;
    if (device == kTransport) {
        // Listeners hear of start and stop only when setRunning reports true, so a second press of
        // "start" while running sends nothing.
        if (name == "start" && transport_.setRunning(true))
            changed(device, channel, name, true);
        else if (name == "stop" && transport_.setRunning(false))
            // Stopping is what turns the start value off.
            changed(device, channel, "start", false);
        else if (name == "record")
            changed(device, channel, name, transport_.toggleRecording());
        return true;
    }
    bool now;
    {
        std::lock_guard lock(mutex_);
        // Only "mute" or "solo" reach here, since state() accepts no other Mixer names. operator[]
        // creates the entry if it is missing, including the null key for the host's own state.
        // Example: mute false, a press turns it true and listeners get "mute" on.
        ChannelState& c = channels_[selected_];
        now = toggle(name == "mute" ? c.mute : c.solo);
    }
    changed(device, channel, name, now);
    return true;
}

bool HostValues::state(const std::string& device, int32_t channel, const std::string& name,
                       bool& on) const {
    if (device == kTransport && channel == kTransportChannel) {
        if (name == "start")
            on = transport_.running();
        else if (name == "record")
            on = transport_.recording();
        else
            return false;
        return true;
    }
    if (device == kMixer && channel == kSelectedChannel && (name == "mute" || name == "solo")) {
        on = name == "mute" ? mute() : solo();
        return true;
    }
    return false;
}

bool HostValues::toggle(bool& flag) {
    flag = !flag;
    return flag;
}

HostValues::ChannelState HostValues::selectedState() const {
    // find keeps this const and adds no entry, so a channel never toggled reads as both off.
    auto it = channels_.find(selected_);
    return it == channels_.end() ? ChannelState() : it->second;
}

bool HostValues::mute() const {
    std::lock_guard lock(mutex_);
    return selectedState().mute;
}

bool HostValues::solo() const {
    std::lock_guard lock(mutex_);
    return selectedState().solo;
}

void HostValues::selectChannel(const void* channel) {
    // Both states are read under one lock, and listeners are told only of the flags that differ.
    // Example: leaving a muted channel for an unmuted one sends "mute" off.
    ChannelState before, after;
    {
        std::lock_guard lock(mutex_);
        before = selectedState();
        selected_ = channel;
        after = selectedState();
    }
    if (before.mute != after.mute)
        changed(kMixer, kSelectedChannel, "mute", after.mute);
    if (before.solo != after.solo)
        changed(kMixer, kSelectedChannel, "solo", after.solo);
}

void HostValues::forgetChannel(const void* channel) {
    std::lock_guard lock(mutex_);
    // The selected channel's entry is kept, so its mute and solo stay as they are.
    if (channel != selected_)
        channels_.erase(channel);
}

void HostValues::addListener(ValueListener* listener) {
    std::lock_guard lock(mutex_);
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void HostValues::removeListener(ValueListener* listener) {
    std::lock_guard lock(mutex_);
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void HostValues::changed(const std::string& device, int32_t channel, const std::string& name,
                         bool on) {
    // The copy lets listeners call back into mute(), solo() or removeListener without blocking on
    // the non-recursive mutex.
    std::vector<ValueListener*> listeners;
    {
        std::lock_guard lock(mutex_);
        listeners = listeners_;
    }
    for (ValueListener* l : listeners)
        l->hostValueChanged(device, channel, name, on);
}

} // namespace HostSim
