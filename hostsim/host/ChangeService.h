#pragma once
// The host's change notifications: dependents per object, told of changes and departures.
// Changes of the object tree are posted and reach the dependents later, as a host's change
// messages do; attaching and detaching a dependent on a tree object is traced.

#include "extension/module/IChangeService.h"
#include "hostsim/host/SimObject.h"

#include <utility>
#include <vector>

namespace HostSim {

class Trace;

class ChangeService : public SimObject<IChangeService> {
public:
    explicit ChangeService(Trace* trace = nullptr) : trace_(trace) {}
    ~ChangeService() override;

    // "WATCH <obj>" / "UNWATCH <obj>" for objects of the tree, when the call succeeds.
    tresult attachDependent(FUnknown* object, IDependent* dependent) override;
    tresult detachDependent(FUnknown* object, IDependent* dependent) override;

    // Tells every dependent of the object about a change (1) or its departure (2) now.
    void notify(FUnknown* object, int32_t code);
    // Keeps the notification (and a reference to the object) for the next delivery; an
    // object is told once of the changes it had before then, as host messages are merged.
    void post(FUnknown* object, int32_t code);
    // Delivers what was posted before this call, in order; what the dependents post while
    // they are told waits for the next delivery.
    void deliverPosted();
    size_t postedCount() const { return posted_.size(); }
    size_t dependentCount() const { return links_.size(); }
    void dropDependents();

private:
    void traceCall(const char* tag, FUnknown* object);

    Trace* trace_;
    std::vector<std::pair<FUnknown*, IDependent*>> links_; // one reference per dependent
    std::vector<std::pair<FUnknown*, int32_t>> posted_;    // one reference per object
};

} // namespace HostSim
