/*
 * Holds the state that the HTTP threads and the main thread share under one mutex and one
 * condition variable: the published markup with its version counter, the bitmaps, the queue of
 * pending requests and the answers to them. An action call queues a request and waits on changed_.
 * The main thread takes that request with next and answers it with answer, and the notification
 * wakes the caller with its answer. View calls wait on the same notification until the version
 * moves, and setServing and stop release waiting calls with refusals.
 */
#include "hostsim/browser/PanelServer.h"

#include <algorithm>

namespace HostSim {

// version_ counts only changes of the markup. Republishing the same view still notifies, but the
// long polls find their version unchanged and go back to waiting. The bitmaps are replaced on
// every call.
void PanelServer::publish(const std::string& view, std::shared_ptr<const Bitmaps> bitmaps) {
    std::lock_guard lock(mutex_);
    if (view != view_) {
        view_ = view;
        ++version_;
    }
    bitmaps_ = std::move(bitmaps);
    changed_.notify_all();
}

void PanelServer::setServing(bool serving) {
    std::lock_guard lock(mutex_);
    // Switching serving bumps the version even when the markup is unchanged, so that waiting pages
    // fetch again and read the new X-Serving header.
    if (serving_ != serving)
        ++version_; // the page shows whether it is taken
    serving_ = serving;
    // Requests that were queued but not yet taken get this refusal as their answer. Their waiting
    // action calls wake on the notify below and, since the text is not empty, reply 422.
    if (!serving) {
        for (const Request& r : queue_)
            answers_[r.id] = "hostsim takes no input now: no serve step runs";
        queue_.clear();
    }
    changed_.notify_all();
}

bool PanelServer::next(Request& request, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Returns false on timeout, and also when stopping_ wakes the wait while the queue is empty. A
    // request queued before the stop is still handed out.
    if (!changed_.wait_for(lock, timeout, [&] { return !queue_.empty() || stopping_; }) ||
        queue_.empty())
        return false;
    request = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

void PanelServer::answer(uint64_t id, const std::string& result) {
    std::lock_guard lock(mutex_);
    // An id in abandoned_ belongs to a call that gave up after next had taken its request. Its
    // answer is dropped and the id forgotten, so that answers_ does not keep it.
    if (abandoned_.erase(id))
        return;
    answers_[id] = result;
    changed_.notify_all();
}

PanelServer::Reply PanelServer::view(const std::string& since, bool wait) {
    std::unique_lock lock(mutex_);
    if (wait)
        changed_.wait_for(lock, kLongPoll,
                          [&] { return since != std::to_string(version_) || stopping_; });
    Reply r;
    r.headers = {{"X-Version", std::to_string(version_)},
                 {"X-Serving", serving_ ? "1" : "0"},
                 {"Cache-Control", "no-store"}};
    // since is compared as text with the decimal version. The script starts at -1, which never
    // matches, so its first call gets the markup. Example: since "3" with version 3 gives 204 and
    // no body, also after a long poll that timed out; with version 4 it gives 200 and the markup.
    if (since == std::to_string(version_)) {
        r.status = 204;
        return r;
    }
    r.body = view_;
    r.contentType = "text/html; charset=utf-8";
    return r;
}

PanelServer::Reply PanelServer::bitmap(const std::string& name) {
    std::shared_ptr<const Bitmaps> bitmaps;
    {
        std::lock_guard lock(mutex_);
        // Copying the pointer under the lock lets the bytes be copied out without holding the
        // mutex, while publish may swap in a new map.
        bitmaps = bitmaps_;
    }
    Reply r;
    auto it = bitmaps ? bitmaps->find(name) : Bitmaps::const_iterator();
    if (!bitmaps || it == bitmaps->end()) {
        r.status = 404;
        r.body = "no such bitmap";
        return r;
    }
    r.body.assign(it->second.begin(), it->second.end());
    r.contentType = "image/png";
    return r;
}

PanelServer::Reply PanelServer::action(std::map<std::string, std::string> fields, bool fromPage) {
    Reply r;
    // A page of another site may post forms here too, but cannot add a header of its own
    // without asking first, which this server never allows.
    if (!fromPage) {
        r.status = 403;
        r.body = "only the panel page posts actions";
        return r;
    }
    std::unique_lock lock(mutex_);
    if (!serving_ || stopping_) {
        r.status = 409;
        r.body = "hostsim takes no input now: no serve step runs";
        return r;
    }
    uint64_t id = nextId_++;
    queue_.push_back({id, std::move(fields)});
    changed_.notify_all();
    bool answered =
        changed_.wait_for(lock, kAnswerLimit, [&] { return answers_.count(id) != 0 || stopping_; });
    // answered is false on timeout. A true result with no answer for id means that stopping_ woke
    // the wait.
    if (!answered || !answers_.count(id)) {
        // Still queued: take it back, so that the main thread never runs it unasked; else
        // the main thread's answer has nobody to go to.
        auto it = std::find_if(queue_.begin(), queue_.end(),
                               [&](const Request& q) { return q.id == id; });
        if (it != queue_.end())
            queue_.erase(it);
        else
            abandoned_.insert(id);
        r.status = 503;
        r.body = stopping_ ? "hostsim is stopping" : "hostsim did not answer in time";
        return r;
    }
    r.body = answers_[id];
    answers_.erase(id);
    // An empty answer means the request was done and gives 200. Any other text is the reason it
    // was not done and goes out as the body of a 422.
    r.status = r.body.empty() ? 200 : 422;
    r.headers["X-Version"] = std::to_string(version_);
    return r;
}

} // namespace HostSim
