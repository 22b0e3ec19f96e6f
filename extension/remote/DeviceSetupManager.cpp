/*
 * Finds the synthesizer's MIDI ports among the host's system ports and asks the host for one
 * remote device on each port pair. findPortPairs must run first: it fills pairs_, which
 * createDevices reads by index, and it holds the port service so that the raw port pointers stay
 * valid. A port matches when its lower-cased name contains a candidate's "name-number" text.
 */
#include "DeviceSetupManager.h"

#include "../../base/String.h"
#include "../module/HostService.h"
#include "../module/IHostObjectSet.h"

#include <cstdio>

namespace Ostrel {

namespace {

// Only A-Z are lowered; every other byte compares unchanged.
std::string lowerAscii(const char* s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

DeviceSetupManager::DeviceSetupManager(IHostServices* services,
                                       std::vector<PortCandidate> candidates)
    : services_(services), candidates_(std::move(candidates)) {}

DeviceSetupManager::~DeviceSetupManager() = default;

bool DeviceSetupManager::matches(const char* name8) const {
    std::string name = lowerAscii(name8);
    for (const PortCandidate& c : candidates_) {
        char wanted[256];
        // For example, the candidate {"Synth", 1} gives "synth-1", which matches a port named "USB
        // SYNTH-1 MIDI".
        std::snprintf(wanted, sizeof wanted, "%s-%d", c.name, c.portNumber);
        if (name.find(lowerAscii(wanted)) != std::string::npos)
            return true;
    }
    return false;
}

bool DeviceSetupManager::findPortPairs() {
    pairs_.clear();
    if (!services_ || candidates_.empty())
        return false;
    if (!ports_) {
        ports_ = hostService<IMidiPortService>(services_);
        if (!ports_)
            return false;
    }
    std::vector<Port> first, second;
    int32_t count = ports_->portCount();
    for (int32_t i = 0; i < count; ++i) {
        IMidiPort* port = ports_->portAt(i);
        if (!port || !port->hasType("midi") || !port->hasClass("system"))
            continue;
        const char16_t* name16 = port->portName();
        if (!name16)
            continue;
        // Pairing compares the exact 16-bit names, while matching used the lower-cased 8-bit text.
        String name(name16);
        // A name the system code page cannot hold is not the synthesizer's.
        const char* name8 = name.text8();
        if (!name8 || !matches(name8))
            continue;
        (port->isFirstDirection() ? first : second).push_back({port, name16});
    }
    // Pairs follow the order of the first-direction ports; a first port without a same-named
    // second port gets no pair.
    for (const Port& f : first)
        for (auto it = second.begin(); it != second.end(); ++it)
            if (it->name == f.name) {
                pairs_.emplace_back(f.port, it->port);
                // A port of the second direction serves one pair only.
                second.erase(it);
                break;
            }
    return !pairs_.empty();
}

bool DeviceSetupManager::deviceExists(const char* className) {
    IPtr<IRemoteDeviceService> devices = hostService<IRemoteDeviceService>(services_);
    return devices && devices->findDevice(className, 0) != nullptr;
}

tresult DeviceSetupManager::createDevices(const FUID* classId) {
    if (!services_ || !classId)
        return kInvalidArgument;
    IPtr<IRemoteDeviceService> devices = hostService<IRemoteDeviceService>(services_);
    if (!devices)
        return kNoInterface;
    tresult result = kResultFalse;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        // The pair index is given as the device's number; a device the host cannot create is
        // skipped and leaves result unchanged.
        FUnknown* device = devices->createDevice(*classId, static_cast<int32_t>(i), true);
        if (!device)
            continue;
        void* set = nullptr;
        // The pair's ports reach the device through its object set, whose reference from
        // queryInterface is released once both are added.
        if (device->queryInterface(IHostObjectSet::iid, &set) == kResultOk && set) {
            auto* objects = static_cast<IHostObjectSet*>(set);
            objects->addObject(pairs_[i].first);
            objects->addObject(pairs_[i].second);
            objects->release();
            result = kResultOk;
        }
    }
    return result;
}

} // namespace Ostrel
