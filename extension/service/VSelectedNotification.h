#pragma once
// Follows what the host has selected: the selected track (found depth first in the active
// project's track tree, the way there kept as a path of child indices) and its mixer channel,
// else the mixer's "selected" channel. Reports every change through four operations that the
// service overrides. Called on the host's user-interface thread only.

#include "../../base/IPtr.h"
#include "../module/IHostObject.h"
#include "../module/IHostServices.h"

#include <cstdint>
#include <vector>

namespace Ostrel {

class VSelectedNotification {
public:
    VSelectedNotification() = default;
    VSelectedNotification(const VSelectedNotification&) = delete;
    VSelectedNotification& operator=(const VSelectedNotification&) = delete;

    // The reports, in this order of slots; each object borrowed for the call.
    virtual ~VSelectedNotification();
    virtual void channelDeselected(IHostObject* channel);
    virtual void trackDeselected(IHostObject* track);
    virtual void trackSelected(IHostObject* track);
    virtual void channelSelected(IHostObject* channel);

    // services borrowed, no reference kept; null stops all searching.
    void setHostServices(IHostServices* services) { services_ = services; }
    // The quick test: the remembered path still leads to the selected track, which is still
    // selected; otherwise the full search.
    void checkSelection();
    // The full search; true when anything was reported.
    bool pollSelection();
    // object borrowed. A change of the mixer or of its "selected" runs the full search.
    void selectionObjectChanged(FUnknown* object, int32_t code);
    // Reports the channel and then the track as deselected, and forgets both.
    void forgetSelection();
    // Forgets both without reports.
    void clearSelection();

    // Host-owned. The tracker holds a reference to each until it reports it deselected or
    // forgets it: the service may act on a selection some idle steps later, and the host may
    // have freed a removed object by then.
    IHostObject* trackerTrack() const { return track_.get(); }
    IHostObject* trackerChannel() const { return channel_.get(); }
    const std::vector<int32_t>& trackPath() const { return path_; }

protected:
    IHostServices* trackerServices() const { return services_; }

private:
    // The first selected track at or below list, depth first; rebuilds the path.
    IHostObject* findSelectedTrack(IHostObject* list);
    IHostObject* mixerChannel();

    IHostServices* services_ = nullptr;
    IPtr<IHostObject> track_;
    IPtr<IHostObject> channel_;
    std::vector<int32_t> path_;
};

} // namespace Ostrel
