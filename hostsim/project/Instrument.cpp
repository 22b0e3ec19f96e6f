/*
 * Builds an instrument node with an empty object name and its handle as reference, carrying one
 * integer on/off property, "writeEnable", under a free host tag; it answers IHostInstrument and
 * matches its channel by identity.
 */
#include "hostsim/project/Instrument.h"

#include "hostsim/project/Channel.h"
#include "hostsim/project/Parameter.h"

namespace HostSim {

Instrument::Instrument(TreeHost& host, const std::string& handle, const std::u16string& displayName)
    : HostObject("", handle) {
    setDisplayName(displayName);
    Parameter::Definition s;
    s.name = "writeEnable";
    s.tag = freeHostTag();
    s.kind = 1;
    s.format = DisplayFormat::onOff();
    s.translated = true;
    addProperty(new Parameter(host, *this, s));
}

tresult Instrument::queryInterface(const FUID& iid, void** obj) {
    if (iid == IHostInstrument::iid)
        return answerInterface(static_cast<IHostObject*>(this), static_cast<IHostInstrument*>(this),
                               obj);
    return HostObject::queryInterface(iid, obj);
}

bool Instrument::playsChannel(IHostObject* channel) {
    // Compares IHostObject pointers, so only the very object set with setChannel matches.
    return channel && channel_ && channel == static_cast<IHostObject*>(channel_);
}

} // namespace HostSim
