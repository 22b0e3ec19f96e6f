/*
 * Drives the simulated host: it loads the module, creates its extension service, and creates,
 * attaches and releases remote devices by scenario name, each paired with a RemoteHost. Scenario
 * steps act on a device through find, and idlePass delivers changes, runs idle handlers, idles
 * attached devices and feeds synthesizer answers back as MIDI. order_ keeps devices in creation
 * order for idle passes and teardown. hosts_ holds a reference to every RemoteHost created,
 * including those of released devices, until forgetReleasedDevices or destruction. unload tears
 * things down in the order the comments below give.
 */
#include "hostsim/host/Simulator.h"

#include "base/IPtr.h"
#include "extension/module/ClassIds.h"
#include "extension/module/IDetector.h"
#include "hostsim/remote/MidiEvent.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace HostSim {

Simulator::Simulator(Trace& trace) : trace_(trace), context_(new HostContext(&trace)) {
    // Gives the device service a way back to this simulator, which the destructor clears after
    // unloading.
    context_->devices().setSetup(this);
}

Simulator::~Simulator() {
    unload();
    // The pointer is cleared after unload, since releasing devices during unload may still reach
    // the simulator.
    context_->devices().setSetup(nullptr);
    for (RemoteHost* h : hosts_) {
        // midiInput_ is a member of this simulator, and a host that is still referenced elsewhere
        // must not keep pointing at it.
        h->setMidiInput(nullptr);
        h->release();
    }
    context_->release();
}

std::string Simulator::load(const std::string& modulePath) {
    if (module_.isLoaded())
        return "the module is already loaded";
    std::string error = module_.load(modulePath);
    if (!error.empty())
        return error;
    // Only a factory that offers the newest interface gets the host context up front; the service
    // gets it through initialize in any case.
    if (IPluginFactory3* f = module_.factory3())
        f->provideHostContext(static_cast<IHostProductInfo*>(context_));
    service_ = module_.create<IPluginBase>(kServiceClassId);
    if (!service_)
        return "the factory did not create the extension service";
    service_->initialize(static_cast<IHostProductInfo*>(context_));
    // An empty string means success, as with every step result here.
    return {};
}

std::string Simulator::unload() {
    if (!module_.isLoaded())
        return "the module is not loaded";
    // Open windows close before anything else: their controllers are the module's.
    context_->panel().skins().closeAll();
    // Devices the scenario left behind go first, as a host closes its device set-up.
    for (const std::string& name : std::vector<std::string>(order_))
        releaseDevice(name);
    if (service_) {
        // A host that ends its run asks again once it no longer holds the service back.
        if (service_->terminate() != kResultOk) {
            bool allows = context_->runState().allowsServiceShutdown();
            // The scenario's setting is put back afterwards, so a later load sees the same run
            // state.
            context_->runState().setAllows(true);
            service_->terminate();
            context_->runState().setAllows(allows);
        }
        service_->release();
        service_ = nullptr;
    }
    // Nothing of the module may stay registered once its code is gone.
    leftAtUnload_ = context_->registrationsLeft();
    context_->dropRegistrations();
    module_.unload();
    return {};
}

std::string Simulator::find(const std::string& name, Device*& device) {
    auto it = devices_.find(name);
    if (it == devices_.end())
        return "no device " + name;
    // The returned pointer points into devices_ and is used only until the next change to the
    // device set.
    device = &it->second;
    return {};
}

std::string Simulator::addDevice(const std::string& name) {
    if (!module_.isLoaded())
        return "the module is not loaded";
    if (devices_.count(name))
        return "device " + name + " exists already";
    auto* remote = module_.create<IHWRemote>(kRemoteClassId);
    if (!remote)
        return "the factory did not create a remote device";
    attachNew(name, remote, kRemoteClassId);
    return {};
}

std::string Simulator::className(const FUID& classId) const {
    IPluginFactory* f = module_.factory();
    for (int32_t i = 0; f && i < f->classCount(); ++i) {
        ClassInfo info{};
        if (f->classInfo(i, &info) == kResultOk && info.classId == classId)
            return std::string(info.name, strnlen(info.name, sizeof info.name));
    }
    return {};
}

