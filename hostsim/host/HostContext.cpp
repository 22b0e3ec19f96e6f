/*
 * Builds the simulated host's context: it owns one object per host service, answers the module's
 * product queries and routes service requests to those objects or to the setup and panel hosts.
 * Services named in switchOff stay alive but are refused by queryService. advanceClock,
 * dropRegistrations and registrationsLeft act on several services at once so that a scenario can
 * move time, clear what the module left behind, or report it. Teardown runs in a fixed order: the
 * translator hook and the module's registrations go before the objects they point into.
 */
#include "hostsim/host/HostContext.h"

#include "hostsim/host/Utf16.h"

namespace HostSim {

namespace {

// Each byte becomes one UTF-16 code unit, so "1234" becomes four units with the same values.
std::u16string widen(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

} // namespace

// Members are initialised in declaration order, which is why values_ can take *transport_, and
// world_ and panel_ can take the services created before them.
HostContext::HostContext(Trace* trace)
    : idle_(new IdleService), projects_(new ProjectService), runState_(new HostRunState),
      commands_(new CommandService(trace)), objectTree_(new ObjectTree),
      changes_(new ChangeService(trace)), transport_(new Transport), values_(*transport_),
      ports_(new MidiPortService), devices_(new RemoteDeviceService),
      translation_(new TranslationService),
      world_(new ProjectWorld(*objectTree_, *projects_, *changes_, *translation_, values_, trace)),
      setup_(trace), panel_(new PanelHost(trace, commands_)) {
    // The product strings start set, so productName and the other getters answer non-null until
    // setProduct is called with empty strings.
    setProduct("Taviro Studio", "Version 7.5.20", "1234");
    // The command list's titles are the names in the host's language.
    commands_->list().setTranslator([t = translation_](const std::string& name) {
        // The lambda captures the raw translation_ pointer, so the destructor removes the
        // translator before translation_ is released.
        return std::u16string(t->translate(toUtf16(name).c_str()));
    });
}

HostContext::~HostContext() {
    // Removed first: the translator captures translation_, which is released further down.
    commands_->list().setTranslator(nullptr);
    // Dropped before panel_ is deleted, because the menu entries live in the panel and removing
    // them calls into commands_.
    dropRegistrations();
    // The panel and the world hold pointers to the services below, so they are deleted while those
    // services still exist.
    delete panel_;
    delete world_;
    // Released rather than deleted: a service the module still holds stays alive until the module
    // lets go of it.
    idle_->release();
    projects_->release();
    runState_->release();
    commands_->release();
    objectTree_->release();
    changes_->release();
    transport_->release();
    ports_->release();
    devices_->release();
    translation_->release();
}

void HostContext::advanceClock(int32_t units) {
    // The idle clock and the transport move by the same number of units, so the two stay in step.
    idle_->advance(units);
    transport_->advance(units);
}

void HostContext::dropRegistrations() {
    idle_->dropHandlers();
    projects_->dropNotifications();
    commands_->dropHandlers();
    changes_->dropDependents();
    panel_->menus().dropEntries();
}

std::string HostContext::registrationsLeft() const {
    std::string left;
    // Kinds with a count of 0 are skipped, so idle handlers 2 and dependents 1 give "idle handlers
    // 2, dependents 1".
    auto count = [&](const char* what, size_t n) {
        if (n)
            left += (left.empty() ? "" : ", ") + std::string(what) + " " + std::to_string(n);
    };
    count("idle handlers", idle_->handlerCount());
    count("project notifications", projects_->notificationCount());
    count("action handlers", commands_->handlerCount());
    count("dependents", changes_->dependentCount());
    count("menu entries", panel_->menus().entries().size());
    return left;
}

bool HostContext::isServiceName(const std::string& name) {
    // "mapping" has no service object of its own; it is consulted through isOff when a device host
    // is created.
    static const std::set<std::string> names = {
        "idle",        "project",  "runstate", "command",      "objecttree", "change",
        "translation", "position", "midiport", "remotedevice", "mapping"};
    return names.count(name) != 0 || SetupHost::isServiceName(name) ||
           PanelHost::isServiceName(name);
}

bool HostContext::switchOff(const std::string& name) {
    if (!isServiceName(name))
        return false;
    // Switching a name off twice leaves one entry, and there is no way to switch it back on.
    off_.insert(name);
    return true;
}

void HostContext::setProduct(const std::string& name, const std::string& version,
                             const std::string& build) {
    name_ = widen(name);
    version_ = widen(version);
    build_ = widen(build);
}

tresult HostContext::queryInterface(const FUID& iid, void** obj) {
    // With two FUnknown bases a direct cast to FUnknown would be ambiguous, so the FUnknown
    // identity is always taken through IHostProductInfo.
    if (iid == FUnknown::iid || iid == IHostProductInfo::iid)
        return answerInterface(static_cast<IHostProductInfo*>(this),
                               static_cast<IHostProductInfo*>(this), obj);
    if (iid == IHostServices::iid)
        return answerInterface(static_cast<IHostProductInfo*>(this),
                               static_cast<IHostServices*>(this), obj);
    return noInterface(obj);
}

uint32_t HostContext::addRef() {
    return refs_.add();
}

uint32_t HostContext::release() {
    uint32_t n = refs_.drop();
    // n is a local copy, so returning it after delete this is valid.
    if (n == 0)
        delete this;
    return n;
}

const char16_t* HostContext::productName() {
    // An empty string is reported as null instead of as an empty text.
    return name_.empty() ? nullptr : name_.c_str();
}
const char16_t* HostContext::productVersion() {
    return version_.empty() ? nullptr : version_.c_str();
}
const char16_t* HostContext::productBuild() {
    return build_.empty() ? nullptr : build_.c_str();
}

tresult HostContext::queryService(const FUID& iid, void** obj) {
    struct Entry {
        const char* name;
        FUnknown* service;
        // A reference to each interface's static iid, so the table copies no identifiers.
        const FUID& iid;
    };
    const Entry table[] = {
        {"idle", idle_, IIdleService::iid},
        {"position", transport_, IPositionService::iid},
        {"project", projects_, IProjectService::iid},
        {"runstate", runState_, IHostRunState::iid},
        {"command", commands_, ICommandService::iid},
        {"objecttree", objectTree_, IObjectTreeRoot::iid},
        {"change", changes_, IChangeService::iid},
        {"midiport", ports_, IMidiPortService::iid},
        {"remotedevice", devices_, IRemoteDeviceService::iid},
        {"translation", translation_, ITranslationService::iid},
    };
    // The module asks for the idle and position services on every idle pass: they come first.
    for (const Entry& e : table)
        if (iid == e.iid)
            return off_.count(e.name) ? noInterface(obj) : e.service->queryInterface(iid, obj);
    tresult answer = kNoInterface;
    // The setup and panel hosts check the off list through this lambda and report through the
    // return value whether they know iid; answer holds their result.
    auto isOff = [this](const char* name) { return this->isOff(name); };
    if (setup_.queryService(iid, isOff, obj, answer) ||
        panel_->queryService(iid, isOff, obj, answer))
        return answer;
    // Reached only when no table entry, the setup host or the panel host recognised iid.
    return noInterface(obj);
}

} // namespace HostSim
