/*
 * Records each call through its owning mapping's log and hands binding to that mapping with itself
 * as the function. It keeps attribute texts in a mutex-guarded list in the order they arrive.
 */
#include "hostsim/remote/RemoteFunction.h"

#include "hostsim/remote/RemoteMapping.h"

namespace HostSim {

tresult RemoteFunction::reserved0() {
    mapping_.record("function reserved3");
    return kResultOk;
}

tresult RemoteFunction::reserved1() {
    mapping_.record("function reserved4");
    return kResultOk;
}

tresult RemoteFunction::bindFunction(const char* page, const char* control,
                                     const char* subFunction) {
    return mapping_.bindFunction(*this, page, control, subFunction);
}

tresult RemoteFunction::reserved2() {
    mapping_.record("function reserved6");
    return kResultOk;
}

tresult RemoteFunction::setAttribute(const char* text) {
    // The call is recorded before the null check, so a null text is logged as null and then
    // refused.
    mapping_.record("setAttribute " + RemoteMapping::quoted(name_.c_str()) + " " +
                    RemoteMapping::quoted(text));
    if (!text)
        return kInvalidArgument;
    std::lock_guard lock(mutex_);
    attributes_.push_back(text);
    return kResultOk;
}

std::vector<std::string> RemoteFunction::attributes() const {
    std::lock_guard lock(mutex_);
    return attributes_;
}

} // namespace HostSim
