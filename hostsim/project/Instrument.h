#pragma once
// An instrument of the simulated host: unnamed in the tree, shown by its display name, with
// "writeEnable"; it sits in its rack slot and, on a synth channel, in the channel's "Slot".

#include "extension/module/IHostInstrument.h"
#include "hostsim/project/HostObject.h"
#include "hostsim/project/TreeHost.h"

namespace HostSim {

class Channel;

class Instrument : public HostObject, public IHostInstrument {
public:
    Instrument(TreeHost& host, const std::string& handle, const std::u16string& displayName);

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32_t addRef() override { return HostObject::addRef(); }
    uint32_t release() override { return HostObject::release(); }
    // [main thread] channel borrowed.
    bool playsChannel(IHostObject* channel) override;

    // The channel it plays, the rack slot and the channel's slot; each may be null.
    Channel* channel() const { return channel_; }
    HostObject* rackSlot() const { return rackSlot_; }
    HostObject* channelSlot() const { return channelSlot_; }
    void setChannel(Channel* channel) { channel_ = channel; }
    void setRackSlot(HostObject* slot) { rackSlot_ = slot; }
    void setChannelSlot(HostObject* slot) { channelSlot_ = slot; }

private:
    Channel* channel_ = nullptr;
    HostObject* rackSlot_ = nullptr;
    HostObject* channelSlot_ = nullptr;
};

} // namespace HostSim
