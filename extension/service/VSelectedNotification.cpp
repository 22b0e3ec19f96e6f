/*
 * Finds the host's selection and reports changes to it. pollSelection walks the active track list
 * depth first, recording the child indices on the way to the selected track. It takes that track's
 * channel, or the mixer's selected channel when there is neither a track nor a channel, and
 * compares both with the held references. checkSelection first follows the recorded path and runs
 * the full search only when that path no longer ends on the held, still selected track.
 */
#include "VSelectedNotification.h"

#include "../../base/IPtr.h"
#include "../module/IHostParameter.h"
#include "HostObjects.h"

#include <utility>

namespace Ostrel {

namespace {

IPtr<IHostObject> referenced(IHostObject* object) {
    // The reference added here is the one the returned pointer holds, which keeps the host object
    // alive while it is remembered.
    object->addRef();
    return IPtr<IHostObject>(object);
}

} // namespace

VSelectedNotification::~VSelectedNotification() = default;
void VSelectedNotification::channelDeselected(IHostObject*) {}
void VSelectedNotification::trackDeselected(IHostObject*) {}
void VSelectedNotification::trackSelected(IHostObject*) {}
void VSelectedNotification::channelSelected(IHostObject*) {}

IHostObject* VSelectedNotification::findSelectedTrack(IHostObject* list) {
    path_.clear();
    if (!list)
        return nullptr;
    if (isSelectedTrack(list))
        return list;
    // Depth first without recursion: a deep tree costs heap, not stack. The stack holds one
    // frame more than the path: the list itself.
    std::vector<std::pair<IHostObject*, int32_t>> stack{{list, 0}};
    while (!stack.empty()) {
        IHostObject* at = stack.back().first;
        // The post-increment moves the frame on to its next child before this one is visited.
        int32_t i = stack.back().second++;
        if (i >= at->childCount()) {
            stack.pop_back();
            // The list's own frame has no path entry, so popping it leaves the path alone: the
            // list, its child 2 and that child's child 0 make three frames and the path 2 0.
            if (!path_.empty())
                path_.pop_back();
            continue;
        }
        IHostObject* child = at->childAt(i);
        // Children that are not track elements are neither matched nor descended into.
        if (!child || !isTrackElement(child))
            continue;
        path_.push_back(i);
        if (isSelectedTrack(child))
            return child;
        stack.emplace_back(child, 0);
    }
    return nullptr;
}

IHostObject* VSelectedNotification::mixerChannel() {
    IHostObject* mixer = treeObject(services_, "Mixer");
    if (!mixer)
        return nullptr;
    IPtr<IHostParameter> selected = queryPtr<IHostParameter>(mixer->findProperty("selected"));
    if (!selected)
        return nullptr;
    int32_t v = selected->integerValue();
    // An index outside the mixer's children gives no channel.
    return v >= 0 && v < mixer->childCount() ? mixer->childAt(v) : nullptr;
}

bool VSelectedNotification::pollSelection() {
    IHostObject* list = nullptr;
    if (!activeTrackList(services_, list))
        return false;
    // A busy project's tracks are not searched, but the mixer's selection still counts.
    IHostObject* track = findSelectedTrack(list);
    IHostObject* channel = trackChannel(track);
    if (!track && !channel)
        channel = mixerChannel();
    bool reported = false;
    // Reports run in this order: channel deselected, track deselected, track selected, channel
    // selected. The old reference is moved out first, so the member is already empty during the
    // report and the object stays alive until the report returns.
    if (channel_ && channel_.get() != channel) {
        IPtr<IHostObject> old = std::move(channel_);
        channelDeselected(old.get());
        reported = true;
    }
    if (track_ && track_.get() != track) {
        IPtr<IHostObject> old = std::move(track_);
        trackDeselected(old.get());
        reported = true;
    }
    if (track && track != track_.get()) {
        track_ = referenced(track);
        trackSelected(track);
        reported = true;
    }
    if (channel && channel != channel_.get()) {
        channel_ = referenced(channel);
        channelSelected(channel);
        reported = true;
    }
    return reported;
}

void VSelectedNotification::checkSelection() {
    if (track_) {
        IHostObject* at = nullptr;
        activeTrackList(services_, at);
        for (size_t i = 0; at && i < path_.size(); ++i)
            at = path_[i] >= 0 && path_[i] < at->childCount() ? at->childAt(path_[i]) : nullptr;
        if (at == track_.get() && isSelectedTrack(at))
            return;
    }
    pollSelection();
}

void VSelectedNotification::selectionObjectChanged(FUnknown* object, int32_t code) {
    if (!object || code != 1)
        return;
    IHostObject* mixer = treeObject(services_, "Mixer");
    if (!mixer)
        return;
    if (object == static_cast<FUnknown*>(mixer) || object == mixer->findProperty("selected"))
        pollSelection();
}

void VSelectedNotification::forgetSelection() {
    if (IPtr<IHostObject> old = std::move(channel_))
        channelDeselected(old.get());
    if (IPtr<IHostObject> old = std::move(track_))
        trackDeselected(old.get());
}

void VSelectedNotification::clearSelection() {
    track_.reset();
    channel_.reset();
    path_.clear();
}

} // namespace Ostrel
