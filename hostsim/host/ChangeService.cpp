/*
 * Keeps, for each watched object, the dependents that want to hear of its changes, and calls them
 * either at once (notify) or later through a queue of posted codes (post, then deliverPosted).
 * Each link and each queued entry holds one reference, to the dependent or to the object, and
 * every path that drops an entry releases that reference. The destructor and dropDependents empty
 * both lists.
 */
#include "hostsim/host/ChangeService.h"

#include "hostsim/host/Trace.h"
#include "hostsim/host/TracedObject.h"

#include <algorithm>

namespace HostSim {

ChangeService::~ChangeService() {
    dropDependents();
}

void ChangeService::traceCall(const char* tag, FUnknown* object) {
    // Only objects that are TracedObject get a trace line, and only when a trace is set.
    if (auto* named = dynamic_cast<TracedObject*>(object); named && trace_)
        trace_->add(std::string(tag) + " " + named->traceName());
}

tresult ChangeService::attachDependent(FUnknown* object, IDependent* dependent) {
    if (!object || !dependent)
        return kInvalidArgument;
    // Attaching the same pair twice makes two links, each with its own reference, so that
    // dependent is told twice per notify.
    dependent->addRef();
    links_.emplace_back(object, dependent);
    traceCall("WATCH", object);
    return kResultOk;
}

tresult ChangeService::detachDependent(FUnknown* object, IDependent* dependent) {
    // Only the first matching link is removed, which undoes one attach.
    auto it = std::find(links_.begin(), links_.end(), std::make_pair(object, dependent));
    if (it == links_.end())
        return kResultFalse;
    links_.erase(it);
    traceCall("UNWATCH", object);
    dependent->release();
    return kResultOk;
}

void ChangeService::notify(FUnknown* object, int32_t code) {
    // The dependents are copied first because update may attach or detach and change links_ during
    // the loop.
    std::vector<IDependent*> now;
    for (auto& l : links_)
        if (l.first == object)
            now.push_back(l.second);
    for (IDependent* d : now) {
        // The extra reference keeps the dependent alive if it detaches itself inside update.
        d->addRef();
        d->update(object, code);
        d->release();
    }
}

void ChangeService::post(FUnknown* object, int32_t code) {
    // A pair that is already queued is merged. Posting (obj, 1) twice before a delivery queues it
    // once.
    if (!object ||
        std::find(posted_.begin(), posted_.end(), std::make_pair(object, code)) != posted_.end())
        return;
    object->addRef();
    posted_.emplace_back(object, code);
}

void ChangeService::deliverPosted() {
    // Moving the queue out means posts made during delivery go into a fresh posted_ for the next
    // call.
    auto now = std::move(posted_);
    posted_.clear();
    for (auto& p : now) {
        notify(p.first, p.second);
        p.first->release();
    }
}

void ChangeService::dropDependents() {
    auto gone = std::move(links_);
    links_.clear();
    for (auto& l : gone)
        l.second->release();
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& p : posted)
        p.first->release();
}

} // namespace HostSim