RemoteHost* Simulator::attachNew(const std::string& name, IHWRemote* remote, const FUID& classId) {
    Device d;
    d.remote = remote;
    // The mapping flag is read at creation time, so switching "mapping" off affects only devices
    // added afterwards.
    d.host = new RemoteHost(name, trace_, context_, !context_->isOff("mapping"));
    d.host->setClassName(className(classId));
    d.host->setMidiInput(&midiInput_);
    // Kept in hosts_ even when attach fails, so the host is released later either way.
    hosts_.push_back(d.host);
    // The host drives the device from attach on, so that a page it selects there is reported.
    d.host->setDevice(remote);
    d.attached = remote->attach(d.host);
    // A device that refused attach is not driven by its host.
    if (!d.attached)
        d.host->setDevice(nullptr);
    trace_.add("ATTACH " + name + (d.attached ? " true" : " false"));
    devices_[name] = d;
    order_.push_back(name);
    return d.host;
}

FUnknown* Simulator::findDevice(const std::string& name) {
    for (const std::string& n : order_) {
        RemoteHost* h = devices_[n].host;
        // Matches the module's class name, not the scenario name, and returns the first such
        // device in creation order; no reference is added.
        if (h->className() == name)
            return static_cast<IHWRemoteHost*>(h);
    }
    return nullptr;
}

FUnknown* Simulator::createDevice(const FUID& classId, int32_t) {
    if (!module_.isLoaded())
        return nullptr;
    auto* remote = module_.create<IHWRemote>(classId);
    if (!remote)
        return nullptr;
    std::string name;
    // created_ grows on every try, so if a scenario already named a device "auto1", the first
    // created device becomes "auto2".
    do
        name = "auto" + std::to_string(++created_);
    while (devices_.count(name));
    trace_.add("CREATE " + name);
    return static_cast<IHWRemoteHost*>(attachNew(name, remote, classId));
}

std::string Simulator::activate(const std::string& name) {
    Device* d;
    std::string e = find(name, d);
    if (e.empty())
        d->remote->activate();
    return e;
}

std::string Simulator::deactivate(const std::string& name) {
    Device* d;
    std::string e = find(name, d);
    if (e.empty())
        d->remote->deactivate();
    return e;
}

std::string Simulator::detach(const std::string& name) {
    Device* d;
    std::string e = find(name, d);
    if (e.empty()) {
        d->remote->detach();
        // The device stays in devices_ and order_, so it can still be released, and idle passes
        // skip it.
        d->attached = false;
        d->host->setDevice(nullptr); // the host no longer drives a detached device
    }
    return e;
}

std::string Simulator::releaseDevice(const std::string& name) {
    Device* d;
    std::string e = find(name, d);
    if (!e.empty())
        return e;
    d->host->setDevice(nullptr);
    d->remote->release();
    // The host is not released here; it remains in hosts_ until forgetReleasedDevices runs.
    devices_.erase(name);
    order_.erase(std::find(order_.begin(), order_.end(), name));
    return {};
}

std::string Simulator::control(const std::string& name, int32_t index, int32_t value) {
    Device* d;
    std::string e = find(name, d);
    if (!e.empty())
        return e;
    trace_.add("CC " + name + " " + std::to_string(index) + " " + std::to_string(value));
    IHWRemote* remote = d->remote;
    // Captures the remote pointer and both values by copy.
    midiInput_.deliver([=] { remote->controlChanged(index, value); });
    return {};
}

std::string Simulator::setValue(const std::string& name, int32_t index, int32_t value) {
    Device* d;
    std::string e = find(name, d);
    if (!e.empty())
        return e;
    std::vector<const ControlDescription*> controls = d->host->controls();
    if (index < 0 || index >= static_cast<int32_t>(controls.size()))
        return "device " + name + " declared no control " + std::to_string(index);
    d->remote->setControlValue(controls[static_cast<size_t>(index)], index, value);
    return {};
}

std::string Simulator::synth(const std::string& name, const std::vector<uint8_t>& bytes) {
    Device* d;
    std::string e = find(name, d);
    if (!e.empty())
        return e;
    MidiEvent event{bytes};
    // The SysEx part of what was sent: from its F0 to its F7 (or to the end without one).
    auto start = std::find(bytes.begin(), bytes.end(), 0xF0);
    if (start != bytes.end()) {
        auto end = std::find(start, bytes.end(), 0xF7);
        end = end == bytes.end() ? end : end + 1;
        trace_.add("RX " + name + " " + hexBytes(&*start, static_cast<size_t>(end - start)));
    }
    IHWRemote* remote = d->remote;
    // event lives in this frame and is captured by reference, so deliver must be done with it
    // before synth returns.
    midiInput_.deliver([&] { remote->midiEvent(&event); });
    return {};
}

