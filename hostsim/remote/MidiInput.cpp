/*
 * Runs each delivered call on a worker thread while the delivering main thread waits, and lets the
 * worker hand work back to that waiting thread. One mutex guards both slots and their done flags,
 * and one condition variable signals every change of them.
 */
#include "hostsim/remote/MidiInput.h"

namespace HostSim {

MidiInput::MidiInput() : thread_([this] { run(); }) {}

MidiInput::~MidiInput() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void MidiInput::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || input_; });
        if (stop_)
            return;
        take(lock, input_, delivered_);
    }
}

void MidiInput::take(std::unique_lock<std::mutex>& lock, std::function<void()>& slot, bool& done) {
    std::function<void()> work = std::move(slot);
    slot = nullptr;
    // Unlocked while the work runs, since the work may itself call onMainThread, which takes this
    // same mutex.
    lock.unlock();
    work();
    lock.lock();
    done = true;
    changed_.notify_all();
}

void MidiInput::deliver(const std::function<void()>& call) {
    std::unique_lock lock(mutex_);
    input_ = call;
    delivered_ = false;
    changed_.notify_all();
    for (;;) {
        changed_.wait(lock, [&] { return delivered_ || back_; });
        if (!back_)
            return;
        take(lock, back_, backDone_);
    }
}

void MidiInput::onMainThread(const std::function<void()>& work) {
    // Only the input thread hands work back; any other caller runs the work at once.
    if (std::this_thread::get_id() != thread_.get_id()) {
        work();
        return;
    }
    std::unique_lock lock(mutex_);
    back_ = work;
    backDone_ = false;
    changed_.notify_all();
    changed_.wait(lock, [&] { return backDone_; });
}

} // namespace HostSim
