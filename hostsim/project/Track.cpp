/*
 * A project track as a host object: it is typed "FolderTrack" or "Track" and named on
 * construction, answers the element, track and selectable interfaces, and reports its mixer
 * channel.
 */
#include "hostsim/project/Track.h"

#include "hostsim/project/Channel.h"

#include <cstring>

namespace HostSim {

Track::Track(const std::string& handle, const std::u16string& name, bool folder)
    : HostObject(folder ? "FolderTrack" : "Track", handle), folder_(folder) {
    setDisplayName(name);
}

tresult Track::queryInterface(const FUID& iid, void** obj) {
    auto* self = static_cast<IHostObject*>(this);
    if (iid == IHostElement::iid)
        return answerInterface(self, static_cast<IHostElement*>(this), obj);
    if (iid == IHostTrack::iid)
        return answerInterface(self, static_cast<IHostTrack*>(this), obj);
    if (iid == IHostSelectable::iid)
        return answerInterface(self, static_cast<IHostSelectable*>(this), obj);
    return HostObject::queryInterface(iid, obj);
}

// Folder tracks answer "track" as well; a null kind or any other text gives 0.
int32_t Track::isKindOf(const char* kind) {
    return kind && std::strcmp(kind, "track") == 0 ? 1 : 0;
}

IHostObject* Track::mixerChannel() {
    return channel_;
}

} // namespace HostSim