void Simulator::forgetReleasedDevices() {
    std::vector<RemoteHost*> kept;
    for (RemoteHost* h : hosts_) {
        bool inUse = false;
        for (const auto& [name, d] : devices_)
            inUse = inUse || d.host == h;
        if (inUse) {
            kept.push_back(h);
        } else {
            h->setMidiInput(nullptr);
            h->release();
        }
    }
    hosts_ = std::move(kept);
}

void Simulator::idlePass() {
    // Changes made by steps reach their watchers at the start of the pass; changes made by
    // the idle handlers right after them.
    context_->changes().deliverPosted();
    // Handlers run between two deliveries, so a change a handler makes is delivered in the same
    // pass.
    context_->idle().runHandlers();
    context_->changes().deliverPosted();
    for (const std::string& name : order_) {
        Device& d = devices_[name];
        if (d.attached)
            d.remote->idle();
    }
    // Answers go last, after the devices' idle, so anything the devices sent during this pass can
    // already be answered.
    sendAnswers();
}

void Simulator::sendAnswers() {
    for (const std::string& name : order_) {
        Device& d = devices_[name];
        if (!d.host)
            continue;
        // Each answer goes back through synth, which traces it as RX and delivers it to the device
        // like any other input.
        for (const std::vector<uint8_t>& answer : d.host->synth().takeAnswers())
            synth(name, answer);
    }
}

std::string Simulator::addSound(const std::string& name, const std::string& sound,
                                const std::vector<std::pair<int, uint32_t>>& table) {
    Device* d;
    std::string e = find(name, d);
    if (e.empty())
        d->host->synth().addSound(sound, table);
    return e;
}

std::string Simulator::setAutoAnswer(const std::string& name, bool on) {
    Device* d;
    std::string e = find(name, d);
    if (e.empty())
        d->host->synth().setAutoAnswer(on);
    return e;
}

std::string Simulator::describePanel(const std::string& name, std::string& text) {
    Device* d;
    std::string e = find(name, d);
    if (e.empty())
        text = "PANEL " + name + "\n" + d->host->synth().describe();
    return e;
}

std::string Simulator::newProject(const std::string& name) {
    context_->projects().newProject(name);
    return {};
}

std::string Simulator::notifyProject(int n, const std::string& name) {
    if (!context_->projects().notify(n, name))
        return "no project \"" + name + "\"";
    return {};
}

std::string Simulator::panel(const std::string& name, const std::string& field,
                             const std::string& text) {
    Device* d;
    std::string e = find(name, d);
    if (!e.empty())
        return e;
    std::string shown;
    if (!d->host->synth().field(field, shown))
        return "the synthesizer has no display field " + field;
    // Only trailing spaces are ignored, so "Piano   " matches "Piano" but " Piano" does not.
    auto trim = [](std::string s) {
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    };
    // The wait covers messages still on their way through the sending thread, generously, so
    // that a loaded machine does not fail a correct run.
    auto start = std::chrono::steady_clock::now();
    while (trim(shown) != trim(text)) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10))
            return name + " " + field + " shows \"" + shown + "\", not \"" + text + "\"";
        // Each retry runs an idle pass and then waits up to 5 ms for new trace lines before
        // reading the field again.
        idlePass();
        trace_.waitForMore(trace_.size(), std::chrono::milliseconds(5));
        d->host->synth().field(field, shown);
    }
    return {};
}

std::string Simulator::describePanels() const {
    std::string out;
    for (const RemoteHost* h : hosts_)
        out += "PANEL " + h->device() + "\n" + h->synth().describe();
    return out;
}

std::string Simulator::addPort(const std::string& name, bool firstDirection) {
    context_->ports().addPort(name, firstDirection);
    return {};
}

std::string Simulator::detect() {
    if (!module_.isLoaded())
        return "the module is not loaded";
    auto* detector = module_.create<IPluginBase>(kDetectClassId);
    if (!detector)
        return "the factory did not create a device detector";
    std::string error;
    if (detector->initialize(static_cast<IHostProductInfo*>(context_)) != kResultOk) {
        // A refused initialize is traced as a result, not returned as an error, and terminate is
        // then skipped.
        trace_.add("DETECT refused");
    } else {
        if (IPtr<IDetector> d = queryPtr<IDetector>(detector))
            trace_.add("DETECT " + std::to_string(d->detect()));
        else
            error = "the device detector offers no detector interface";
        detector->terminate();
    }
    // Released on every path once created, whatever initialize answered.
    detector->release();
    return error;
}

} // namespace HostSim
